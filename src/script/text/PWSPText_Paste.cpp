#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWMemObject.h"
#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/scenes/OmittedScenes.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWEmbeddedImageToText.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/ParagraphFormats.h"
#include "script/text/ScriptScraps.h"
#include "script/text/ScriptTokens.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/format/ParagraphFormat.h"
#include "textengine/format/StyleSheets.h"

#include <algorithm>

using namespace pw::textinterface::range;

namespace {

void RemoveLastUnit(PWStyledText& text) {
    text.RemoveRange({text.GetLength() - 1, text.GetLength()});
}

/// The script's element for a paragraph that another script made: the one of that name, else one that paginates alike.
const PWElement* MapElement(const PWElementList& from, const PWElementList& to, const PWStyledText& text, int offset) {
    const PWElement* foreign = from.FindElementByStyleSheetID(PWStyleSheetID(text.GetParagraphStyleSheetAt(offset)));
    const PWElement* own = foreign ? to.FindElementByName(foreign->GetName()) : nullptr;
    if (!own && foreign && foreign->GetElementClass() != ElementType::Invalid)
        own = to.FindElementByClass(foreign->GetElementClass());
    return own ? own : to.GetActionElement();
}

/// Has the paragraphs of another script's column or omitted scene name this script's elements.
void TranslateElements(PWStyledText& text, const PWElementList& from, const PWSPText& script) {
    for (int start = 0; start <= text.GetLength(); start = GetParagraphWords(text, start).end + 1) {
        const PWElement* element = MapElement(from, *script.GetElementList(), text, start);
        const int sheet = element ? std::abs(element->GetStyleSheetID().GetParagraphStyleID()) : 0;
        if (auto format = textengine::GetParagraphSheet(script.EngineRef(), sheet)) {
            format->sheetId = -sheet;
            textengine::SetParagraphFormat(text.EngineRef(), PWRangeToEngineRange(text.GetParagraphRange(start)),
                                           *format, textengine::ParMask::All(), textengine::DrawMode::None);
        }
    }
}

/// Gives a pasted omitted scene alternate lines of its own and, if it comes from another script, this one's elements.
void AdoptOmittedScene(const PWEmbeddedOmittedScene& scene, const PWSPScrapText& scrap, PWSPText& script) {
    PWSPScrapText sideData;
    sideData.GetParagraphRuns() = scene.GetParagraphRuns().GetRuns();
    sideData.GetAlternates() = scrap.GetAlternates();
    sideData.AdoptAlternates(script.GetAltManager());
    scene.GetParagraphRuns().SetRuns(sideData.GetParagraphRuns());
    if (scrap.GetUUID() == script.GetUUID())
        return;

    PWStyledText& hidden = *scene.GetText();
    TranslateElements(hidden, scrap.GetElementList(), script);
    hidden.ForEachEmbeddedRef(WalkDirection::Forward, DOCUMENT, [&](const PWEmbeddedRef& object, int) {
        if (object.GetKind() != EmbedKind::DualDialogue)
            return;
        const PWEmbeddedDualDialogue block(&script, object.GetEngineRecord());
        for (PWStyledText* column : {block.GetLeftText(), block.GetRightText()})
            TranslateElements(*column, scrap.GetElementList(), script);
        block.StoreInTextEngine();
    });
}

/// Takes the blanks and paragraph marks off both ends, unless there is nothing else. The side data stays on its words.
void TrimScrap(PWSPScrapText& scrap) {
    PWStyledText& text = *scrap.GetText();
    const auto isBlankAt = [&](int at) {
        return std::u16string_view(u" \t\r").find(text.GetCharAt(at)) != std::u16string_view::npos;
    };
    int lead = 0;
    while (lead < text.GetLength() && isBlankAt(lead))
        ++lead;
    if (lead == text.GetLength())
        return;
    while (isBlankAt(text.GetLength() - 1))
        RemoveLastUnit(text);
    if (lead == 0)
        return;

    text.RemoveRange({0, lead});
    const auto moved = [=](int offset) { return std::max(offset - lead, 0); };
    for (PWSPParagraphRun& run : scrap.GetParagraphRuns())
        run.ShiftBy(moved(run.GetRange().start) - run.GetRange().start);
    for (PWDeletionRun& run : scrap.GetDeletions())
        run.position = moved(run.position);
    for (PWSPScrapNoteScrapItem& note : scrap.GetNoteItems()) {
        note.anchorLength = moved(note.anchorOffset + note.anchorLength) - moved(note.anchorOffset);
        note.anchorOffset = moved(note.anchorOffset);
    }
}

} // namespace

