#pragma once

#include "dialogs/find/PWGotoDialog.h"

#include <QWidget>

class PXForm;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

/// The Go To page: a list of targets, and beside it a panel for the chosen one.
class PXGotoPage final : public QWidget, public PWGotoDialog {
public:
    PXGotoPage();

    /// The page has come to the front.
    void OnSetActive();
    /// Waits, while the page is hidden, for it to be shown.
    void RefreshAll() override;

private:
    void AddPanel(Target target, const QString& label);
    void AddHeaderLabelButtons(PXForm& form);
    [[nodiscard]] Target GetSelectedTarget() const;
    [[nodiscard]] QComboBox& GetField() const;
    void OnTargetChanged();
    void UpdateButtons() override;
    void Go(WalkDirection direction);

    QListWidget* mTargets;
    QStackedWidget* mPanels;
    /// One for each panel.
    std::vector<QComboBox*> mFields;
    QLineEdit* mParagraphText = nullptr;
    QPushButton* mNextButton = nullptr;
    QPushButton* mPreviousButton = nullptr;
    /// Whether a bookmark or header label has been picked from the panel's list since the panel was shown.
    bool mChosen = false;
};
