#include "navigator/qt/PXNavTagListDelegate.h"

#include "navigator/qt/PXNavTagsPane.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagDefinition.h"

#include <QHeaderView>

namespace {

constexpr char kCategoriesTitle[] = "Categories";
constexpr char kAllRow[] = "All";

/// The first column whose title is longer than one character: the one that shows the labels.
int TitleColumn(const PXTagItemTable& list) {
    const std::vector<std::string>& columns = list.GetColumnNames();
    for (std::size_t column = 0; column < columns.size(); ++column)
        if (columns[column].size() > 1)
            return static_cast<int>(column);
    return -1;
}

} // namespace

PXNavTagListDelegate::PXNavTagListDelegate(PXNavTagsPane& pane)
    : mPane(pane),
      mCategories(std::make_unique<PXTagItemTable>(*this, kCategoriesTitle, std::vector<std::string>{}, &pane)),
      mSceneTags(std::make_unique<PXTagDefTable>(*this, PWNavTagsController::GetSceneWithCategoryTitle(), &pane)),
      mScriptTags(std::make_unique<PXTagDefTable>(*this, PWNavTagsController::GetListTitle(), &pane)) {
    // A click on the categories' title imports them; the script list's title chooses what it lists.
    mCategories->SetHeaderIcon(0, QIcon::fromTheme("document-import"));
    mCategories->setAccessibleDescription(
        QStringLiteral("Enter renames the category; the menu key or a click on the title imports categories"));
    mSceneTags->setAccessibleDescription(QStringLiteral("Enter edits the tag"));
    mScriptTags->setAccessibleDescription(
        QStringLiteral("Enter edits the tag; the menu key or a click on the title chooses which tags are listed"));
    ReloadCategories();
    ReloadSceneTags();
    ReloadScriptTags();
}

PXNavTagListDelegate::~PXNavTagListDelegate() {
    mScriptTags.reset();
    mSceneTags.reset();
    mCategories.reset();
}

void PXNavTagListDelegate::ReloadCategories() {
    mCategories->SetItemCountLocked(GetRowCount(*mCategories));
    mCategories->viewport()->update();
}

void PXNavTagListDelegate::ReloadSceneTags() {
    mSceneTags->SetTitle(PWNavTagsController::GetSceneWithCategoryTitle());
    mSceneTags->SetItemCountLocked(GetRowCount(*mSceneTags));
    mSceneTags->viewport()->update();
    mSceneTags->SelectItem(mPane.GetStoredSettings().sceneDefinitionRow);
}

void PXNavTagListDelegate::ReloadScriptTags() {
    mScriptTags->SetTitle(PWNavTagsController::GetListTitle());
    mScriptTags->SetHeaderIcon(TitleColumn(*mScriptTags), QIcon::fromTheme("arrow-down", QIcon::fromTheme("go-down")));
    mScriptTags->SetItemCountLocked(GetRowCount(*mScriptTags));
    mScriptTags->viewport()->update();
    mScriptTags->SelectItem(mPane.GetStoredSettings().scriptDefinitionRow);
}

void PXNavTagListDelegate::FitColumns() {
    for (PXTagItemTable* list : {mCategories.get(), static_cast<PXTagItemTable*>(mSceneTags.get()),
                                 static_cast<PXTagItemTable*>(mScriptTags.get())})
        list->FitColumns();
}

void PXNavTagListDelegate::EnableRemoveButton(bool enabled) {
    mPane.EnableDeleteCategory(enabled);
}

const PWTagCategory* PXNavTagListDelegate::SelectedCategory() const {
    return mPane.CategoryAt(mCategories->GetSelectedRow() - 1);
}

const PWTagDefinition* PXNavTagListDelegate::DefinitionAt(const PXTagItemTable& list, int row) const {
    if (&list == mSceneTags.get())
        return row < mPane.SceneDefCount() ? mPane.SceneDefinitionAt(row) : nullptr;
    if (&list == mScriptTags.get())
        return row < mPane.ScriptDefCount() ? mPane.ScriptDefinitionAt(row) : nullptr;
    return nullptr;
}

