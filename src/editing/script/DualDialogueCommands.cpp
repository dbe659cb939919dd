#include "editing/script/DualDialogueCommands.h"

#include "editing/script/MarkIfRevising.h"
#include "script/PWScript.h"
#include "script/revisions/PWRevisionModeSuspender.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/undo/PWUndoRecorder.h"
#include "text/writers/PWChangeTracker.h"

using namespace pw::textinterface::range;

namespace {

int StartOf(const PWRange& block) {
    return block.IsNull() ? PWSPText::kNotFound : block.start;
}

} // namespace

PWDualDialogueCommand::PWDualDialogueCommand(PWTextInterface* text) : mText(dynamic_cast<PWSPText*>(text)) {}

bool PWDualDialogueCommand::Enabled() {
    return mText && !mText->IsSuspended() && mText->IsInDualDialogue(SELECTION_START);
}

bool PWDualDialogueCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(Enabled());
    return true;
}

bool PWDualDialogueCommand::Execute() {
    if (!Enabled())
        return true;
    const PWUndoRecorder step(*mText, undokinds::kDualDialogue);
    const PWScopedHandler mayClose([this] { mText->PushDualDialogueAutoEnd(true); },
                                   [this] { mText->PopDualDialogueAutoEnd(); });
    const int block = Change(*mText);
    if (PWScript* script = mText->GetScript())
        script->InvalidateSceneList();
    mText->HandleSelectionChange();
    if (block < 0)
        return block == PWSPText::kRefused;
    MarkIfRevising(*mText, PWRange(block, block + PWEmbeddedRef::kLength));
    mText->Post(notifications::kScriptChanged);
    return true;
}

int PWToggleDualDialogueCommand::Change(PWSPText& text) {
    int offset = text.GetSelectionOffsets().start;
    if (text.IsEditingDualDialogue(&offset) || text.IsDualDialogueAt(offset, true)) {
        const PWRange speeches = text.ExpandDualDialogue(text.GetParagraphRange(offset).start);
        return speeches.IsNull() ? PWSPText::kRefused : speeches.start;
    }
    if (text.IsEditingDualDialogue())
        text.EndEditDualDialogue();
    return Fold(text);
}

int PWToggleDualDialogueCommand::Fold(PWSPText& text) const {
    if (!mRestore)
        return text.InsertDualDialogue(SELECTION_START);
    const PWRevisionModeSuspender unrevised(text);
    const auto suspendTracking = [tracker = text.GetChangeTracker()](bool suspend) {
        if (tracker)
            tracker->SuspendTracking(suspend);
    };
    const PWScopedHandler untracked([&] { suspendTracking(true); }, [&] { suspendTracking(false); });
    return text.InsertDualDialogue(SELECTION_START);
}

int PWEditDualDialogueCommand::Change(PWSPText& text) {
    int offset = text.GetSelectionOffsets().start;
    const bool closes = text.IsEditingDualDialogue(&offset);
    const int closed = text.EndEditDualDialogue();
    return closes ? closed : StartOf(text.BeginEditDualDialogue(SELECTION_START));
}
