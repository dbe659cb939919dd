#include "script/dual/PWScriptMouseActions.h"

#include "core/ranges/RangeSpecs.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "script/text/ScriptTokens.h"

namespace {

constexpr const char* kDualDialogueEditedByCollaborator =
    "A different Dual Dialogue is currently being edited by a collaborator. Close that Dual Dialogue to edit this one.";

} // namespace

void PWExpandDualDialogueAction::Perform() {
    // In a shared script one block is open for everybody: another writer's is not this writer's to close.
    if (const PWSPTextCommandDelegate* delegate = mText.GetCommandDelegate();
        delegate != nullptr && delegate->IsInSession() && mText.GetDualDialogueEditState().IsOpen() &&
        !delegate->IsOwnDualDialogueEdit(mText)) {
        PWDialogFactory::Message(kDualDialogueEditedByCollaborator);
        return;
    }
    const PWRange block = mText.BeginEditDualDialogue(PWRangeSpec(mOffset));
    if (block.IsNull())
        return;
    // The other writers hear where the click put the caret inside the block, whatever they make of it.
    const PWGenericRange<int> caret(block.start + mInner, block.start + mInner);
    (void)PWScriptToken(mText, tokens::kDirectSelectionChanged, caret);
    mText.SetEngineSelection(PWRangeSpec(block.start + mInner));
    // Opened, the block may stand elsewhere: a tall one runs on from the page before.
    mText.FollowCaret();
}

void PWEditOmittedSceneAction::Perform() {
    PWScene(&mText, mText.GetParagraphRange(mOffset).start).OfferToRestore(mOffset);
}
