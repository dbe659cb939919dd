#pragma once

#include "dialogs/controls/PXDialog.h"
#include "panes/tags/PWTagsPickerDlgFactory.h"

#include <string>
#include <vector>

class QComboBox;

/// A prompt over a list to choose one entry from, in the order given.
class PXTagsPickerDlg : public PXDialog {
public:
    PXTagsPickerDlg(const QString& caption, const QString& prompt, const std::vector<std::string>& choices);

    /// -1 for none.
    [[nodiscard]] int GetChoice() const;
    [[nodiscard]] QComboBox& Choices() const { return *mChoices; }

private:
    QComboBox* mChoices;
};

class PXTagsPickerDlgFactory : public PWTagsPickerDlgFactory {
public:
    /// Each label once; a label that two tags share comes with its category: "Knife : Props".
    [[nodiscard]] std::string PickTag() override;
    /// In the window's order of categories.
    [[nodiscard]] std::string PickCategory() override;
    /// The choices that `PickTag` offers for the active script window's tags.
    [[nodiscard]] static std::vector<std::string> GetTagChoices();
    [[nodiscard]] static std::vector<std::string> GetCategoryChoices();

    static std::string RunPicker(const QString& caption, const QString& prompt, const std::vector<std::string>& choices);
};
