#include "navigator/controllers/PWNavTagsController.h"

#include "core/commands/PWContextMenu.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWNavigatorMessages.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/shell/PWNavigatorWindow.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "panes/tags/PWTagEditController.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFile.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/scenes/PWScene.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagManager.h"
#include "script/tags/TagTypes.h"
#include "script/text/PWSPText.h"
#include "tables/keys/NumberedStrings.h"
#include "text/undo/PWUndoRecorder.h"
#include "xml/document/PWXMLDocument.h"
#include "xml/document/PWXMLDocumentFactory.h"
#include "xml/nodes/production/PWXMLTagDataNode.h"
#include "xml/tree/PWXML.h"

#include <algorithm>
#include <array>

namespace {

constexpr char kDuplicateCategory[] = "Duplicate category";
constexpr char kDuplicateCategoryDetail[] = "A category with that name already exists.\nCreate a unique category name.";
constexpr char kDuplicateTag[] = "Duplicate tag:";
constexpr char kMergeLabel[] = "Merge";
constexpr char kCancelLabel[] = "Cancel";
constexpr char kDeleteLabel[] = "Delete";
constexpr char kTagsCategory[] = "Tags";

/// The titles of the list types, by value.
constexpr std::array<std::string_view, 4> kListTitles{"All Tags", "Tags with Category", "Tags in Scene",
                                                      "Tags in Scene with Category"};

/// The header menu's entries: their command, and the list type that each chooses.
struct HeaderMenuEntry {
    int command;
    PWNavTagsController::DefinitionListType type;
};
constexpr std::array kHeaderMenu{
    HeaderMenuEntry{1, PWNavTagsController::DefinitionListType::All},
    HeaderMenuEntry{2, PWNavTagsController::DefinitionListType::InScene},
    HeaderMenuEntry{3, PWNavTagsController::DefinitionListType::WithCategory},
};

/// The Navigator's tables and tag views show the script's tags again.
void RefreshNavigatorTags(PWScript* script) {
    const PWNavigator* navigator = PWNavigator::GetInstance();
    if (PWNavigatorWindow* window = navigator ? navigator->GetNavigatorWindow() : nullptr)
        window->NotifyScriptChanged(script);
}

PWNavTagCtlrSettings FromHighlight(const PWScriptPaneInterface::TagHighlight& stored) {
    return {stored[0], stored[1], stored[2]};
}

} // namespace

PWNavTagsController::PWNavTagsController() {
    SetScriptPane(nullptr);
}

PWNavTagsController::~PWNavTagsController() {
    StopObserving();
}

// ---- The pane

void PWNavTagsController::Refresh() {
    if (PWTagDisplayMgr* tags = GetTagDisplayMgr(); tags && GetScript())
        tags->Refresh();
    UpdateSceneTitle();
}

PWTagDisplayMgr* PWNavTagsController::GetTagDisplayMgr() {
    return PWTagDisplayMgr::GetActive();
}

void PWNavTagsController::SetScriptPane(PWScriptPaneInterface* pane) {
    if (PWTagDisplayMgr* tags = GetTagDisplayMgr())
        tags->UpdateCurrentScene(pane);
}

void PWNavTagsController::ListsChanged() {
    pw::Notifications().PostGenericNotification(notifications::kTagManagerDataChanged);
}

void PWNavTagsController::ExportToCSV() {
    PWTagManager::ToggleTagMode();
}

void PWNavTagsController::StartObserving() {
    StartObservingNavigation();
    PWNotificationCenter& center = pw::Notifications();
    center.AddObserver(static_cast<PWNavBottomPaneObserver*>(this), notifications::kNavigatorSelectedScene);
    center.AddObserver(static_cast<PWNavBottomPaneObserver*>(this), notifications::kBufferedSelectionChanged);
}

void PWNavTagsController::StopObserving() {
    pw::Notifications().RemoveObserver(static_cast<PWNavBottomPaneObserver*>(this));
}

