#include "dialogs/tags/PXAddSceneTagDlg.h"

#include "dialogs/controls/PXForm.h"
#include "navigator/controllers/PWNavTagsController.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "platform/qt/PXConversions.h"
#include "script/PWScript.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagManager.h"
#include "tables/keys/NumberedStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PXAddSceneTagDlg::PXAddSceneTagDlg(std::vector<PWScene> scenes, PWNavTagsController* controller)
    : PXDialog("Add a scene tag"), mScenes(std::move(scenes)), mController(controller) {
    PXForm& form = GetForm();
    mSceneLine = form.Add("Add a tag to:", new QLabel(ToQString(GetSceneText())));
    mCategories = new PXTagItemTable(*this, "Categories");
    mReusable = new PXTagDefTable(*this, "Reuse an existing tag");
    for (PXTagItemTable* list : {mCategories, static_cast<PXTagItemTable*>(mReusable)})
        list->setMinimumSize(220, 200);
    auto* lists = new QWidget;
    auto* row = new QHBoxLayout(lists);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mCategories);
    row->addWidget(mReusable);
    form.Add(lists);
    mLabel = form.Add("Tag &as:", new QLineEdit);
    mLabel->setAccessibleName("Tag as");
    GetOKButton()->setText("Add");
    connect(mLabel, &QLineEdit::textChanged, this, [this] { UpdateAdd(); });

    if (mController) {
        // Where the Navigator's tags pane stands: its category, and its tag among the script's.
        const PWNavTagCtlrSettings selection = mController->GetSelection();
        mCategories->SetItemCountLocked(mController->CategoryCount() + 1);
        mCategories->SelectItem(selection.categoryRow);
        mReusable->SetItemCountLocked(mController->ScriptDefCount());
        if (selection.scriptDefinitionRow >= 0)
            mReusable->SelectItem(selection.scriptDefinitionRow);
    }
    UpdateAdd();
}

std::string PXAddSceneTagDlg::GetSceneText() const {
    if (mScenes.size() == 1)
        return mScenes.front().GetNumberedHeadingText();
    return mScenes.size() > 1 ? strings::kMultipleScenesSelected.GetString() : std::string();
}

std::string PXAddSceneTagDlg::GetLabel() const {
    return mLabel->text().toStdString();
}

std::vector<const PWTagDefinition*> PXAddSceneTagDlg::GetReusableTags() const {
    std::vector<const PWTagDefinition*> found;
    for (int row = 0; mController && row < mController->ScriptDefCount(); ++row) {
        if (const PWTagDefinition* tag = mController->ScriptDefinitionAt(row))
            found.push_back(tag);
    }
    return found;
}

void PXAddSceneTagDlg::UpdateAdd() {
    const bool chosen = mCategories->GetSelectedRow() >= 1;
    GetOKButton()->setEnabled(chosen && !mLabel->text().trimmed().isEmpty());
}

int PXAddSceneTagDlg::GetRowCount(const PXTagItemTable& list) const {
    return list.GetRowCount();
}

PXTagCell PXAddSceneTagDlg::GetCell(const PXTagItemTable& list, int row, const std::string& column) const {
    if (!mController || !list.IsTitleColumn(column)) {
        if (&list == mReusable && PXTagDefTable::IsLinkColumn(column)) {
            const auto tags = GetReusableTags();
            if (row >= 0 && row < static_cast<int>(tags.size()) && tags[static_cast<std::size_t>(row)]->HasLinks())
                return {{}, 0};
        }
        return {};
    }
    if (&list == mCategories) {
        if (row == 0)
            return {"All"};
        const PWTagCategory* category = mController->CategoryAt(row - 1);
        return {category ? category->Name() : std::string()};
    }
    const auto tags = GetReusableTags();
    return row >= 0 && row < static_cast<int>(tags.size()) ? PXTagCell{tags[static_cast<std::size_t>(row)]->Label()}
                                                           : PXTagCell{};
}

const PWFontDesc* PXAddSceneTagDlg::GetRowFormat(const PXTagItemTable& list, int row, const std::string& column) const {
    if (!mController || !list.IsTitleColumn(column))
        return nullptr;
    if (&list == mCategories) {
        const PWTagCategory* category = row > 0 ? mController->CategoryAt(row - 1) : nullptr;
        return category ? &category->AccessFontDesc() : nullptr;
    }
    const auto tags = GetReusableTags();
    if (row < 0 || row >= static_cast<int>(tags.size()))
        return nullptr;
    return mController->GetCategoryFontDesc(tags[static_cast<std::size_t>(row)]->CategoryId());
}

void PXAddSceneTagDlg::OnSelectionChanged(PXTagItemTable& list, int row) {
    if (&list == mCategories && mController && row >= 0) {
        if (row != mController->GetStoredSettings().categoryRow) {
            mController->StoreSettings({row, -1, -1});
            // The Navigator's tags pane shows what its script pane now keeps.
            mController->Refresh();
        }
        mReusable->SetItemCountLocked(mController->ScriptDefCount());
    }
    UpdateAdd();
}

void PXAddSceneTagDlg::OnCellClick(PXTagItemTable& list, int row, int /*column*/) {
    if (&list != mReusable || !mController)
        return;
    const auto tags = GetReusableTags();
    if (row < 0 || row >= static_cast<int>(tags.size()))
        return;
    const PWTagDefinition& tag = *tags[static_cast<std::size_t>(row)];
    const PWUUID id = tag.Id();
    const std::string label = tag.Label();
    if (mCategories->GetSelectedRow() <= 0) {
        for (int index = 0; index < mController->CategoryCount(); ++index) {
            if (mController->GetCategoryIdAt(index) == tag.CategoryId())
                mCategories->SelectItem(index + 1);
        }
        const auto narrowed = GetReusableTags();
        if (const auto at = std::ranges::find_if(narrowed, [&](const PWTagDefinition* one) { return one->Id() == id; });
            at != narrowed.end())
            mReusable->selectRow(static_cast<int>(at - narrowed.begin()));
    }
    mLabel->setText(ToQString(label));
}
