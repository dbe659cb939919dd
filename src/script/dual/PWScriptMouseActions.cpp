#include "script/dual/PWScriptMouseActions.h"

#include "core/ranges/RangeSpecs.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"

void PWExpandDualDialogueAction::Perform() {
    if (const PWRange block = mText.BeginEditDualDialogue(PWRangeSpec(mOffset)); !block.IsNull())
        mText.SetEngineSelection(PWRangeSpec(block.start + mInner));
}

void PWEditOmittedSceneAction::Perform() {
    PWScene(&mText, mText.GetParagraphRange(mOffset).start).OfferToRestore(mOffset);
}