void PWNavTagsController::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kNavigatorSelectedScene) {
        if (const auto* message = notification.GetMessageAs<PWSelectSceneMessage>()) {
            SelectScene(message->GetScene());
            Refresh();
        }
    } else if (name == notifications::kSelectParagraph) {
        const auto* message = notification.GetMessageAs<PWSelectParagraphMessage>();
        if (message && message->GetParagraph().kind == PWNavigatorParagraph::Kind::Scene) {
            SelectScene(message->GetParagraph().index);
            Refresh();
        }
    } else if (name == notifications::kBufferedSelectionChanged) {
        SelectionChanged();
        Refresh();
    } else {
        PWNavBottomPaneObserver::Notify(notification);
    }
}

void PWNavTagsController::SelectionChanged() {
    const PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    const bool single = pane && pane->GetScript() && pane->GetSelectedScenes().size() == 1;
    SelectScene(single ? pane->GetScript()->FindSceneIndex(pane->GetCurrentScene()) : -1);
}

void PWNavTagsController::SelectScene(int sceneIndex) {
    PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    PWNavTagCtlrSettings selection = GetSelection();
    if (pane && pane->GetCurrentRange().first != sceneIndex && selection.sceneDefinitionRow != -1) {
        selection.sceneDefinitionRow = -1;
        SetSelection(selection);
    }
    if (!pane || !pane->GetScript())
        return;
    auto range = pane->GetCurrentRange();
    range.first = sceneIndex;
    pane->SetCurrentRange(range);
    StoreSettings(selection);
    SetScriptPane(pane);
}

int PWNavTagsController::GetCurrentItem(PWScriptPaneInterface* pane) {
    return GetShownSceneIndex(pane);
}

void PWNavTagsController::UpdateSceneTitle() {
    std::string title;
    bool editable = false;
    if (const PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane()) {
        const std::vector<PWScene> selected = pane->GetSelectedScenes();
        if (selected.size() == 1) {
            title = pane->GetCurrentScene().GetHeadingText();
            editable = true;
        } else if (selected.size() > 1) {
            title = strings::kMultipleScenesSelected.GetString();
        }
    }
    SetEditingEnabled(editable);
    SetSceneTitle(title);
}

// ---- Categories

PWTagManager* PWNavTagsController::GetTagManager() const {
    const PWScript* script = GetScript();
    return script ? &script->AccessTagManager() : nullptr;
}

std::vector<const PWTagCategory*> PWNavTagsController::GetCategories() const {
    std::vector<const PWTagCategory*> categories;
    if (const PWTagManager* tags = GetTagManager()) {
        for (const auto& entry : tags->GetCategories())
            categories.push_back(&entry.second);
    }
    std::ranges::stable_sort(categories, {}, &PWTagCategory::GetSortOrder);
    return categories;
}

int PWNavTagsController::CategoryCount() const {
    if (const PWTagDisplayMgr* tags = GetTagDisplayMgr())
        return tags->CategoryCount();
    return static_cast<int>(GetCategories().size());
}

