#include "script/dual/PWScriptMouseActions.h"

#include "core/ranges/RangeSpecs.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"

void PWExpandDualDialogueAction::Perform() {
    const PWRange block = mText.BeginEditDualDialogue(PWRangeSpec(mOffset));
    if (block.IsNull())
        return;
    mText.SetEngineSelection(PWRangeSpec(block.start + mInner));
    // Opened, the block may stand elsewhere: a tall one runs on from the page before.
    mText.FollowCaret();
}

void PWEditOmittedSceneAction::Perform() {
    PWScene(&mText, mText.GetParagraphRange(mOffset).start).OfferToRestore(mOffset);
}
