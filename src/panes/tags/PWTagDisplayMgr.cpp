#include "panes/tags/PWTagDisplayMgr.h"

#include "core/PWImmortal.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/strings/PWStringUtils.h"
#include "document/PWSPDocument.h"
#include "panes/script/PWScriptDisplay.h"
#include "panes/tags/PWTagEditController.h"
#include "panes/tags/PWTagsNavigatorLink.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSPWindow.h"
#include "panes/windows/PWSplitView.h"
#include "panes/windows/PWView.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/tags/PWTagManager.h"
#include "script/tags/TagTypes.h"
#include "script/text/PWSPText.h"

#include <algorithm>

namespace {

constexpr std::string_view kDefListTypeKey = "NavTags.DefListType";

/// Every window's manager, so that the active window's can be found.
std::vector<PWTagDisplayMgr*>& Managers() {
    return pw::Immortal<std::vector<PWTagDisplayMgr*>>();
}

bool IsListType(int type) {
    return type >= 0 && type < PWTagDisplayMgr::kListCount;
}

PWTagsNavigatorTabValues FromHighlight(const PWScriptPaneInterface::TagHighlight& stored) {
    return {stored[0], stored[1], stored[2]};
}

} // namespace

// ---- A tag in a list

PWTagDefSortable::PWTagDefSortable(const PWUUID& tag, const PWTagManager& manager) : mTagManager(&manager), mTag(tag) {}

const PWTagDefinition* PWTagDefSortable::Definition() const {
    return mTagManager->FindDefinition(mTag);
}

const PWTagCategory* PWTagDefSortable::Category() const {
    const PWTagDefinition* tag = Definition();
    return tag ? mTagManager->FindCategory(tag->CategoryId()) : nullptr;
}

std::string PWTagDefSortable::Label() const {
    const PWTagDefinition* tag = Definition();
    return tag ? tag->Label() : std::string();
}

std::string PWTagDefSortable::CategoryName() const {
    const PWTagCategory* category = Category();
    return category ? category->Name() : std::string();
}

bool PWTagDefSortable::operator<(const PWTagDefSortable& other) const {
    if (const int labels = PWStringUtils::CompareNoCase(Label(), other.Label()); labels != 0)
        return labels < 0;
    return PWStringUtils::CompareNoCase(CategoryName(), other.CategoryName()) < 0;
}

// ---- The manager

PWTagDisplayMgr::PWTagDisplayMgr(PWSPWindow* window) : mWindow(window) {
    Managers().push_back(this);
    PWTagDisplayMgr::StartObserving();
}

PWTagDisplayMgr::~PWTagDisplayMgr() {
    PWTagDisplayMgr::StopObserving();
    std::erase(Managers(), this);
    mEditController.reset();
}

void PWTagDisplayMgr::SetEditController(std::unique_ptr<PWTagEditController> controller) {
    mEditController = std::move(controller);
}

void PWTagDisplayMgr::StartObserving() {
    using namespace notifications;
    for (const std::string_view name :
         {kScrollPositionChanged, kTagModeChanged, kUserChangedSelection, kTagsUndoApplied})
        pw::Notifications().AddObserver(this, name);
}

void PWTagDisplayMgr::StopObserving() {
    pw::Notifications().RemoveObserver(this);
}

void PWTagDisplayMgr::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kTagsUndoApplied) {
        // Every window hears it; the active one answers for all, so that the refresh happens once.
        if (GetActive() == this)
            RefreshActiveWindow();
        return;
    }
    if (!mEditController)
        return;
    PWScript* script = GetScript();
    PWSPText* text = script ? script->GetText() : nullptr;
    if (name == notifications::kTagModeChanged) {
        if (!PWTagManager::InTagMode() && mEditController->IsShown())
            mEditController->Hide();
        return;
    }
    if (!PWTagManager::InTagMode() || !text)
        return;
    if (name == notifications::kUserChangedSelection) {
        const PWRange selection = text->GetSelectionOffsets();
        if (selection.end - selection.start <= 0) {
            mEditController->Hide();
            return;
        }
        if (mCategoryOrder.empty())
            Refresh();
        mEditController->ShowForSelection(selection);
    } else if (name == notifications::kScrollPositionChanged) {
        const PWPoint scroll = text->GetScrollPosition();
        mEditController->ScrollPositionChanged(scroll.x, scroll.y);
    }
}

// ---- Lookups

PWScript* PWTagDisplayMgr::GetScript() const {
    return mWindow ? mWindow->GetScript() : nullptr;
}

PWTagManager* PWTagDisplayMgr::GetTagManager() const {
    PWScript* script = GetScript();
    return script ? &script->AccessTagManager() : nullptr;
}

PWScriptDisplay* PWTagDisplayMgr::GetScriptDisplay() const {
    PWSplitView* split = mWindow ? mWindow->GetSplitView() : nullptr;
    PWView* pane = split ? split->GetActivePane() : nullptr;
    return pane ? dynamic_cast<PWScriptDisplay*>(pane->GetDisplayPane()) : nullptr;
}

