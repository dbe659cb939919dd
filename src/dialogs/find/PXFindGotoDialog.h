#pragma once

#include "panes/find/FindCommands.h"

#include <QDialog>

class PWFindReplaceDialog;
class PXFindReplacePage;
class PXGotoPage;
class QTabBar;

/// The modeless Find/Goto dialog. It belongs to the main window, and so remembers its searches as long as that lives.
class PXFindGotoDialog final : public QDialog, public PWFindDialog {
public:
    /// Made on first use, hidden. There has to be a main window.
    [[nodiscard]] static PXFindGotoDialog& Get();

    void ShowPage(Page page) override;
    void Hide() override { hide(); }
    [[nodiscard]] PWFindReplaceDialog& GetFindReplacePage() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    explicit PXFindGotoDialog(QWidget& mainWindow);

    void OnPageChanged();

    QTabBar* mPages;
    PXFindReplacePage* mFindReplacePage;
    PXGotoPage* mGotoPage;
};