std::unique_ptr<PWEngineScrapText> MakeScriptScrapText(const PWEngineScrapBase* header) {
    if (header && header->GetScrapVersion() == PWEngineScrapBase::kTextScrapVersion)
        return std::make_unique<PWEngineScrapText>();
    return std::make_unique<PWSPScrapText>();
}

std::unique_ptr<PWEngineScrapText> PWSPText::CreateScrapText(const PWEngineScrapBase* header) const {
    return MakeScriptScrapText(header);
}

void PWSPText::CopyToScrapText(PWEngineScrapText& scrap, const PWRangeSpec& range, bool clearAdornment) {
    PWMultiPageText::CopyToScrapText(scrap, range, clearAdornment);
    auto* piece = dynamic_cast<PWSPScrapText*>(&scrap);
    const PWRange offsets = GetRangeOffsets(range);
    if (!piece || !mScript || offsets.IsNull())
        return;
    piece->SetElementList(*GetElementList());
    piece->SetElement(GetElement(offsets.start));
    piece->CopySideData(*this, offsets);
    piece->SetTags(PWTagsDataStream(mScript->AccessTagManager(), *this, offsets));
}

PWRange PWSPText::PasteFromMemory(PWMemObject& memory, const PWRangeSpec& target) {
    const PWRange offsets = GetRangeOffsets(target);
    const PWScriptToken token(*this, tokens::kScrapMemoryPaste, memory, offsets);
    return token.IsAccepted() ? PWMultiPageText::PasteFromMemory(memory, offsets) : offsets;
}

PWRange PWSPText::PasteText(PWTextInterface& source, const PWRangeSpec& target, bool stripTrailingBreaks,
                            bool markAddition, int writer) {
    const auto& original = dynamic_cast<const PWStyledText&>(source);
    const PWRange offsets = GetRangeOffsets(target);
    const PWScriptToken token(*this, tokens::kPasteText, original, offsets);
    if (!token.IsAccepted())
        return offsets;

    const std::shared_ptr<PWStyledText> copy = original.CopyRangeToTemporaryText(DOCUMENT, false);
    const auto endsInSpace = [&] {
        return PWStringUtils::kWideWhitespace.find(copy->GetCharacterBefore(copy->GetLength())) !=
               std::u16string_view::npos;
    };
    while (stripTrailingBreaks && copy->GetLength() > 1 && endsInSpace())
        RemoveLastUnit(*copy);
    FitImagesToColumn(*copy);
    const PWScopedHandler keepOpen = KeepDualDialogueOpen();
    return PWMultiPageText::PasteText(*copy, offsets, false, markAddition, writer);
}

void PWSPText::InsertImage(const PWEmbeddedImage& image, const PWRangeSpec& position) {
    const PWRange offsets = GetRangeOffsets(position);
    const PWEmbeddedImageToText picture(image);
    const PWScriptToken token(*this, tokens::kInsertImage, picture, offsets);
    if (!token.IsAccepted() || offsets.IsNull())
        return;
    const PWTextUpdateBlocker blocker(*this, GetEffectiveDrawMode() != textengine::DrawMode::None);
    PWMultiPageText::InsertImage(image, offsets);
}

