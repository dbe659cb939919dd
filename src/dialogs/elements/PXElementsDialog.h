#pragma once

#include "dialogs/controls/PXDialog.h"
#include "dialogs/elements/PWElementsDialog.h"

#include <functional>

class PXElementsGeneralDlg;
class PXElementsParagraphDlg;
class PXFontTab;
class QLineEdit;
class QListWidget;
class QTabWidget;

/// The Elements dialog: the list on the left, and the Basic, Font and Paragraph pages of the selected element.
class PXElementsDialog : public PXDialog, public PWElementsDialog {
public:
    explicit PXElementsDialog(PWSPDocument& document);

    /// On OK the callback is given the script's element that was selected.
    void SetElementChosenCallback(std::function<void(const PWElement&)> callback) { mOnChosen = std::move(callback); }
    /// Runs the dialog and, on OK, gives the script its elements. Cancel leaves the script as it was.
    bool DoModal();

    void UpdateControls() override;
    void SetSelection(int position) override;

protected:
    bool OnOK() override;

    void RefreshElementList() override;
    void EnableNameField(bool enable) override;
    void FocusNameField() override;
    void EnableDeleteButton(bool enable) override;
    void SetNameText(const std::string& name) override;
    [[nodiscard]] std::string GetNameText() override;
    void FillPaginateAsChoices() override;
    void FillNextElementChoices() override;
    void EnablePaginateAs(bool enable) override;
    void ShowPaginateAs(const std::string& className) override;
    void ShowShortcut(const std::string& shortcut, bool shift) override;
    void ShowNextElement(const std::string& name) override;
    void ShowStartsNewPage(bool starts) override;
    void ShowFontDescription(const std::string& description) override;
    void ShowLeftIndentText(const std::string& text) override;
    void SetLeftIndentSpin(double inches) override;
    void ShowRightIndentText(const std::string& text) override;
    void SetRightIndentSpin(double inches) override;
    void ShowSpaceBefore(int lines) override;
    void ShowAlignment(int index) override;
    void ShowSpacing(int index) override;

private:
    void BuildList(PXForm& form);
    void OnNameEdited();
    void OnApplyTemplate();

    PWSPDocument& mDocument;
    std::function<void(const PWElement&)> mOnChosen;

    QLineEdit* mName = nullptr;
    QListWidget* mList = nullptr;
    QPushButton* mDelete = nullptr;
    QTabWidget* mPages = nullptr;
    PXElementsGeneralDlg* mGeneral = nullptr;
    PXFontTab* mFont = nullptr;
    PXElementsParagraphDlg* mParagraph = nullptr;
};
