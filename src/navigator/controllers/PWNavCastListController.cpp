#include "navigator/controllers/PWNavCastListController.h"

#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWNavigatorMessages.h"
#include "core/strings/PWStringUtils.h"
#include "navigator/controllers/PWNavScenePropertiesController.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/shell/PWNavigatorWindow.h"
#include "panes/script/PWScriptDisplay.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/analytics/PWAnalytics.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/cast/PWCastList.h"
#include "script/elements/ElementType.h"
#include "script/scenes/PWScene.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tables/keys/NumberedStrings.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/edit/PWStyledTextEdit.h"
#include "text/undo/PWUndoRecorder.h"

#include <array>

namespace {

constexpr char kSpeakingSelected[] = "Navigator Speaking Character Selected";
constexpr char kNonSpeakingSelected[] = "Navigator Non-Speaking Character Selected";

/// The paragraphs of these elements stand in no scene of their own.
constexpr std::array kOutsideScenes{ElementType::Outline, ElementType::Act, ElementType::NewAct,
                                    ElementType::EndOfAct};

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && PWStringUtils::CompareNoCase(a, b) == 0;
}

int IndexOf(const PWCastList& cast, const std::string& name) {
    int row = 0;
    for (const PWCastMember& member : cast) {
        if (member.GetName() == name)
            return row;
        ++row;
    }
    return -1;
}

} // namespace

PWNavCastListController::PWNavCastListController() {
    if (const PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane(); pane && pane->GetScript()) {
        if (pane->GetSelectedScenes().size() == 1 && mSceneIndex == -1) {
            mSceneIndex = pane->GetScript()->FindSceneIndex(pane->GetCurrentScene());
            mSelectedName.clear();
        }
    }
    StartObserving();
}

PWNavCastListController::~PWNavCastListController() {
    StopObserving();
}

// ---- Where it stands

PWScene PWNavCastListController::GetCurrentScene() const {
    const PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    if (!pane || !pane->GetScript() || mSceneIndex < 0)
        return {};
    return pane->GetScript()->GetScene(mSceneIndex);
}

bool PWNavCastListController::IsSelectionInActOrOutline() {
    const PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    const auto* display = dynamic_cast<const PWScriptDisplay*>(pane);
    const PWScript* script = pane ? pane->GetScript() : nullptr;
    if (!display || !script)
        return false;
    const ElementType type = script->GetElementTypeAt(PWTextPosition(display->GetSelection().start));
    return std::ranges::find(kOutsideScenes, type) != kOutsideScenes.end();
}

void PWNavCastListController::SetScene(int index, const std::string& name) {
    mSceneIndex = index;
    mSelectedName = name;
    const int row = IndexOf(GetCurrentScene().GetCastList(), name);
    if (PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane(); pane && pane->GetScript())
        pane->SetCurrentRange({index, row});
}

int PWNavCastListController::GetCurrentItem(PWScriptPaneInterface* pane) {
    return GetShownSceneIndex(pane);
}

void PWNavCastListController::ResetControls() {
    ClearList();
    DisableArcEditor();
    SetAddEnabled(false);
    SetRemoveEnabled(false);
}

// ---- The list

PWCastList PWNavCastListController::GetCurrentCastList() {
    if (!PWDisplayMgr::ActiveScriptPane())
        return {};
    if (mSceneIndex < 0) {
        ClearList();
        SetAddEnabled(false);
        SetRemoveEnabled(false);
        return {};
    }
    const bool blocked = IsEditingBlocked();
    PrepareList();
    PWCastList cast = GetCurrentScene().GetCastList();
    SetListEnabled(true);
    SetAddEnabled(!blocked);
    UpdateRemoveButton(cast, blocked);
    return cast;
}

void PWNavCastListController::UpdateRemoveButton(const PWCastList& cast, bool blocked) {
    const int row = GetSelectedRow();
    const PWCastMember* member = row >= 0 ? cast.Find(GetNameAtRow(row)) : nullptr;
    SetRemoveEnabled(GetActiveDocumentScript() && !cast.empty() && member && !member->IsSpeaking() && !blocked);
}

std::string PWNavCastListController::GetCurrentlySelectedCharacter() const {
    const int row = GetSelectedRow();
    return row < 0 ? std::string() : GetNameAtRow(row);
}

void PWNavCastListController::Refresh() {
    const PWCastList cast = GetCurrentCastList();
    if (!cast.empty())
        SelectCharacterByName(mSelectedName.empty() ? cast.GetAt(0).GetName() : mSelectedName);
    else
        mSelectedName.clear();

    std::string title;
    if (const PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane()) {
        const bool several = pane->GetSelectedScenes().size() >= 2;
        title = several ? strings::kMultipleScenesSelected.GetString() : GetCurrentScene().GetHeadingText();
        SetEditingEnabled(!several);
    } else {
        ResetControls();
    }
    SetSceneTitle(title);
    if (PWStyledTextEdit* editor = GetArcEditor()) {
        const PWRange selection = editor->GetSelectionOffsets();
        ShowArcBeat(mSelectedName);
        editor->SetSelection(PWRangeSpec(selection.start, selection.end), false);
    }
}