const PWTagCategory* PWNavTagsController::CategoryAt(int index) const {
    if (const PWTagDisplayMgr* tags = GetTagDisplayMgr())
        return tags->CategoryAt(index);
    const auto categories = GetCategories();
    return index >= 0 && index < static_cast<int>(categories.size()) ? categories[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

PWUUID PWNavTagsController::GetCategoryIdAt(int index) const {
    const PWTagCategory* category = CategoryAt(index);
    return category ? category->Id() : PWUUID();
}

const PWTagCategory* PWNavTagsController::CategoryFor(const PWTagDefinition& definition) const {
    const PWTagManager* tags = GetTagManager();
    return tags ? tags->FindCategory(definition.CategoryId()) : nullptr;
}

const PWFontDesc* PWNavTagsController::GetCategoryFontDesc(const PWUUID& id) const {
    const PWTagManager* tags = GetTagManager();
    const PWTagCategory* category = tags ? tags->FindCategory(id) : nullptr;
    return category ? &category->AccessFontDesc() : nullptr;
}

PWUUID PWNavTagsController::GetSelectedCategoryId() const {
    return GetCategoryIdAt(GetSelection().categoryRow - 1);
}

PWUUID PWNavTagsController::GetSelectedSceneDefinitionId() const {
    const PWTagDefinition* tag = SceneDefinitionAt(GetSelection().sceneDefinitionRow);
    return tag ? tag->Id() : PWUUID();
}

PWUUID PWNavTagsController::GetSelectedScriptDefinitionId() const {
    const PWTagDefinition* tag = ScriptDefinitionAt(GetSelection().scriptDefinitionRow);
    return tag ? tag->Id() : PWUUID();
}

// ---- Tags

int PWNavTagsController::ScriptDefCount() const {
    const PWTagDisplayMgr* tags = GetTagDisplayMgr();
    return tags ? tags->ScriptDefCount() : 0;
}

const PWTagDefinition* PWNavTagsController::ScriptDefinitionAt(int index) const {
    const PWTagDisplayMgr* tags = GetTagDisplayMgr();
    return tags && index >= 0 ? tags->ScriptDefinitionAt(index) : nullptr;
}

int PWNavTagsController::SceneDefCount() const {
    const PWTagDisplayMgr* tags = GetTagDisplayMgr();
    return tags ? tags->SceneDefCount() : 0;
}

const PWTagDefinition* PWNavTagsController::SceneDefinitionAt(int index) const {
    const PWTagDisplayMgr* tags = GetTagDisplayMgr();
    return tags && index >= 0 ? tags->SceneDefinitionAt(index) : nullptr;
}

const PWTagDefinition* PWNavTagsController::DefinitionAt(int index, int list) const {
    const PWTagDisplayMgr* tags = GetTagDisplayMgr();
    if (!tags || index < 0 || list < 0 || list >= PWTagDisplayMgr::kListCount)
        return nullptr;
    return tags->DefinitionAt(index, static_cast<PWTagDefListType>(list));
}

const PWTagCategory* PWNavTagsController::GetSelectedCategory() const {
    const PWTagDisplayMgr* tags = GetTagDisplayMgr();
    return tags ? tags->SelectedCategory() : nullptr;
}

const PWTagDefinition* PWNavTagsController::GetSelectedSceneDefinition() const {
    const PWTagDisplayMgr* tags = GetTagDisplayMgr();
    return tags ? tags->SelectedSceneDefinition() : nullptr;
}

const PWTagDefinition* PWNavTagsController::GetSelectedScriptDefinition() const {
    const PWTagDisplayMgr* tags = GetTagDisplayMgr();
    return tags ? tags->SelectedScriptDefinition() : nullptr;
}

PWScene PWNavTagsController::GetCurrentScene() const {
    const PWTagDisplayMgr* tags = GetTagDisplayMgr();
    const PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    if (!tags || !pane || !pane->GetScript() || tags->GetCurrentScene() < 0)
        return {};
    return pane->GetScript()->GetScene(tags->GetCurrentScene());
}

void PWNavTagsController::RefreshCategories() {
    if (PWTagDisplayMgr* tags = GetTagDisplayMgr())
        tags->UpdateCategories();
}

void PWNavTagsController::UpdateDefinitions() {
    if (PWTagDisplayMgr* tags = GetTagDisplayMgr())
        tags->UpdateDefinitions();
}

void PWNavTagsController::RefreshAll() {
    if (PWTagDisplayMgr* tags = GetTagDisplayMgr())
        tags->RefreshAll();
}

// ---- The stored selection and the list type

PWNavTagCtlrSettings PWNavTagsController::GetStoredSettings() const {
    const PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    if (!pane)
        return {};
    const PWNavTagCtlrSettings stored = FromHighlight(pane->GetTagHighlight());
    const bool sound = stored.categoryRow >= 0 && stored.sceneDefinitionRow >= -1 && stored.scriptDefinitionRow >= -1;
    return sound ? stored : PWNavTagCtlrSettings();
}

void PWNavTagsController::StoreSettings(const PWNavTagCtlrSettings& settings) const {
    PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    if (pane && pane->GetScript())
        pane->SetTagHighlight({settings.categoryRow, settings.sceneDefinitionRow, settings.scriptDefinitionRow});
}

PWNavTagsController::DefinitionListType PWNavTagsController::GetDefinitionListType() {
    int stored = static_cast<int>(kDefaultDefinitionListType);
    PWPreference().Load(kDefinitionListTypeKey, stored);
    return stored >= 0 && stored < static_cast<int>(kListTitles.size()) ? static_cast<DefinitionListType>(stored)
                                                                        : kDefaultDefinitionListType;
}

std::string PWNavTagsController::GetListTitle() {
    return std::string(kListTitles[static_cast<std::size_t>(GetDefinitionListType())]);
}

std::string PWNavTagsController::GetSceneWithCategoryTitle() {
    return std::string(kListTitles[static_cast<std::size_t>(DefinitionListType::InSceneWithCategory)]);
}

PWContextMenuItems PWNavTagsController::GetContextMenuItemsForScriptDefsHeader() const {
    const DefinitionListType current = GetDefinitionListType();
    PWContextMenuItems items;
    for (const HeaderMenuEntry& entry : kHeaderMenu) {
        auto item = std::make_shared<PWContextMenuItem>();
        item->title = PWAttributedString(std::string(kListTitles[static_cast<std::size_t>(entry.type)]));
        item->commandId = static_cast<CommandId>(entry.command);
        item->checked = entry.type == current;
        item->kind = "command";
        items.push_back(std::move(item));
    }
    return items;
}

void PWNavTagsController::ExecuteHeaderContextMenuSelection(const PWContextMenuItem& item) {
    const auto chosen = std::ranges::find(kHeaderMenu, static_cast<int>(item.commandId), &HeaderMenuEntry::command);
    if (chosen == kHeaderMenu.end())
        return;
    if (PWTagDisplayMgr* tags = GetTagDisplayMgr()) {
        const PWNavTagCtlrSettings stored = GetStoredSettings();
        tags->SetTabValues({stored.categoryRow, stored.sceneDefinitionRow, -1});
        tags->ChangeDefListType(static_cast<int>(chosen->type), true);
    } else {
        PWPreference().Save(kDefinitionListTypeKey, static_cast<int>(chosen->type));
    }
    Refresh();
}

void PWNavTagsController::ShowHeaderContextMenu(const PWGenericPoint<int>& screenPoint) {
    const PWContextMenuItem chosen = PWContextMenu().Show(GetContextMenuItemsForScriptDefsHeader(), screenPoint);
    ExecuteHeaderContextMenuSelection(chosen);
}

// ---- Changes

void PWNavTagsController::PostChanged(std::string_view also, std::string data) const {
    const PWScript* script = GetScript();
    PWNotificationCenter& center = pw::Notifications();
    center.PostGenericNotification(notifications::kDocModified, script ? script->GetText() : nullptr);
    if (!also.empty())
        center.PostGenericNotification(also, std::move(data), nullptr);
}

bool PWNavTagsController::CheckCategoryName(const std::string& name, const PWUUID& except, std::string* error) const {
    const PWTagManager* tags = GetTagManager();
    if (!tags)
        return false;
    if (tags->IsCategoryNameAvailable(name, except))
        return true;
    if (error)
        *error = kDuplicateCategory;
    else
        PWDialogFactory::Message(kDuplicateCategory, kDuplicateCategoryDetail);
    return false;
}

bool PWNavTagsController::AddCategory(const std::string& name, const PWFontDesc& format, std::string* error) {
    PWScript* script = GetScript();
    if (!script)
        return false;
    const PWUndoRecorder step(*script, undokinds::kAddTagCategory);
    if (!CheckCategoryName(name, {}, error))
        return false;
    if (script->AccessTagManager().CreateCategory(name, format).IsNil())
        return false;
    RefreshCategories();
    CategoriesChanged();
    PostChanged();
    PWAnalytics::TrackEvent("AddCategory", kTagsCategory);
    return true;
}

bool PWNavTagsController::EditCategoryAt(int index, const std::string& name, const PWFontDesc& format) {
    PWScript* script = GetScript();
    const PWTagCategory* category = CategoryAt(index);
    if (!script || !category)
        return false;
    const PWUUID id = category->Id();
    const PWUndoRecorder step(*script, undokinds::kEditTagCategory);
    if (!CheckCategoryName(name, id) ||
        !script->AccessTagManager().EditCategory(id, name, format, PWTagManager::kKeepSortOrder))
        return false;
    RefreshNavigatorTags(script);
    PostChanged(notifications::kTagItemWasEdited);
    PWAnalytics::TrackEvent("EditCategory", kTagsCategory);
    return true;
}

void PWNavTagsController::ReorderCategory(bool up) {
    PWScript* script = GetScript();
    if (!script)
        return;
    PWNavTagCtlrSettings selection = GetSelection();
    const int row = selection.categoryRow;
    const PWTagCategory* selected = CategoryAt(row - 1);
    const PWTagCategory* neighbour = CategoryAt(up ? row - 2 : row);
    if (!selected || !neighbour)
        return;
    {
        const PWUndoRecorder step(*script, undokinds::kReorderTagCategory);
        script->AccessTagManager().SwapCategoryOrder(selected->Id(), neighbour->Id());
    }
    selection.categoryRow = up ? row - 1 : row + 1;
    StoreSettings(selection);
    SetSelection(selection);
    Refresh();
    PostChanged();
    PWAnalytics::TrackEvent("ReorderCategory", kTagsCategory);
}

void PWNavTagsController::RemoveSelectedCategory() {
    const PWUUID id = GetSelectedCategoryId();
    PWScript* script = GetScript();
    if (id.IsNil() || !script)
        return;
    PWTagManager& tags = script->AccessTagManager();
    const PWTagCategory* category = tags.FindCategory(id);
    if (!category)
        return;
    std::vector<std::string> labels;
    for (const auto& [tagId, tag] : tags.GetDefinitions()) {
        if (tag.CategoryId() == id)
            labels.push_back(tag.Label());
    }
    PWMessageRequest request;
    if (labels.empty()) {
        request.text = "Are you sure you want to delete the Category\n" + category->Name() + "?";
    } else {
        std::ranges::sort(labels);
        request.text = "Deleting " + category->Name() + " will also delete the following Tags:";
        if (const PWTagDisplayMgr* display = GetTagDisplayMgr()) {
            request.detail = display->CategoryDefinitionsText();
        } else {
            for (const std::string& label : labels)
                request.detail += (request.detail.empty() ? "" : ",\n\n") + label;
        }
    }
    request.choices = DialogChoices::OKCancel;
    request.type = kWarningDialogType;
    request.defaultLabel = kDeleteLabel;
    if (PWDialogFactory::Message(request) != DialogResponse::OK)
        return;
    {
        const PWUndoRecorder step(*script, undokinds::kDeleteTagCategory);
        tags.RemoveCategoryAndDefinitions(id);
    }
    RefreshAll();
    PWTagEditController::UpdateNavigator(*script, true, true);
    SelectionRemoved();
    PostChanged(notifications::kTagItemWasDeleted);
    PWAnalytics::TrackEvent("DeleteCategory", kTagsCategory);
}

bool PWNavTagsController::EditDefinition(const PWUUID& id, const std::string& text, const PWUUID& category,
                                         PWTagDefinition::Links& links) {
    PWScript* script = GetScript();
    PWTagManager* tags = GetTagManager();
    const PWTagDefinition* definition = tags ? tags->FindDefinition(id) : nullptr;
    if (!script || !definition)
        return false;
    bool changed = false;
    const PWUUID duplicate = tags->FindDefinitionIdByLabel(text, category, id);
    if (duplicate.IsNil()) {
        const PWUndoRecorder step(*script, undokinds::kEditTag);
        changed = tags->EditDefinition(text, id, category, std::exchange(links, {}));
        if (const PWTagDefinition* edited = tags->FindDefinition(id); changed && edited && !edited->GetLinks().empty())
            PWAnalytics::TrackEvent("LinkTag", kTagsCategory);
    } else {
        PWMessageRequest request;
        request.text = kDuplicateTag;
        request.detail = "This tag already exists in the selected category.\nWould you like to merge \"" +
                         definition->Label() + "\" with \"" + text + "\"?";
        request.choices = DialogChoices::OKCancel;
        request.defaultLabel = kMergeLabel;
        request.cancelLabel = kCancelLabel;
        if (PWDialogFactory::Message(request) != DialogResponse::OK)
            return false;
        const PWUndoRecorder step(*script, undokinds::kMergeTags);
        changed = tags->MergeDefinition(id, duplicate);
    }
    Refresh();
    RefreshNavigatorTags(script);
    if (changed) {
        PostChanged(notifications::kTagItemWasEdited, "Update");
        PWAnalytics::TrackEvent("EditTagDef", kTagsCategory);
    }
    return changed;
}

void PWNavTagsController::RemoveSelectedDefinition(bool fromSceneList) {
    PWScript* script = GetScript();
    PWTagDisplayMgr* display = GetTagDisplayMgr();
    if (!script || !display)
        return;
    const PWUUID id = fromSceneList ? GetSelectedSceneDefinitionId() : GetSelectedScriptDefinitionId();
    if (id.IsNil())
        return;
    bool inScene = fromSceneList;
    for (int index = 0; !inScene && index < display->SceneDefCount(); ++index) {
        const PWTagDefinition* tag = display->SceneDefinitionAt(index);
        inScene = tag && tag->Id() == id;
    }
    PWThreeButtonRequest request;
    request.text = "Delete Tag in the entire script or only in selected scene?";
    request.labels = {"Entire Script", "Scene Only", "Cancel"};
    request.enabled = {true, inScene, true};
    const PW3BttnResult answer = PWDialogFactory::ShowThreeButtonMessage(request);
    if (answer != PW3BttnResult::First && answer != PW3BttnResult::Second)
        return;
    {
        const PWUndoRecorder step(*script, undokinds::kDeleteTag);
        if (answer == PW3BttnResult::Second)
            script->AccessTagManager().UntagScene(display->GetCurrentScene(), id);
        else
            script->AccessTagManager().DeleteDefinition(id);
    }
    display->UpdateDefinitions();
    PWTagEditController::UpdateNavigator(*script, true, true);
    SelectionRemoved();
    PostChanged(notifications::kTagItemWasDeleted);
    PWAnalytics::TrackEvent(answer == PW3BttnResult::Second ? "DeleteTagDefScene" : "DeleteTagDefScript",
                            kTagsCategory);
}

void PWNavTagsController::ImportCategoriesFromFile() {
    if (!GetScript())
        return;
    PWMessageRequest request;
    request.text = "Import Categories from another file?";
    request.detail = "Importing will overwrite existing categories and delete all tags.";
    request.choices = DialogChoices::OKCancel;
    request.type = kWarningDialogType;
    request.defaultLabel = "Continue";
    PWDialogFactory::MessageWithCompletion(request, [this](DialogResponse answer) {
        if (answer != DialogResponse::OK)
            return;
        const std::shared_ptr<PWFile> file = ChooseImportFile();
        if (!file)
            return;
        PWAnalytics::TrackEvent("ImportCategories", kTagsCategory);
        std::string error = "Could not open the file";
        if (!ImportCategoriesFrom(*file, error))
            PWDialogFactory::Message("Error", error, DialogChoices::OK, kErrorDialogType);
    });
}

bool PWNavTagsController::ImportCategoriesFrom(const PWFile& file, std::string& error) {
    PWScript* script = GetScript();
    if (!script)
        return false;
    error = "Could not open the file";
    const std::unique_ptr<PWXMLDocument> document = PWXMLDocumentFactory::GetInstance()->ParseFromFile(file);
    if (!document)
        return false;
    PWXML& xml = document->GetXML();
    if (!xml.HasChild("TagData")) {
        error = "File does not contain any tag categories.";
        return false;
    }
    {
        const PWUndoRecorder step(*script, undokinds::kImportTagCategories);
        script->AccessTagManager().RemoveAll();
        PWXMLTagDataNode::Read(xml, script->AccessTagManager());
    }
    Refresh();
    RefreshNavigatorTags(script);
    PostChanged();
    return true;
}
