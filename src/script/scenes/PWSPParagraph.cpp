#include "script/scenes/PWSPParagraph.h"

#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/scenes/PWSPDualDialogueParagraph.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"

PWStyledText* PWSPParagraph::GetScriptText() const {
    return mText;
}

PWRange PWSPParagraph::GetRange() const {
    return GetScriptText()->GetParagraphRange(GetOffsetInText());
}

std::string PWSPParagraph::GetText() const {
    return GetScriptText()->GetText(PWParagraphRangeSpec(ParagraphMode::WithoutMark, GetRange()), kWithoutEmbeds);
}

const PWElement& PWSPParagraph::GetElement() const {
    const PWStyleSheetID sheet(GetScriptText()->GetParagraphStyleSheetAt(GetOffsetInText()));
    const PWElement* element = mText->GetScript()->GetElementList().FindElementByStyleSheetID(sheet);
    return element ? *element : PWElement::GetDefault();
}

PWSPParagraphRun* PWSPParagraph::GetParagraphData() const {
    return mText->GetParagraphRuns().FindRun(PWTextPosition(mOffset));
}

bool PWSPParagraph::ContainsSelectionStart() const {
    return mText->GetParagraphRange(mText->GetSelectionOffsets().start) == GetRange();
}

std::unique_ptr<PWSPParagraph> PWSPParagraph::CreateNext() const {
    if (IsEnd())
        return std::make_unique<PWSPParagraph>();

    const PWRange paragraph = mText->GetParagraphRange(mOffset);
    const PWScript& script = *mText->GetScript();
    const int scene = script.GetSceneIndexAt(paragraph.start);
    // What precedes the first heading is no scene, and a walk goes on from there into the first.
    const bool endsScene = scene >= 0 && script.GetSceneStart(scene + 1) == paragraph.end;
    if (endsScene || PWScriptUtils::IsLastParagraph(*mText, paragraph))
        return std::make_unique<PWSPParagraph>();

    if (mText->MakeEmbeddedRef(paragraph.end).GetKind() == EmbedKind::DualDialogue)
        return std::make_unique<PWSPDualDialogueParagraph>(paragraph.end, mText);
    return std::make_unique<PWSPParagraph>(paragraph.end, mText);
}
