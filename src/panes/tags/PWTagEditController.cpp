#include "panes/tags/PWTagEditController.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "editing/find/FindQuery.h"
#include "editing/find/PWTextPattern.h"
#include "editing/find/TextMatching.h"
#include "panes/PWDisplayPane.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "panes/tags/PWTagsNavigatorLink.h"
#include "panes/windows/PWSPWindow.h"
#include "panes/windows/PWSplitView.h"
#include "panes/windows/PWView.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/scenes/PWScene.h"
#include "script/tags/PWTagManager.h"
#include "script/tags/TagTypes.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoRecorder.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kLabelTrimmed = "\t\r ";
constexpr std::size_t kLongestQuotation = 70;
constexpr char kTagsCategory[] = "Tags";

std::string Quote(std::string_view words) {
    return "\"" + PWStringUtils::GetTruncatedString(words, kLongestQuotation, true) + "\"";
}

} // namespace

// ---- A tag on a range

const PWTagDefinition* PWTagDefRangeSortable::Definition() const {
    return mTagManager->FindDefinition(mTag);
}

std::string PWTagDefRangeSortable::Label() const {
    const PWTagDefinition* tag = Definition();
    return tag ? tag->Label() : std::string();
}

const PWTagCategory* PWTagDefRangeSortable::Category() const {
    const PWTagDefinition* tag = Definition();
    return tag ? mTagManager->FindCategory(tag->CategoryId()) : nullptr;
}

bool PWTagDefRangeSortable::operator<(const PWTagDefRangeSortable& other) const {
    if (const int labels = PWStringUtils::CompareNoCase(Label(), other.Label()); labels != 0)
        return labels < 0;
    const auto name = [](const PWTagCategory* category) { return category ? category->Name() : std::string(); };
    if (const int names = PWStringUtils::CompareNoCase(name(Category()), name(other.Category())); names != 0)
        return names < 0;
    return mRange.start < other.mRange.start;
}

// ---- The controller

bool PWTagEditController::CanShow() const {
    if (!PWTagManager::InTagMode() || !mDisplayMgr.GetWindow())
        return false;
    const PWSplitView* split = mDisplayMgr.GetWindow()->GetSplitView();
    const PWView* pane = split ? split->GetActivePane() : nullptr;
    const PWDisplayPane* display = pane ? pane->GetDisplayPane() : nullptr;
    return display && display->HasFocus() && !IsSuppressed();
}

PWUUID PWTagEditController::FindOrCreateTag(PWTagManager& tags, const std::string& label, const PWUUID& category) {
    if (const PWTagDefinition* existing = tags.FindDefinitionByLabel(label, category, true))
        return existing->Id();
    return tags.CreateDefinition(label, category);
}

void PWTagEditController::AfterTagging(const PWScript& script) const {
    mDisplayMgr.Refresh();
    if (PWTagsPaneLink* pane = mDisplayMgr.GetNavTagsController())
        pane->ListsChanged();
    script.GetText()->Post(notifications::kDocModified);
}

void PWTagEditController::UpdateNavigator(PWScript& script, bool refresh, bool reload) {
    PWTagsNavigatorLink* navigator = PWTagsNavigatorLink::GetInstance();
    if (!navigator)
        return;
    if (refresh)
        navigator->OnTagsCleared(script);
    if (reload)
        navigator->ReloadCurrentPanel();
}

bool PWTagEditController::ApplyTag(const PWRange& range, const std::string& label, const PWUUID& category) {
    if (!PWTagManager::InTagMode())
        return false;
    std::string trimmed = label;
    PWStringUtils::Trim(trimmed, kLabelTrimmed);
    PWScript* script = mDisplayMgr.GetScript();
    if (trimmed.empty() || category.IsNil() || !script)
        return false;
    PWTagManager& tags = script->AccessTagManager();
    const PWUndoRecorder step(*script, undokinds::kAddTag);
    const PWUUID tag = FindOrCreateTag(tags, trimmed, category);
    if (tag.IsNil())
        return false;
    tags.TagRange(tag, range, true);
    PWSPText& text = *script->GetText();
    text.InvalidateArea(text.GetViewRect());
    AfterTagging(*script);
    return true;
}

bool PWTagEditController::ApplyTagAndRecord(const PWRange& range, const std::string& label, const PWUUID& category) {
    if (!ApplyTag(range, label, category))
        return false;
    PWAnalytics::TrackEvent("AddTag", kTagsCategory, {});
    return true;
}

bool PWTagEditController::TagScene(const PWScene& scene, const std::string& label, const PWUUID& category) {
    if (!ApplyTag(scene.GetHeadingRange(), label, category))
        return false;
    PWAnalytics::TrackEvent("AddSceneTag", kTagsCategory, {});
    return true;
}

int PWTagEditController::FindAllOccurrences(const PWStyledText& text, const std::string& words,
                                            std::vector<int>& offsets) {
    const PWTextPattern pattern(FindQuery{.text = words});
    const int length = PWStringUtils::GetUTF16Length(words);
    if (length == 0)
        return 0;
    const PWTextPattern::Reader read = [&text](int offset) { return TextMatching::GetSearchedCharAt(text, offset); };
    const int end = text.GetLength();
    for (int position = 0; position < end;) {
        const int found = pattern.SearchForward(read, PWRange(position, end));
        if (found < 0)
            break;
        offsets.push_back(found);
        position = found + length;
    }
    return static_cast<int>(offsets.size());
}

std::string PWTagEditController::DescribeTagAll(const std::string& label, const std::string& text, int count) {
    return fmt::format("Tag: {}\r\nwill be applied to {} {} of\r\n{}", Quote(label), count,
                       count == 1 ? "instance" : "instances", Quote(text));
}

bool PWTagEditController::TagAll(const std::string& label, const PWUUID& category, const std::string& text) {
    PWScript* script = mDisplayMgr.GetScript();
    if (!script || !script->AccessTagManager().FindCategory(category))
        return false;
    std::vector<int> offsets;
    if (FindAllOccurrences(*script->GetText(), text, offsets) == 0)
        return false;
    if (PWDialogFactory::Message("Tag All", DescribeTagAll(label, text, static_cast<int>(offsets.size())),
                                 DialogChoices::OKCancel) != DialogResponse::OK)
        return false;

    PWTagManager& tags = script->AccessTagManager();
    const PWUndoRecorder step(*script, undokinds::kTagAll);
    const PWUUID tag = FindOrCreateTag(tags, label, category);
    if (tag.IsNil())
        return false;
    const int length = PWStringUtils::GetUTF16Length(text);
    bool tagged = true;
    for (const int offset : offsets)
        tagged = tags.TagRange(tag, PWRange(offset, offset + length), true) != kNoTagElement && tagged;
    AfterTagging(*script);
    PWAnalytics::TrackEvent("TagAll", kTagsCategory, {});
    return tagged;
}

void PWTagEditController::RemoveTag(const PWRange& range, const PWUUID& tag) {
    PWScript* script = mDisplayMgr.GetScript();
    if (!script)
        return;
    {
        const PWUndoRecorder step(*script, undokinds::kDeleteTag);
        script->AccessTagManager().UntagRange(range, tag);
    }
    mDisplayMgr.Refresh();
    UpdateNavigator(*script, true, true);
    script->GetText()->Post(notifications::kDocModified);
    pw::Notifications().PostGenericNotification(notifications::kTagItemWasDeleted);
    PWAnalytics::TrackEvent("DeleteTag", kTagsCategory, {});
}