void PWNavCastListController::SelectCharacterByName(std::string name) {
    SetScene(mSceneIndex, {});
    const PWCastList cast = GetCurrentScene().GetCastList();
    int row = 0;
    const auto found = std::ranges::find_if(cast, [&](const PWCastMember& member) {
        return SameName(member.GetName(), name);
    });
    if (found == cast.end()) {
        if (!cast.empty())
            SetScene(mSceneIndex, cast.GetAt(0).GetName());
    } else {
        row = static_cast<int>(found - cast.begin());
        SetScene(mSceneIndex, found->GetName());
    }
    if (!mSuppressRowSelection)
        SelectRow(row);
}

void PWNavCastListController::ShowArcBeat(const std::string& name) {
    if (name.empty()) {
        SetArcBeatText(PWAttributedString(std::string()));
        DisableArcEditor();
        ArcEditorCleared();
        return;
    }
    SetArcBeatText(GetCurrentScene().GetCastMemberAttributedName(name));
    if (IsEditingBlocked())
        DisableArcEditor();
    else
        EnableArcEditor();
}

void PWNavCastListController::SetArcBeatText(const PWAttributedString& text) {
    PWStyledTextEdit* editor = GetArcEditor();
    if (!editor)
        return;
    const PWTextUpdateBlocker blocker(editor->GetEngineText());
    editor->SetAttributedText(text);
    editor->SetSelection(PWRangeSpec(0, 0), false);
}

// ---- Following the script

void PWNavCastListController::SetScriptPane(PWScriptPaneInterface* pane) {
    if (!pane)
        pane = PWDisplayMgr::ActiveScriptPane();
    if (!pane || !pane->GetScript()) {
        mSceneIndex = -1;
        mSelectedName.clear();
        ResetControls();
        return;
    }
    if (IsSelectionInActOrOutline()) {
        SetScene(-1, {});
        ResetControls();
        Refresh();
        return;
    }
    const auto [stored, row] = pane->GetCurrentRange();
    mSceneIndex = stored;
    if (mSceneIndex == -1 && pane->GetSelectedScenes().size() == 1)
        mSceneIndex = pane->GetScript()->FindSceneIndex(pane->GetCurrentScene());
    const PWCastList cast = GetCurrentScene().GetCastList();
    mSelectedName = row >= 0 && row < static_cast<int>(cast.size()) ? cast.GetAt(row).GetName() : std::string();
    Refresh();
}

void PWNavCastListController::SelectionChanged() {
    PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    if (!pane || !pane->GetScript()) {
        SetScene(-1, {});
        return;
    }
    if (IsSelectionInActOrOutline()) {
        SetScene(-1, {});
        ResetControls();
    } else if (pane->GetSelectedScenes().size() == 1) {
        SetScene(pane->GetScript()->FindSceneIndex(pane->GetCurrentScene()), mSelectedName);
    } else {
        SetScene(-1, {});
    }
}

// ---- Changes

std::unique_ptr<PWSceneCharacterUtils> PWNavCastListController::CreateSceneCharacterUtils() const {
    PWScript* script = GetActiveDocumentScript();
    return script ? std::make_unique<PWSceneCharacterUtils>(*script) : nullptr;
}

void PWNavCastListController::AddNewNonSpeakingCharacterName() {
    const PWScene scene = GetCurrentScene();
    const auto characters = CreateSceneCharacterUtils();
    if (!PWDisplayMgr::ActiveScriptPane() || !characters || !scene.IsValid())
        return;
    const std::string name = PWSceneCharacterUtils::MakeNewCharacterName(scene);
    characters->AddNonSpeakingCharacter(name, scene);
    Refresh();
    mNameSettled = false;
    ShowAddedCharacter(name);
    ShowArcBeat(mSelectedName);
    PWAnalytics::TrackEvent("AddNSChar", {});
}

void PWNavCastListController::RemoveNonSpeakingCharacter(const std::string& name) {
    const PWScene scene = GetCurrentScene();
    const auto characters = CreateSceneCharacterUtils();
    if (!PWDisplayMgr::ActiveScriptPane() || !characters || !scene.IsValid())
        return;
    characters->RemoveNonSpeakingCharacter(name, scene);
    PWAnalytics::TrackEvent("RemoveNSChar", {});
}

void PWNavCastListController::DeleteSelectedItem(bool /*backwards*/) {
    const int row = GetSelectedRow();
    if (row == -1)
        return;
    RemoveNonSpeakingCharacter(GetNameAtRow(row));
    if (GetSelectedRow() == -1)
        SelectRow(std::max(row - 1, 0));
    SelectCharacterByName(GetCurrentlySelectedCharacter());
    ShowArcBeat(mSelectedName);
}