const PWTagCategory* PWTagDisplayMgr::CategoryAt(int index) const {
    const PWTagManager* tags = GetTagManager();
    if (!tags || index < 0 || index >= CategoryCount())
        return nullptr;
    return tags->FindCategory(mCategoryOrder[static_cast<std::size_t>(index)]);
}

PWUUID PWTagDisplayMgr::CategoryIdAt(int index) const {
    const PWTagCategory* category = CategoryAt(index);
    return category ? category->Id() : PWUUID();
}

const PWTagCategory* PWTagDisplayMgr::CategoryFor(const PWTagDefinition& tag) const {
    const PWTagManager* tags = GetTagManager();
    return tags ? tags->FindCategory(tag.CategoryId()) : nullptr;
}

const PWFontDesc* PWTagDisplayMgr::CategoryStyleFor(const PWTagDefinition& tag) const {
    const PWTagCategory* category = CategoryFor(tag);
    return category ? &category->AccessFontDesc() : nullptr;
}

const PWTagDisplayMgr::DefinitionList& PWTagDisplayMgr::GetDefinitions(PWTagDefListType type) const {
    const int index = static_cast<int>(type);
    return mLists[static_cast<std::size_t>(IsListType(index) ? index : 0)];
}

int PWTagDisplayMgr::DefinitionCount(PWTagDefListType type) const {
    return IsListType(static_cast<int>(type)) && HasModel() ? static_cast<int>(GetDefinitions(type).size()) : 0;
}

const PWTagDefinition* PWTagDisplayMgr::DefinitionAt(int index, PWTagDefListType type) const {
    if (index < 0 || index >= DefinitionCount(type))
        return nullptr;
    return std::next(GetDefinitions(type).begin(), index)->Definition();
}

const PWTagDefinition* PWTagDisplayMgr::ScriptDefinitionAt(int index) const {
    return DefinitionAt(index, GetDefListType());
}

const PWTagDefinition* PWTagDisplayMgr::SceneDefinitionAt(int index) const {
    return DefinitionAt(index, PWTagDefListType::SceneCategory);
}

const PWTagCategory* PWTagDisplayMgr::SelectedCategory() const {
    const int row = GetCategoryRow();
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    if (row == 0 || !displays || !displays->GetActiveScript())
        return nullptr;
    return CategoryAt(row - 1);
}

PWUUID PWTagDisplayMgr::SelectedCategoryId() const {
    const PWTagCategory* category = SelectedCategory();
    return category ? category->Id() : PWUUID();
}

const PWTagDefinition* PWTagDisplayMgr::SelectedSceneDefinition() const {
    const int row = GetSceneTagRow();
    return row < 0 ? nullptr : SceneDefinitionAt(row);
}

const PWTagDefinition* PWTagDisplayMgr::SelectedScriptDefinition() const {
    const int row = GetScriptTagRow();
    return row < 0 ? nullptr : ScriptDefinitionAt(row);
}

std::string PWTagDisplayMgr::CategoryDefinitionsText() const {
    std::string text = "\n\n";
    const DefinitionList& tags = GetDefinitions(PWTagDefListType::Category);
    for (auto tag = tags.begin(); tag != tags.end(); ++tag) {
        text += tag->Label();
        if (std::next(tag) != tags.end())
            text += ",";
        text += "\r\n";
    }
    return text;
}

// ---- Tab values

int PWTagDisplayMgr::GetCategoryRow() const {
    const PWScriptDisplay* display = GetScriptDisplay();
    return display ? display->GetTagHighlight()[0] : 0;
}

int PWTagDisplayMgr::GetSceneTagRow() const {
    const PWScriptDisplay* display = GetScriptDisplay();
    return display ? display->GetTagHighlight()[1] : -1;
}

int PWTagDisplayMgr::GetScriptTagRow() const {
    const PWScriptDisplay* display = GetScriptDisplay();
    return display ? display->GetTagHighlight()[2] : -1;
}

PWTagsNavigatorTabValues PWTagDisplayMgr::GetTabValues() const {
    return {GetCategoryRow(), GetSceneTagRow(), GetScriptTagRow()};
}

void PWTagDisplayMgr::SetTabValues(const PWTagsNavigatorTabValues& values) {
    if (PWScriptDisplay* display = GetScriptDisplay(); display && display->GetScript())
        display->SetTagHighlight({values.categoryRow, values.sceneTagRow, values.scriptTagRow});
}

PWTagsNavigatorTabValues PWTagDisplayMgr::GetStoredTabValues() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const auto* pane =
        dynamic_cast<const PWScriptPaneInterface*>(displays ? displays->GetCurrentTextDisplay() : nullptr);
    if (!pane)
        return {};
    const PWTagsNavigatorTabValues stored = FromHighlight(pane->GetTagHighlight());
    const bool sensible = stored.categoryRow >= 0 && stored.sceneTagRow >= -1 && stored.scriptTagRow >= -1;
    return sensible ? stored : PWTagsNavigatorTabValues();
}

