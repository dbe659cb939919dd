#include "editing/clipboard/PWListItemToText.h"

#include "core/streams/PWIStream.h"
#include "core/values/PWUUID.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"

using pw::textinterface::range::SELECTION;

namespace {

constexpr char kParagraphMark[] = "\r";

std::string PlainTextOf(const PWEngineScrapText& scrap) {
    return scrap.GetText() ? scrap.GetText()->GetText(PWDocumentRangeSpec()) : std::string();
}

} // namespace

void PWListItemToText::GiveOwnIdentifier(PWStyledText& text, int offset) {
    const PWRange paragraph = text.GetParagraphRange(offset);
    text.SetParagraphSpec(PWParagraphDesc::Identifier(PWUUIDTools::CreateUUID()),
                          PWRangeSpec(paragraph.start, paragraph.end));
}

PWRange PWListItemToText::InsertParagraph(std::string_view text) {
    const PWRange inserted = mTarget.ReplaceText(text, SELECTION);
    const PWRange mark = mTarget.ReplaceText(kParagraphMark, PWRangeSpec(inserted.end));
    GiveOwnIdentifier(mTarget, mark.end);
    mTarget.SetSelection(PWRangeSpec(mark.end));
    return {inserted.start, mark.end};
}

PWStructuredStream::FieldReaders PWListItemToText::GetFieldReaders() {
    return {
        {kTagTitle,
         [this](PWIStream& stream) {
             std::string title;
             stream >> title;
             InsertParagraph(title);
         }},
        {kTagContent,
         [this](PWIStream& stream) {
             PWSPScrapText body;
             stream >> body;
             InsertParagraph(PlainTextOf(body));
         }},
    };
}

PWListItemToSPText::PWListItemToSPText(PWSPText& target, bool continues)
    : PWListItemToText(target), mScriptText(target), mIdentifier(PWUUIDTools::CreateUUID()), mContinues(continues) {}

PWStructuredStream::FieldReaders PWListItemToSPText::GetFieldReaders() {
    return {
        {kTagUUID, [this](PWIStream& stream) { ReadIdentifier(stream); }},
        {kTagStyleID, [this](PWIStream& stream) { stream >> mElementNumber; }},
        {kTagColor, [this](PWIStream& stream) { stream >> mColor; }},
        {kTagTitle, [this](PWIStream& stream) { ReadTitle(stream); }},
        {kTagContent, [this](PWIStream& stream) { ReadBody(stream); }},
    };
}

void PWListItemToSPText::ReadIdentifier(PWIStream& stream) {
    stream >> mIdentifier;
    const PWRange selection = mScriptText.GetSelectionOffsets();
    const PWRange paragraph = GetParagraphWords(mScriptText, selection.start);
    const bool holdsOtherText = !paragraph.IsEmpty() && !(selection == paragraph);
    // A card without a body leaves the caret in an empty paragraph of its own, which the next card fills; a break
    // there would leave a blank paragraph of the caret's element, such as an empty scene heading, between the two.
    if (!holdsOtherText && (!mContinues || paragraph.IsEmpty()))
        return;
    mScriptText.ReplaceText(kParagraphMark, SELECTION);
    if (selection.start < paragraph.end)
        mScriptText.SetSelection(PWRangeSpec(selection.start));
    // The card's paragraph is the new one.
    GiveOwnIdentifier(mScriptText, mScriptText.GetSelectionOffsets().start);
}

void PWListItemToSPText::ReadTitle(PWIStream& stream) {
    std::string title;
    stream >> title;
    const PWRange inserted = InsertParagraph(title);
    if (const PWElement* element = GetTitleElement())
        mScriptText.ApplyElement(*element, PWRangeSpec(inserted.start));
    // The record carries no alpha: a colour that came is opaque.
    if (mColor != kNoColor)
        mScriptText.GetParagraphRuns().CreateRun(PWTextPosition(inserted.start)).SetColor(mColor.WithAlpha(1.0));
}

void PWListItemToSPText::ReadBody(PWIStream& stream) {
    PWSPScrapText body;
    stream >> body;
    const PWElement* element = GetBodyElement();
    if (!body.GetText() || body.GetText()->GetLength() == 0 || !element)
        return;
    body.SetOrigin(ScrapOrigin::Conversion);
    mScriptText.PasteAsScriptParagraphs(*body.GetText(), *element, false);
}

const PWElement* PWListItemToSPText::GetTitleElement() const {
    const PWElementList* elements = mScriptText.GetElementList();
    if (!elements)
        return nullptr;
    if (mElementNumber > 0) {
        if (const PWElement* numbered = elements->FindElementByStyleSheetID(PWStyleSheetID(mElementNumber)))
            return numbered;
    }
    const PWElement* outline = elements->FindOutlineElement();
    return outline ? outline : elements->GetActionElement();
}

const PWElement* PWListItemToSPText::GetBodyElement() const {
    const PWElementList* elements = mScriptText.GetElementList();
    return elements ? elements->GetSummaryElement() : nullptr;
}