void PWNavCastListController::ReplaceCharacter(const std::string& from, const std::string& to) {
    const PWScene scene = GetCurrentScene();
    const auto characters = CreateSceneCharacterUtils();
    if (!PWDisplayMgr::ActiveScriptPane() || !characters || !scene.IsValid())
        return;
    if (from == to) {
        mNameSettled = true;
    } else if (PWSceneCharacterUtils::ValidateNonSpeakingName(to, scene,
                                                              [this, from](DialogResponse) { ShowAddedCharacter(from); })) {
        // The first name of a character just added is part of adding it.
        if (characters->RenameNonSpeakingCharacter(from, to, scene, mNameSettled))
            mNameSettled = true;
    }
    Refresh();
}

void PWNavCastListController::AnnounceSelectedCharacter() {
    SetScene(mSceneIndex, GetCurrentlySelectedCharacter());
    const PWScene scene = GetCurrentScene();
    const PWScript* script = GetActiveDocumentScript();
    if (!PWDisplayMgr::ActiveScriptPane() || !scene.IsValid() || !script)
        return;
    // The scene hands out a copy of its cast, which must outlive the member found in it.
    const PWCastList cast = scene.GetCastList();
    const PWCastMember* member = cast.Find(mSelectedName);
    pw::Notifications().PostGenericNotification(member && member->IsSpeaking() ? kSpeakingSelected
                                                                               : kNonSpeakingSelected,
                                                mSelectedName, script->GetText());
}

void PWNavCastListController::SaveChanges() {
    if (IsSaveEnabled())
        SaveChangesToScript(PWDisplayMgr::ActiveScriptPane());
}

void PWNavCastListController::SaveChangesToScript(PWScriptPaneInterface* pane) {
    if (mSelectedName.empty() || !pane || !pane->GetScript())
        return;
    const PWNavigator* navigator = PWNavigator::GetInstance();
    PWNavigatorWindow* window = navigator ? navigator->GetNavigatorWindow() : nullptr;
    PWNavBottomPaneController* current = window ? window->GetCurrentController() : nullptr;
    PWNavCastListController* holder = dynamic_cast<PWNavCastListController*>(current);
    if (auto* protocol = dynamic_cast<PWNavCastListControllerProtocol*>(current); !holder && protocol)
        holder = protocol->GetCastListController();
    if (!holder)
        return;
    mSuppressRowSelection = false;
    PWScene scene = pane->GetScript()->GetScene(mSceneIndex);
    PWStyledTextEdit* editor = holder->GetArcEditor();
    if (!scene.IsValid() || !editor)
        return;
    const PWAttributedString edited = editor->GetAttributedText();
    if (edited.GetText() == scene.GetCastMemberAttributedName(mSelectedName).GetText())
        return;
    PWAnalytics::TrackEvent("Arc Beat Edited", {});
    {
        const PWUndoRecorder step(*pane->GetScript(), undokinds::kArcBeat);
        scene.SetCastMemberAttributedName(mSelectedName, edited);
    }
    mSuppressRowSelection = true;
    pw::Notifications().PostGenericNotification(notifications::kScenePropertiesChanged,
                                                std::to_string(scene.GetHeadingOffset()),
                                                pane->GetScript()->GetText());
}

// ---- Notifications

void PWNavCastListController::StartObserving() {
    PWNotificationCenter& center = pw::Notifications();
    auto* self = static_cast<PWNavBottomPaneObserver*>(this);
    for (const std::string_view name :
         {notifications::kSelectCharacterArc, notifications::kNavigatorSelectedScene, notifications::kNavigateParagraph,
          notifications::kSelectParagraph, notifications::kDocumentClosed})
        center.AddObserver(self, name);
}

void PWNavCastListController::StopObserving() {
    pw::Notifications().RemoveObserver(static_cast<PWNavBottomPaneObserver*>(this));
}

void PWNavCastListController::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kNavigatorSelectedScene || name == notifications::kDocumentClosed) {
        if (const auto* message = notification.GetMessageAs<PWSelectSceneMessage>())
            SetScene(message->GetScene(), {});
        Refresh();
    } else if (const auto* select = notification.GetMessageAs<PWSelectParagraphMessage>()) {
        const PWNavigatorParagraph& paragraph = select->GetParagraph();
        if (paragraph.kind == PWNavigatorParagraph::Kind::Scene)
            SetScene(paragraph.index, {});
        else if (paragraph.kind == PWNavigatorParagraph::Kind::Outline ||
                 static_cast<int>(paragraph.kind) == 2)
            SetScene(-1, {});
        else
            return;
        Refresh();
    } else if (const auto* arc = notification.GetMessageAs<PWSelectCharacterArcMessage>()) {
        SelectCharacterByName(arc->GetCharacterName());
        ShowArcBeat(GetCurrentlySelectedCharacter());
    } else if (const auto* navigate = notification.GetMessageAs<PWNavigateParagraphMessage>()) {
        SetScene(navigate->GetParagraph().index, {});
        NavigateToParagraph(notification);
        Refresh();
    } else {
        PWNavBottomPaneObserver::Notify(notification);
    }
}