PWTagDefListType PWTagDisplayMgr::GetDefListType(PWTagDefListType fallback) {
    const int stored = PWPreference().Get(kDefListTypeKey, static_cast<int>(fallback));
    return IsListType(stored) ? static_cast<PWTagDefListType>(stored) : fallback;
}

bool PWTagDisplayMgr::SetDefListType(int type) {
    if (!IsListType(type))
        return false;
    PWPreference().Save(kDefListTypeKey, static_cast<std::int32_t>(type));
    return true;
}

void PWTagDisplayMgr::ChangeDefListType(int type, bool update) {
    if (SetDefListType(type) && update)
        UpdateDefinitions();
}

// ---- Updates

void PWTagDisplayMgr::Refresh() {
    UpdateCategories();
    UpdateSceneTagNumbers();
    UpdateDefinitions();
}

void PWTagDisplayMgr::RefreshAll() {
    UpdateSceneTagNumbers();
    UpdateCategories();
    UpdateDefinitions();
    if (mEditController)
        mEditController->ReloadTagList();
}

void PWTagDisplayMgr::RefreshActiveWindow() {
    PWTagDisplayMgr* active = GetActive();
    if (!active)
        return;
    active->RefreshAll();
    if (PWTagsPaneLink* pane = active->GetNavTagsController())
        pane->ListsChanged();
}

bool PWTagDisplayMgr::IsTagsPanelVisible() const {
    PWTagsNavigatorLink* navigator = PWTagsNavigatorLink::GetInstance();
    return navigator && navigator->IsTagsPanelVisible();
}

PWTagsPaneLink* PWTagDisplayMgr::GetNavTagsController() const {
    PWTagsNavigatorLink* navigator = PWTagsNavigatorLink::GetInstance();
    return navigator ? navigator->GetTagsPane() : nullptr;
}

PWTagDisplayMgr* PWTagDisplayMgr::GetActive() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const PWDocument* document = displays ? displays->GetActiveDocument() : nullptr;
    if (!document)
        return nullptr;
    const auto found = std::ranges::find_if(Managers(), [&](const PWTagDisplayMgr* manager) {
        return manager->GetWindow() && manager->GetWindow()->GetDocument() == document;
    });
    return found == Managers().end() ? nullptr : *found;
}

void PWTagDisplayMgr::UpdateDefinitions() {
    for (int type = 0; type < kListCount; ++type)
        UpdateDefinitionList(static_cast<PWTagDefListType>(type));
}

void PWTagDisplayMgr::UpdateCurrentScene(const PWScriptPaneInterface* pane) {
    if (!pane)
        pane = PWDisplayMgr::ActiveScriptPane();
    const PWScript* script = pane ? pane->GetScript() : nullptr;
    if (!script) {
        mCurrentScene = -1;
        return;
    }
    mCurrentScene = pane->GetCurrentRange().first;
    if (mCurrentScene != -1)
        return;
    if (const std::vector<PWScene> selected = pane->GetSelectedScenes(); selected.size() == 1)
        mCurrentScene = script->FindSceneIndex(selected.front());
}

void PWTagDisplayMgr::UpdateCategories() {
    mCategoryOrder.clear();
    const PWTagManager* tags = GetTagManager();
    if (!tags)
        return;
    for (const auto& [id, category] : tags->GetCategories())
        mCategoryOrder.push_back(id);
    std::ranges::stable_sort(mCategoryOrder, {}, [&](const PWUUID& id) {
        return static_cast<std::uint32_t>(tags->FindCategory(id)->GetSortOrder());
    });
    // The Navigator's tags pane takes its stored rows over the new order.
    if (PWTagsPaneLink* pane = GetNavTagsController())
        pane->ApplySettings(GetStoredTabValues());
}

void PWTagDisplayMgr::UpdateSceneTagNumbers() {
    mSceneElementIds.clear();
    const PWScript* script = GetScript();
    if (!script || mCurrentScene < 0 || mCurrentScene >= script->GetSceneCount())
        return;
    if (const PWRange range = script->GetSceneRange(mCurrentScene); range.start < range.end) {
        for (const PWScript::TagNumber number : script->CollectTagUsage(PWRangeSpec(range)))
            mSceneElementIds.insert(number);
    }
}

void PWTagDisplayMgr::UpdateDefinitionList(PWTagDefListType type) {
    const PWTagManager* tags = GetTagManager();
    const int index = static_cast<int>(type);
    if (!tags || !IsListType(index))
        return;
    DefinitionList& list = mLists[static_cast<std::size_t>(index)];
    list.clear();
    const PWUUID filter = index & 1 ? SelectedCategoryId() : PWUUID();
    const auto consider = [&](const PWUUID& id) {
        if (!filter.IsNil()) {
            const PWTagDefinition* tag = tags->FindDefinition(id);
            if (!tag || tag->CategoryId() != filter)
                return;
        }
        list.insert(PWTagDefSortable(id, *tags));
    };
    if (index & 2) {
        for (const std::uint16_t element : mSceneElementIds) {
            for (const PWUUID& id : tags->GetElementInstances(element))
                consider(id);
        }
    } else {
        for (const auto& [id, tag] : tags->GetDefinitions())
            consider(id);
    }
}