void PWSPText::FitImagesToColumn(PWStyledText& pasted) const {
    const PWElement* action = mScript ? GetElementList()->GetActionElement() : nullptr;
    if (!action)
        return;
    const int width = action->GetParagraphSpec().GetRightIndent() - action->GetParagraphSpec().GetLeftIndent();
    pasted.ForEachEmbeddedRef(WalkDirection::Backward, DOCUMENT, [&](const PWEmbeddedRef& object, int offset) {
        if (object.GetKind() != EmbedKind::Image)
            return;
        PWEmbeddedImage image(object.GetEngineRecord());
        if (image.GetSize().x <= width)
            return;
        image.FitToWidth(width);
        pasted.RemoveRange({offset, offset + PWEmbeddedRef::kLength});
        pasted.InsertEmbeddedRefAt(image, PWRangeSpec(offset), false);
    });
}

PWRange PWSPText::PasteScrap(PWEngineScrapText& scrap, const PWRangeSpec& target, bool, bool) {
    const PWRange offsets = GetRangeOffsets(target);
    if (!scrap.GetText() || offsets.IsNull())
        return kNoRange;
    const PWScriptToken token(*this, tokens::kScrapPaste, scrap, offsets);
    if (!token.IsAccepted() || scrap.GetText()->GetLength() == 0)
        return offsets;
    if (!IsScriptsOwnText())
        return PasteText(*scrap.GetText(), offsets);

    const auto* piece = dynamic_cast<const PWSPScrapText*>(&scrap);
    if (piece && !piece->GetElementList().empty())
        return PasteScriptScrap(*piece, offsets);

    // Words without elements go on as what they are pasted into, if that runs over several paragraphs.
    const PWElement& present = GetElement(offsets.start);
    const ElementType presentClass = present.GetElementClass();
    const PWElement* action = GetElementList()->GetActionElement();
    const bool runsOn = presentClass == ElementType::Dialogue || present.GetElementType() == ElementType::General;
    SetSelection(offsets, false);
    return PasteAsScriptParagraphs(*scrap.GetText(), runsOn || !action ? present : *action, true);
}

/// Deletes the target, and returns where what replaces it goes: never beside a folded block.
int PWSPText::MakeRoomForPaste(const PWRange& target, bool needsOwnParagraph) {
    SetSelection(target, false);
    if (!target.IsEmpty())
        SetText({}, target);
    const int offset = GetSelectionOffsets().start;
    const PWRange words = GetCaretParagraph();
    const bool isBlock = IsDualDialogueAt(words.start);
    if (!needsOwnParagraph && !isBlock)
        return offset;
    const int opened = OpenParagraphAt(offset);
    if (isBlock)
        ApplyElementType(ElementType::Action, PWRangeSpec(opened));
    return opened;
}

PWRange PWSPText::InsertPastedText(PWStyledText& pasted, int offset) {
    if (GetRevisionMgr().IsRevisionMode())
        pasted.SetFontSpec(PWFontDesc::CustomStyle(GetRevisionMgr().GetActiveRevision().GetId()), DOCUMENT, false);
    FitImagesToColumn(pasted);
    const PWRange inserted = PWMultiPageText::PasteText(pasted, PWRangeSpec(offset));
    PrepareFormatUndo(inserted.start, inserted.end);
    return inserted;
}

void PWSPText::FinishPaste(const PWRange& pasted) {
    SetSelection(PWRangeSpec(pasted.end), false);
    ScrollRangeIntoView(RevealMode::WithMargin, SELECTION);
    PostTextChanged();
    Post(notifications::kCheckMaxScroll);
    mScript->Post(notifications::kElementChanged);
    pw::Notifications().PostGenericNotification(notifications::kFontChanged);
    mScript->Post(notifications::kScriptChanged);
    Post(notifications::kSelectionChanged);
}

