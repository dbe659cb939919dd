#pragma once

#include "dialogs/controls/PXDialog.h"

class PWEditBookmarksDialog;
class QLineEdit;
class QListWidget;

/// The window in which bookmarks are renamed, deleted and gone to.
class PXBookmarksDlg final : public PXDialog {
public:
    explicit PXBookmarksDlg(PWEditBookmarksDialog& bookmarks);

protected:
    bool OnOK() override;

private:
    void OnSelectionChanged();
    void OnRename(const QString& name);
    void OnDelete();
    void OnGoTo();

    PWEditBookmarksDialog& mBookmarks;
    QLineEdit* mName;
    QListWidget* mList;
    QPushButton* mDeleteButton;
    QPushButton* mGoToButton;
};
