#pragma once

#include "dialogs/find/PWFindReplaceDialog.h"

#include <QWidget>

class PXForm;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

/// The Find/Replace page. More unfolds the list of the elements to search in.
class PXFindReplacePage final : public QWidget, public PWFindReplaceDialog {
public:
    PXFindReplacePage();

    /// The page has come to the front.
    void OnSetActive();

private:
    void AddFields(PXForm& form);
    void AddOptions(PXForm& form);
    [[nodiscard]] QWidget* MakeSearchIn();
    [[nodiscard]] QLayout* MakeButtons();
    void ShowMore(bool more);
    void CheckAllElements(bool checked);

    void ShowFields() override;
    void RefreshElementList() override;
    void EnableForActivePane() override;
    void SetStatusText(const std::string& text) override;

    QComboBox* mFindField = nullptr;
    QComboBox* mReplaceField = nullptr;
    QWidget* mSearchIn = nullptr;
    QListWidget* mElements = nullptr;
    QPushButton* mFindButton = nullptr;
    QPushButton* mReplaceButton = nullptr;
    QPushButton* mReplaceAllButton = nullptr;
    QPushButton* mMoreButton = nullptr;
    QLabel* mStatus = nullptr;
};