PWRange PWSPText::PasteAsScriptParagraphs(const PWStyledText& source, const PWElement& element, bool isInline) {
    const PWTextUpdateBlocker blocker(*this);
    const std::shared_ptr<PWStyledText> pasted = source.CopyRangeToTemporaryText(DOCUMENT);
    const int offset = MakeRoomForPaste(GetSelectionOffsets(), !isInline);
    const PWElement& present = GetElement(offset);
    const bool hasRest = GetParagraphWords(*this, offset).end > offset;
    const PWRange inserted = InsertPastedText(*pasted, offset);

    for (int start = offset; start <= inserted.end; start = GetParagraphWords(*this, start).end + 1) {
        const PWRange words = GetParagraphWords(*this, start);
        const bool joins = (start == offset && isInline) || (hasRest && words.end > inserted.end);
        const PWElement& given = joins ? present : element;
        const PWRange piece(start, std::min(GetParagraphRange(start).end, inserted.end));
        if (words.start >= offset && (!joins || FindElement(start) != &given))
            PWMultiPageText::SetStyleSheetID(given.GetStyleSheetID(), GetParagraphRange(start));
        ApplyElementLook(*this, piece, given);
        // Emphasis stays; the face and the size are the script's.
        PWFontDesc face = PWFontDesc::Font(given.GetFontSpec().GetName());
        face.SetSize(given.GetFontSpec().GetSize());
        if (!piece.IsEmpty())
            SetFontSpec(face, piece, false);
    }
    FinishPaste(inserted);
    return inserted;
}

/// Whether the scrap is a speech to fill the empty paragraph at the offset: it starts as that paragraph's element
/// and runs to the end of its Dialogue. A whole scene does not count: moving one must not change it.
bool PWSPText::ScrapMatchesEmptyParagraph(const PWSPScrapText& scrap, int offset) const {
    if (!GetParagraphWords(*this, offset).IsEmpty())
        return false;
    const PWStyledText& text = *scrap.GetText();
    const PWElement* first = scrap.GetElement();
    const PWElement& empty = GetElement(offset);
    if (!first || !EndsWithMark(text) || first->GetElementType() != empty.GetElementType() ||
        first->GetElementType() == ElementType::SceneHeading)
        return false;
    const PWStyleSheetID lastSheet(text.GetParagraphStyleSheetAt(text.GetLength() - 1));
    const PWElement* last = scrap.GetElementList().FindElementByStyleSheetID(lastSheet);
    return last && last->GetElementType() == ElementType::Dialogue;
}

/// A speech pasted into an empty paragraph replaces it, so it comes without the blanks and marks at its ends.
void PWSPText::PrepareScriptScrap(PWSPScrapText& scrap, int offset) const {
    if (ScrapMatchesEmptyParagraph(scrap, offset))
        TrimScrap(scrap);
}

PWRange PWSPText::PasteScriptScrap(const PWSPScrapText& original, const PWRange& target) {
    const PWTextUpdateBlocker blocker(*this);
    PWSPScrapText scrap = original;
    scrap.SetText(CopyParagraphs(*original.GetText(), original.GetText()->GetWholeRange()));
    PWStyledText& pasted = *scrap.GetText();
    const PWSmartCopyPasteState& state = scrap.GetSmartCopyPasteState();

    int offset = MakeRoomForPaste(target, false);
    PrepareScriptScrap(scrap, offset);
    const PWRange words = GetParagraphWords(*this, offset);

    const bool hasMark = pasted.GetParagraphRange(0).end < pasted.GetLength() || EndsWithMark(pasted);
    const auto isBlockAt = [&](int at) { return pasted.MakeEmbeddedRef(at).GetKind() == EmbedKind::DualDialogue; };
    const bool isWhole = state.startsAtParagraphStart && (state.endsAtParagraphEnd || EndsWithMark(pasted));
    const bool standsAlone = (isWhole && hasMark) || isBlockAt(0) || isBlockAt(pasted.GetLength() - 1);

    // Whole paragraphs that end in a mark go in front of a paragraph as they are.
    const bool goesBefore = EndsWithMark(pasted) && offset == words.start && !words.IsEmpty();
    if (standsAlone && !goesBefore) {
        offset = OpenParagraphAt(offset);
        if (EndsWithMark(pasted) && pasted.GetLength() > 1)
            RemoveLastUnit(pasted);
    } else if (!hasMark) {
        AdjustScrapSpacing(scrap, offset);
    }

    const PWElement& present = GetElement(offset);
    const PWRange inserted = InsertPastedText(pasted, offset);
    AdoptPastedParagraphs(scrap, inserted, present);
    AdoptPastedSideData(scrap, {inserted.start + scrap.WasSpaceAdded(), inserted.end});
    FinishPaste(inserted);
    return inserted;
}

