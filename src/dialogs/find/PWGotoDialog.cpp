#include "dialogs/find/PWGotoDialog.h"

#include "core/messaging/PWNotificationCenter.h"
#include "panes/find/PWFinder.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/dialogs/Filter.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWParDataFinder.h"
#include "script/text/PWSPText.h"
#include "tables/keys/PageStrings.h"
#include "text/undo/PWUndoRecorder.h"

#include <optional>

namespace {

using Names = std::vector<std::string>;
using Target = PWGotoDialog::Target;

PWTextDisplay* GetDisplay() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    PWTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    return display && display->GetStyledText() ? display : nullptr;
}

PWSPText* GetScriptText() {
    auto* text = GetDisplay() ? dynamic_cast<PWSPText*>(GetDisplay()->GetStyledText()) : nullptr;
    return text && text->GetScript() ? text : nullptr;
}

template <typename Items, typename Projection>
Names GetNames(const Items& items, Projection nameOf) {
    Names names;
    for (const auto& item : items)
        names.push_back(std::invoke(nameOf, item));
    return names;
}

Names GetPageLabels(const PWStyledText& text) {
    Names labels;
    for (int page = 0, count = text.CountPages(); page < count; ++page)
        labels.push_back(text.FormatNumberLabel(page));
    return labels;
}

std::vector<PWParDataObject> CollectRecords(ParDataKind kind) {
    PWParDataFinder finder;
    finder.Collect(kind, GetScriptText());
    return std::move(finder.GetItems());
}

std::optional<PWParDataObject> FindRecord(ParDataKind kind, int index) {
    const std::vector<PWParDataObject> records = CollectRecords(kind);
    return index >= 0 && index < std::ssize(records) ? std::optional(records[index]) : std::nullopt;
}

void GoToRecord(ParDataKind kind, int index, PWTextDisplay& display) {
    if (const std::optional<PWParDataObject> record = FindRecord(kind, index)) {
        display.Activate();
        PWParDataFinder::GoTo(*record, *GetScriptText());
        display.RefreshAll();
    }
}

/// To the place that is named, or without a name to the adjacent one.
void GoWith(PWFinder&& finder, WalkDirection direction, const std::string& name, PWTextDisplay& display) {
    if (name.empty() || direction == WalkDirection::Backward)
        finder.GoToAdjacent(direction, display, {});
    else
        finder.GoTo(name, display);
}

void SetHeaderLabel(const PWParDataObject& record, const std::string& label) {
    PWSPText& text = *GetScriptText();
    if (text.IsSuspended())
        return;
    const PWUndoRecorder step(text, UndoKind::TextChange);
    text.GetSceneNumberMgr().SetParData(ParDataKind::Label, label, PWTextPosition(record.GetPosition()));
    text.GetScript()->MarkDocumentModified();
    text.Redraw();
}

} // namespace

PWGotoDialog::PWGotoDialog() {
    using namespace notifications;
    for (const auto name : {kActiveDocumentChanged, kSwitchPanelType, kPaneActivated})
        pw::Notifications().AddObserver(this, name);
}

void PWGotoDialog::Notify(const PWNotification& notification) {
    if (notification.GetMessageName() == notifications::kActiveDocumentChanged)
        RefreshAll();
    UpdateButtons();
}

Names PWGotoDialog::GetTargetNames() {
    if (!GetScriptText())
        return {"Page"};
    return {"Page", "Scene", "Paragraph", "Bookmark", "Revision", "Header label"};
}

bool PWGotoDialog::CanGoTo(Target target) {
    return target == Target::Page ? GetDisplay() != nullptr : GetScriptText() != nullptr;
}

Names PWGotoDialog::GetChoices(Target target) {
    if (!CanGoTo(target))
        return {};
    switch (target) {
    case Target::Page:
        return GetPageLabels(*GetDisplay()->GetStyledText());
    case Target::Scene:
        return GetNames(CollectRecords(ParDataKind::SceneNumber), &PWParDataObject::GetName);
    case Target::Paragraph:
        return GetNames(*GetScriptText()->GetElementList(), &PWElement::GetDisplayName);
    case Target::Bookmark:
        return GetNames(CollectRecords(ParDataKind::Bookmark), &PWParDataObject::GetName);
    case Target::Revision:
        return GetNames(*GetScriptText()->GetRevisionMgr().GetRevisions(), &PWRevisionObject::GetName);
    case Target::HeaderLabel:
        return GetNames(CollectRecords(ParDataKind::Label), &PWParDataObject::GetName);
    }
    return {};
}

void PWGotoDialog::Go(Target target, WalkDirection direction, const Entry& entry) {
    if (!CanGoTo(target))
        return;
    PWTextDisplay& display = *GetDisplay();
    switch (target) {
    case Target::Page:
        return GoWith(PWPageFinder(), direction, entry.name, display);
    case Target::Scene:
        return GoWith(PWSceneFinder(), direction, entry.name, display);
    case Target::Paragraph:
        if (entry.words.empty())
            return PWParagraphFinder().GoToAdjacent(direction, display, entry.name);
        return PWParagraphFinder().GoToText(direction, display, entry.name, entry.words);
    case Target::Revision:
        if (entry.index >= 0)
            PWRevisionFinder().GoToAdjacent(direction, display, entry.name);
        return;
    case Target::Bookmark:
    case Target::HeaderLabel:
        if (direction == WalkDirection::Forward)
            GoToRecord(target == Target::Bookmark ? ParDataKind::Bookmark : ParDataKind::Label, entry.index, display);
        return;
    }
}

void PWGotoDialog::ChangeHeaderLabel(int index) {
    const std::optional<PWParDataObject> record = FindRecord(ParDataKind::Label, index);
    if (!record)
        return;
    const InputResponse answer =
        PWDialogFactory::Input(strings::kHeaderLabelPrompt.GetString(), strings::kHeaderLabelTitle.GetString(),
                               record->GetName(), "OK", Filter());
    if (answer.button != DialogResponse::Cancel)
        SetHeaderLabel(*record, answer.text);
}

void PWGotoDialog::DeleteHeaderLabel(int index) {
    if (const std::optional<PWParDataObject> record = FindRecord(ParDataKind::Label, index))
        SetHeaderLabel(*record, {});
}
