#include "script/scenes/PWSPDualDialogueParagraph.h"

#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/text/PWSPText.h"

PWSPDualDialogueParagraph::PWSPDualDialogueParagraph(int offset, PWSPText* text)
    : PWSPParagraph(offset, text), mBlock(std::make_shared<PWEmbeddedDualDialogue>(text, text->GetEmbedRefAt(offset))) {}

PWStyledText* PWSPDualDialogueParagraph::GetScriptText() const {
    return mInRightColumn ? mBlock->GetRightText() : mBlock->GetLeftText();
}

std::unique_ptr<PWSPParagraph> PWSPDualDialogueParagraph::CreateNext() const {
    const PWRange paragraph = GetRange();
    const bool endsColumn = paragraph.end == GetScriptText()->GetLength();
    if (endsColumn && mInRightColumn)
        return PWSPParagraph::CreateNext();

    auto next = std::make_unique<PWSPDualDialogueParagraph>(*this);
    next->mInRightColumn = mInRightColumn || endsColumn;
    next->mColumnOffset = endsColumn ? 0 : paragraph.end;
    return next;
}