/// A paragraph that is all pasted has the element that it came with; a piece takes that of the paragraph it joins.
void PWSPText::AdoptPastedParagraphs(const PWSPScrapText& scrap, const PWRange& inserted, const PWElement& present) {
    const PWStyledText& pasted = *scrap.GetText();
    const bool isOwn = scrap.GetUUID() == GetUUID();
    for (int at = 0; at <= pasted.GetLength(); at = GetParagraphWords(pasted, at).end + 1) {
        const int start = inserted.start + at;
        const PWRange words = GetParagraphWords(*this, start);
        const PWRange paragraph = GetParagraphRange(start);
        const bool cameWhole = at > 0 || scrap.GetSmartCopyPasteState().startsAtParagraphStart;
        const bool isPasted = cameWhole && words.start == start && words.end <= inserted.end;
        const PWElement* element =
            isPasted ? MapElement(scrap.GetElementList(), *GetElementList(), pasted, at) : &present;
        if (!element || (at == pasted.GetLength() && !isPasted))
            continue;

        if (isPasted && isOwn && element->GetStyleSheetID() == PWStyleSheetID(pasted.GetParagraphStyleSheetAt(at))) {
            if (paragraph.end > inserted.end || words.IsEmpty()) {
                CopyParagraphFormat(pasted, at, *this, start);
                PWMultiPageText::SetParagraphSpec(PWParagraphDesc::Identifier(PWUUIDTools::CreateUUID()),
                                                  PWRangeSpec(start));
            }
        } else if (isPasted || FindElement(start) != element) {
            PWMultiPageText::SetStyleSheetID(element->GetStyleSheetID(), paragraph);
        }
        ApplyElementLook(*this, {start, std::min(paragraph.end, inserted.end)}, *element);
    }
}

void PWSPText::AdoptPastedSideData(PWSPScrapText& scrap, const PWRange& pasted) {
    const bool isOwn = scrap.GetUUID() == GetUUID();
    const auto place = [&](int own) { return pasted.start + std::clamp(own, 0, pasted.GetLength()); };
    ChangeOmittedScenes(*this, pasted,
                        [&](const PWEmbeddedOmittedScene& scene) { AdoptOmittedScene(scene, scrap, *this); });
    scrap.AdoptAlternates(GetAltManager());
    for (const PWSPParagraphRun& run : scrap.GetParagraphRuns()) {
        const int start = place(run.GetRange().start);
        if (const PWRange words = GetParagraphWords(*this, start); words.start == start && words.end <= pasted.end)
            GetParagraphRuns().CreateRun(PWTextPosition(start)).CopyDataFrom(run);
    }
    for (const PWDeletionRun& run : scrap.GetDeletions()) {
        if (GetRevisionMgr().FindRevision(run.id))
            GetDeletionMgr()->Add(run.id, place(run.position));
    }

    ForEachEmbeddedRef(WalkDirection::Forward, pasted, [&](const PWEmbeddedRef&, int offset) {
        ChangeDualDialogue(offset, [&](PWEmbeddedDualDialogue& block) {
            block.ForEachColumn([&](PWSPScrapText& column, PWStyledText& text, DualColumn) {
                column.AdoptAlternates(GetAltManager());
                if (GetRevisionMgr().IsRevisionMode())
                    text.SetFontSpec(PWFontDesc::CustomStyle(GetRevisionMgr().GetActiveRevision().GetId()), DOCUMENT,
                                     false);
                if (!isOwn)
                    TranslateElements(text, scrap.GetElementList(), *this);
                return PWVisitorStatus::Continue;
            });
        });
    });
    GetScriptNoteMgr()->PasteNotes(scrap.GetNoteItems(), pasted);
    scrap.GetTags().RemapPastedTags(pasted, *this);
}

void PWSPText::BeginScriptPaste() {
    const PWRange selection = GetSelectionOffsets();
    mPasteContext = PasteContext{selection, GetParagraphRange(selection.start), GetElementType(selection.start)};
}
