#include "collab/text/PWPenwickCollabUndoMgrDelegate.h"

#include "boards/board/PWDisplayBoard.h"
#include "collab/text/PWSPTextCollabCommandDelegate.h"
#include "platform/prefs/DeveloperSettings.h"
#include "script/text/PWSPText.h"
#include "script/text/ScriptTokens.h"
#include "text/undo/PWUndoMgr.h"

#include <string_view>

namespace {

constexpr std::string_view kBoardUndoSetting = "collab.beatBoard.undo";
/// The setting's built-in value, and the one that would let boards record steps; they differ.
constexpr std::string_view kBoardUndoDefault = "4711000000000000001";
constexpr std::string_view kBoardUndoEnabled = "47110000000000000011";

PWSPTextCollabCommandDelegate* SharedDelegateOf(const PWSPText& text) {
    return dynamic_cast<PWSPTextCollabCommandDelegate*>(text.GetCommandDelegate());
}

/// Whether keys join the newest step depends on this writer's caret; the others are told what was decided.
bool JoinsNewestStep(PWUndoMgr& manager, UndoKind kind, bool append, PWUndoable* owner) {
    return append ||
           (!manager.HasOpenUndoObject() && manager.CanUndo() && manager.GetTopUndoObject()->Accepts(kind, owner));
}

} // namespace

PWPenwickCollabUndoMgrDelegate::ContextKind PWPenwickCollabUndoMgrDelegate::KindOf(PWUndoable* context) {
    if (dynamic_cast<PWSPText*>(context) != nullptr)
        return ContextKind::ScriptText;
    if (dynamic_cast<PWDisplayBoard*>(context) != nullptr)
        return ContextKind::Board;
    return ContextKind::Other;
}

PWSPText* PWPenwickCollabUndoMgrDelegate::GetContextText() const {
    return mContextKind == ContextKind::ScriptText ? dynamic_cast<PWSPText*>(GetTopContext()) : nullptr;
}

bool PWPenwickCollabUndoMgrDelegate::IsBoardUndoEnabled() {
    // An experimental setting always yields its built-in value.
    PWExperimentalSettings::RemoveOverride(kBoardUndoSetting);
    return kBoardUndoDefault == kBoardUndoEnabled;
}

bool PWPenwickCollabUndoMgrDelegate::ShouldBeginUndo(PWUndoMgr&, PWUndoable* owner) {
    if (auto* text = dynamic_cast<PWSPText*>(owner)) {
        PWSPTextCollabCommandDelegate* shared = SharedDelegateOf(*text);
        if (shared == nullptr)
            return true;
        if (shared->RefusesLocalUndoSteps())
            return false;
        shared->WillOpenLocalStep();
        return true;
    }
    return KindOf(owner) != ContextKind::Board || IsBoardUndoEnabled();
}

void PWPenwickCollabUndoMgrDelegate::WillBeginUndo(PWUndoMgr& manager, UndoKind kind, bool append, PWUndoable* owner) {
    auto* text = dynamic_cast<PWSPText*>(owner);
    if (text == nullptr)
        return;
    auto number = static_cast<std::int32_t>(kind);
    bool joins = JoinsNewestStep(manager, kind, append, owner);
    // A step that another writer opened goes on as they made it.
    if (const PWSPTextCollabCommandDelegate* shared = SharedDelegateOf(*text); shared && shared->GetReplayedBracket())
        number = shared->GetReplayedBracket()->kind, joins = shared->GetReplayedBracket()->joins;
    (void)PWScriptToken(*text, tokens::kStartUndoRecording, number, joins);
}

// A guest's step opens nowhere until the host's copy of it comes back; what it holds goes to the host as one step.
void PWPenwickCollabUndoMgrDelegate::DidRefuseUndo(PWUndoMgr& manager, UndoKind kind, bool append, PWUndoable* owner) {
    auto* text = dynamic_cast<PWSPText*>(owner);
    PWSPTextCollabCommandDelegate* shared = text != nullptr ? SharedDelegateOf(*text) : nullptr;
    if (shared != nullptr && shared->RefusesLocalUndoSteps())
        shared->GuestOpensStep(*text, kind, JoinsNewestStep(manager, kind, append, owner));
}

bool PWPenwickCollabUndoMgrDelegate::ShouldEndUndo(PWUndoMgr& manager, PWUndoable* owner) {
    if (auto* text = dynamic_cast<PWSPText*>(owner)) {
        if (PWSPTextCollabCommandDelegate* shared = SharedDelegateOf(*text); shared && shared->GuestClosesStep())
            return false;
        return PWScriptToken(*text, tokens::kStopUndoRecording).IsAccepted();
    }
    if (KindOf(owner) == ContextKind::Board && !ShouldBeginUndo(manager, owner)) {
        manager.Clear();
        return false;
    }
    return true;
}

// The others hear that the selection which follows is where the step left this writer, and then the selection.
void PWPenwickCollabUndoMgrDelegate::DidUndo(PWUndoMgr&) {
    PWSPText* text = GetContextText();
    if (text == nullptr)
        return;
    if (auto* shared = dynamic_cast<PWSPTextCollabCommandDelegate*>(text->GetCommandDelegate())) {
        shared->SendUndoneSelection(*text);
        return;
    }
    const PWGenericRange<int> selection = text->GetSelectionOffsets();
    (void)PWScriptToken(*text, tokens::kDirectSelectionChanged, selection);
}

void PWPenwickCollabUndoMgrDelegate::DidRedo(PWUndoMgr& manager) {
    DidUndo(manager);
}

// A guest's undo runs when the host's copy of it comes back; undoing here as well would undo twice.
bool PWPenwickCollabUndoMgrDelegate::ShouldUndo(PWUndoMgr&) {
    PWSPText* text = GetContextText();
    return text == nullptr || PWScriptToken(*text, tokens::kUndo).IsAccepted();
}

bool PWPenwickCollabUndoMgrDelegate::ShouldRedo(PWUndoMgr&) {
    PWSPText* text = GetContextText();
    return text == nullptr || PWScriptToken(*text, tokens::kRedo).IsAccepted();
}

void PWPenwickCollabUndoMgrDelegate::PushContext(PWUndoable* context) {
    mContextKind = KindOf(context);
    PWUndoMgrDelegate::PushContext(context);
}

void PWPenwickCollabUndoMgrDelegate::PopContext() {
    PWUndoMgrDelegate::PopContext();
    if (PWUndoable* top = GetTopContext())
        mContextKind = KindOf(top);
}
