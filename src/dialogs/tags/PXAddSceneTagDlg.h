#pragma once

#include "dialogs/controls/PXDialog.h"
#include "script/scenes/PWScene.h"
#include "views/tags/PXTagItemTable.h"

#include <string>
#include <vector>

class PWNavTagsController;
class PWTagDefinition;
class QLineEdit;

/// Tags the chosen scenes: a label and a category, or a tag of the category to reuse. The caller applies it.
class PXAddSceneTagDlg : public PXDialog, public PXTagListDelegate {
public:
    PXAddSceneTagDlg(std::vector<PWScene> scenes, PWNavTagsController* controller);

    /// As typed.
    [[nodiscard]] std::string GetLabel() const;
    [[nodiscard]] PXTagItemTable& Categories() const { return *mCategories; }
    [[nodiscard]] PXTagDefTable& Reusable() const { return *mReusable; }
    [[nodiscard]] QLineEdit& LabelBox() const { return *mLabel; }
    [[nodiscard]] std::string GetSceneText() const;

    int GetRowCount(const PXTagItemTable& list) const override;
    PXTagCell GetCell(const PXTagItemTable& list, int row, const std::string& column) const override;
    const PWFontDesc* GetRowFormat(const PXTagItemTable& list, int row, const std::string& column) const override;
    void OnSelectionChanged(PXTagItemTable& list, int row) override;
    void OnCellClick(PXTagItemTable& list, int row, int column) override;

private:
    /// The Navigator's list of the script's tags, which follows the chosen category and the list's kind.
    [[nodiscard]] std::vector<const PWTagDefinition*> GetReusableTags() const;
    void UpdateAdd();

    std::vector<PWScene> mScenes;
    PWNavTagsController* mController;
    PXTagItemTable* mCategories;
    PXTagDefTable* mReusable;
    QLineEdit* mLabel;
    QLabel* mSceneLine;
};