int PXNavTagListDelegate::GetRowCount(const PXTagItemTable& list) const {
    if (!mPane.GetScript())
        return 0;
    if (&list == mCategories.get())
        return mPane.CategoryCount() + 1;
    if (&list == mSceneTags.get())
        return mPane.SceneDefCount();
    if (&list == mScriptTags.get())
        return mPane.ScriptDefCount();
    return 0;
}

PXTagCell PXNavTagListDelegate::GetCell(const PXTagItemTable& list, int row, const std::string& column) const {
    if (&list == mCategories.get()) {
        if (row > mPane.CategoryCount() || !list.IsTitleColumn(column))
            return {};
        if (row == 0)
            return {kAllRow};
        const PWTagCategory* category = mPane.CategoryAt(row - 1);
        return category ? PXTagCell{category->Name()} : PXTagCell{};
    }
    const PWTagDefinition* definition = DefinitionAt(list, row);
    if (!definition)
        return {};
    if (list.IsTitleColumn(column))
        return {definition->Label()};
    if (PXTagDefTable::IsLinkColumn(column) && definition->HasLinks())
        return {{}, 0};
    return {};
}

const PWFontDesc* PXNavTagListDelegate::GetRowFormat(const PXTagItemTable& list, int row,
                                                     const std::string& column) const {
    if (&list == mCategories.get()) {
        const PWTagCategory* category = row >= 1 && list.IsTitleColumn(column) ? mPane.CategoryAt(row - 1) : nullptr;
        return category ? &category->AccessFontDesc() : nullptr;
    }
    // The link column keeps the list's own look, the window's colours in either theme.
    const PWTagDefinition* definition = list.IsTitleColumn(column) ? DefinitionAt(list, row) : nullptr;
    if (!definition || !PWNavTagsController::GetTagDisplayMgr())
        return nullptr;
    const PWTagCategory* category = mPane.CategoryFor(*definition);
    return category ? &category->AccessFontDesc() : nullptr;
}

void PXNavTagListDelegate::OnSelectionChanged(PXTagItemTable& list, int row) {
    if (&list == mCategories.get()) {
        // Choosing the category that is already chosen reloads nothing.
        if (row < 0 || row == mPane.GetStoredSettings().categoryRow)
            return;
        mPane.SelectRows(row, -1, -1);
        mPane.UpdateDefinitions();
        mPane.ReloadLists();
    } else if (&list == mSceneTags.get()) {
        mPane.SelectRows(-1, row, -2);
    } else if (&list == mScriptTags.get()) {
        mPane.SelectRows(-1, -2, row);
    }
    mPane.UpdateButtons();
}

void PXNavTagListDelegate::OnCellDoubleClick(PXTagItemTable& list, int row) {
    if (row < 0)
        return;
    if (&list == mCategories.get()) {
        if (row >= 1)
            mPane.EditCategory(row - 1);
    } else if (&list == mSceneTags.get() || &list == mScriptTags.get()) {
        mPane.EditDefinition(row, &list == mSceneTags.get());
    }
}

void PXNavTagListDelegate::OnHeaderClicked(PXTagItemTable& list, int column) {
    if (&list == mCategories.get()) {
        if (column == 0)
            mPane.ImportCategoriesFromFile();
    } else if (&list == mScriptTags.get()) {
        const auto& columns = list.GetColumnNames();
        if (column < 0 || column >= static_cast<int>(columns.size()) ||
            columns[static_cast<std::size_t>(column)].size() <= 1)
            return;
        const QHeaderView& header = *list.horizontalHeader();
        const QPoint corner = header.mapToGlobal(QPoint(header.sectionViewportPosition(column), 0));
        mPane.ShowHeaderContextMenu({corner.x(), corner.y()});
    }
}
