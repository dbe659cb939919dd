#pragma once

#include "views/tags/PXTagItemTable.h"

#include <memory>

class PXNavTagsPane;

/// Makes and fills the three lists of the Navigator's tags pane: the categories ("All" above them), the tags of the
/// current scene and the tags of the script, each tag with a ring when it has links. It turns what the writer does
/// in them into the pane's work: choosing a row stores the selection, a double click edits the category or the tag,
/// and the headers import categories (the categories') and choose which tags the script's list shows (its own).
class PXNavTagListDelegate : public PXTagListDelegate {
public:
    /// The lists are children of the pane, which lays them out.
    explicit PXNavTagListDelegate(PXNavTagsPane& pane);
    /// Deletes the script's list, the scene's and the categories', in that order.
    ~PXNavTagListDelegate() override;
    PXNavTagListDelegate(const PXNavTagListDelegate&) = delete;
    PXNavTagListDelegate& operator=(const PXNavTagListDelegate&) = delete;

    [[nodiscard]] PXTagItemTable& Categories() const { return *mCategories; }
    [[nodiscard]] PXTagDefTable& SceneTags() const { return *mSceneTags; }
    [[nodiscard]] PXTagDefTable& ScriptTags() const { return *mScriptTags; }

    /// Takes the counts afresh; the tag lists also their titles and the stored rows.
    void ReloadCategories();
    void ReloadSceneTags();
    void ReloadScriptTags();
    void FitColumns();
    /// The button that deletes the chosen category.
    void EnableRemoveButton(bool enabled);
    /// Null for "All" or no row.
    [[nodiscard]] const class PWTagCategory* SelectedCategory() const;

    int GetRowCount(const PXTagItemTable& list) const override;
    PXTagCell GetCell(const PXTagItemTable& list, int row, const std::string& column) const override;
    const PWFontDesc* GetRowFormat(const PXTagItemTable& list, int row, const std::string& column) const override;
    void OnSelectionChanged(PXTagItemTable& list, int row) override;
    void OnCellDoubleClick(PXTagItemTable& list, int row) override;
    void OnHeaderClicked(PXTagItemTable& list, int column) override;

private:
    [[nodiscard]] const class PWTagDefinition* DefinitionAt(const PXTagItemTable& list, int row) const;

    PXNavTagsPane& mPane;
    std::unique_ptr<PXTagItemTable> mCategories;
    std::unique_ptr<PXTagDefTable> mSceneTags;
    std::unique_ptr<PXTagDefTable> mScriptTags;
};
