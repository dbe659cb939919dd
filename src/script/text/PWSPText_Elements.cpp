#include "core/ranges/RangeSpecs.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/ScriptNotifications.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/revisions/PWRevisionModeSuspender.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPTextData.h"
#include "script/text/ParagraphFormats.h"
#include "script/text/ScriptTokens.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include "textengine/TextRecord.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Runs.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>
#include <stdexcept>

namespace {

constexpr char kAlternatesRefusal[] = "This Dialogue Element contains Alts and cannot be reformatted.";

const PWElement* FindElementIn(const PWElementList* elements, const PWStyledText& text, int offset) {
    return elements ? elements->FindElementByStyleSheetID(PWStyleSheetID(text.GetParagraphStyleSheetAt(offset))) : nullptr;
}

/// Walks the paragraphs of any text that uses the elements. The last one of the text is flagged.
template <typename Visitor>
PWVisitorStatus WalkElements(const PWElementList* elements, const PWStyledText& text, WalkDirection direction,
                             const PWRangeSpec& range, Visitor visit) {
    if (direction != WalkDirection::Forward && direction != WalkDirection::Backward)
        throw std::runtime_error("Unhandled direction.");
    return text.ForEachInRange(direction, range, [&](PWRange paragraph) {
        const PWElement* element = FindElementIn(elements, text, paragraph.start);
        paragraph.flag = paragraph.end == text.GetLength();
        return element ? visit(paragraph, *element) : PWVisitorStatus::Continue;
    });
}

} // namespace

const PWElement* PWSPText::FindElement(int offset) const {
    return FindElementIn(GetElementList(), *this, offset);
}

const PWElement* PWSPText::FindElement(const PWTextPosition& position) const {
    return FindElement(ResolvePosition(position));
}

const PWElement& PWSPText::GetElement(int offset) const {
    const PWElement* element = FindElement(offset);
    return element ? *element : PWElement::GetDefault();
}

const PWElement& PWSPText::GetElement(const PWTextPosition& position) const {
    return GetElement(ResolvePosition(position));
}

ElementType PWSPText::GetElementType(int offset) const {
    const PWElement* element = FindElement(offset);
    return element ? element->GetElementType() : ElementType::Invalid;
}

ElementType PWSPText::GetElementType(const PWTextPosition& position) const {
    return GetElementType(ResolvePosition(position));
}

const PWElement* PWSPText::GetReturnElement(const PWElement& element) const {
    const PWElementList* elements = GetElementList();
    if (!elements)
        return nullptr;
    if (element.GetElementType() == ElementType::General && IsDualDialogueAt(GetCaretParagraph().start))
        return elements->GetActionElement();
    return elements->FindElementByName(element.GetReturnKey());
}

bool PWSPText::ApplyElement(const PWElement& element, const PWRangeSpec& range, const PWApplyElementOptions& options) {
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return false;
    const PWRange paragraphs(GetParagraphRange(offsets.start).start, std::max(offsets.start, offsets.end - 1));
    // Alternates belong to dialogue. A paragraph whose dialogue element has been deleted keeps its alternates as an
    // Action paragraph, and may become dialogue again.
    const auto losesAlternates = [&](const PWSPParagraphRun& run) {
        const PWElement& current = GetElement(run.GetRange().start);
        return run.HasAlts() && current.GetElementClass() == ElementType::Dialogue &&
               current.GetStyleSheetID() != element.GetStyleSheetID();
    };
    if (std::ranges::any_of(GetParagraphRuns().CopyRuns(paragraphs), losesAlternates)) {
        PWDialogFactory::Message(std::string(kAlternatesRefusal));
        return false;
    }
    return ApplyElementToRange(element, offsets, options);
}

bool PWSPText::ApplyElementToRange(const PWElement& element, const PWRangeSpec& range,
                                   const PWApplyElementOptions& options) {
    const PWRange offsets = GetRangeOffsets(range);
    const PWScriptToken token(*this, tokens::kApplyElement, element, offsets, options.noSideEffects);
    if (!token.IsAccepted() || !IsScriptsOwnText() || offsets.IsNull())
        return false;

    // A block of dual dialogue keeps its own format. From the end, since parentheses come and go.
    const PWScopedHandler keepOpen = KeepDualDialogueOpen();
    PWRange rest(GetParagraphRange(offsets.start).start, offsets.end);
    if (IsDualDialogueAt(rest.start) && rest.end <= GetParagraphRange(rest.start).end)
        return false;
    bool passedBlock = false;
    ForEachEmbeddedRef(WalkDirection::Backward, rest, [&](const PWEmbeddedRef& object, int offset) {
        if (object.GetKind() != EmbedKind::DualDialogue)
            return;
        const PWRange block = GetParagraphRange(offset);
        if (block.end < rest.end)
            mScript->ApplyElementToRange(&element, PWRangeSpec(block.end, rest.end), options);
        rest.end = block.start;
        passedBlock = true;
    });
    if (!passedBlock || offsets.start < rest.end)
        mScript->ApplyElementToRange(&element, PWRangeSpec(offsets.start, rest.end), options);
    HandleScrollRequest(TextUpdate::TextAtSelection);
    return true;
}

bool PWSPText::ApplyElementType(ElementType type, const PWRangeSpec& range, const PWApplyElementOptions& options) {
    const PWElement* element = mScript ? GetElementList()->FindElementByType(type) : nullptr;
    return element && ApplyElement(*element, range, options);
}

bool PWSPText::ApplyElementFont(const PWRangeSpec& range, bool recordUndo) {
    const PWElement* element = FindElement(GetRangeOffsets(range).start);
    if (!element)
        return false;
    // Only the look: revisions, tags and tracked changes stay.
    const PWFontSpec& font = element->GetFontSpec();
    PWFontDesc look = PWFontDesc::StyleExactly(font.GetStyle());
    look.SetName(font.GetName());
    look.SetSize(font.GetSize());
    look.SetTextColor(font.GetTextColor());
    look.SetBackColor(font.GetBackColor());
    return SetFontSpec(look, range, recordUndo);
}

void PWSPText::ReplaceElementDefinitions(PWElementList& elements, bool replaceFonts) {
    if (!IsScriptsOwnText())
        return;
    const PWTextUpdateBlocker blocker(*this);
    PWElementList& current = mScript->GetElementList();
    PWScopedHandler unfolded;
    if (replaceFonts || &elements != &current)
        unfolded = PWScopedHandler([this] { ExpandAllDualDialogue(); }, [this] { CollapseAllDualDialogue(); });
    const PWUndoSuspender unrecorded(GetUndoMgr());
    const PWRevisionModeSuspender unmarked(*this);

    bool lostAny = false;
    for (const PWElement& element : current) {
        if (elements.FindElementByStyleSheetID(element.GetStyleSheetID()))
            continue;
        lostAny = true;
        RenameMacroElement(element.GetName(), {});
        if (const PWElement* action = current.GetActionElement())
            ReplaceElementInText(element, *action);
    }
    // The steps recorded so far would bring back paragraphs of a lost element in its look, an element the list no
    // longer has: the history cannot reach past this.
    if (PWUndoMgr* history = lostAny ? GetUndoMgr() : nullptr)
        history->Clear();
    for (PWElement& element : elements) {
        if (!current.FindElementByStyleSheetID(element.GetStyleSheetID()))
            element.GetParagraphSpec().SetStyleSheetID({});
    }
    current = elements;
    mScript->ApplyElementDefinitions(replaceFonts);
    unfolded.Reset();
    mScript->Post(notifications::kElementsChanged);
}

void PWSPText::ReapplyElementDefinitions() {
    if (mScript)
        ReplaceElementDefinitions(mScript->GetElementList(), false);
}

void PWSPText::ReplaceElementInText(const PWElement& from, const PWElement& to) {
    // The text keeps its length, which the offsets in the undo history depend on.
    VisitElements(WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWRange& paragraph, ElementType, const PWElement& element) {
        if (element.GetStyleSheetID() == from.GetStyleSheetID())
            ApplyElementToRange(to, PWRangeSpec(paragraph.start), {.noSideEffects = true});
        return PWVisitorStatus::Continue;
    });
    if (GetElement(GetLength()).GetStyleSheetID() == from.GetStyleSheetID())
        ApplyElementToRange(to, PWRangeSpec(GetLength()), {.noSideEffects = true});
}

void PWSPText::RenameMacroElement(const std::string& from, const std::string& to) {
    for (PWMacroObject& macro : mScriptData->macros) {
        if (macro.GetElement() == from)
            macro.SetElement(to);
        if (macro.GetTransition() == from)
            macro.SetTransition(to);
    }
}

void PWSPText::ConvertCastListElement() {
    if (mScript)
        PWSceneCharacterUtils(*mScript).NormaliseCastListElement(mScriptData->usesCastList, mScriptData->castListElementName);
}

void PWSPText::VisitElements(WalkDirection direction, const PWRangeSpec& range, const ElementVisitor& visitor) const {
    WalkElements(GetElementList(), *this, direction, range, [&](const PWRange& paragraph, const PWElement& element) {
        return visitor(paragraph, element.GetElementClass(), element);
    });
}

void PWSPText::VisitParagraphs(WalkDirection direction, const PWRangeSpec& range, const ElementVisitor& visitor) const {
    VisitElements(direction, range, visitor);
}

void PWSPText::VisitParagraphsOfElements(const std::function<bool(const PWElement&)>& wanted,
                                         const std::function<void(const PWRange&, int)>& visitor) const {
    const PWElementList* elements = GetElementList();
    if (!elements)
        return;
    textengine::TextRecord& text = EngineRef();
    const textengine::RunList& runs = text.parRuns;
    const int count = runs.Count();
    // What each paragraph's style sheet is to the walk: no element's, another's, or a wanted one's. Paragraphs
    // mostly have formats of their own, but the sheets are few, and are looked up once each.
    enum Kind : signed char { kNoElement, kOther, kWanted };
    struct SheetKind {
        int sheet;
        Kind kind;
    };
    std::vector<SheetKind> sheets;
    const auto kindOf = [&](textengine::RecordIndex record) {
        const int sheet = std::abs(textengine::GetParRecord(text, record).sheetId);
        const auto known = std::ranges::find(sheets, sheet, &SheetKind::sheet);
        if (known != sheets.end())
            return known->kind;
        const PWElement* element = elements->FindElementByStyleSheetID(PWStyleSheetID(sheet));
        const Kind kind = !element ? kNoElement : wanted(*element) ? kWanted : kOther;
        sheets.push_back({sheet, kind});
        return kind;
    };
    int lastWanted = -1;
    for (int run = 0; run < count; ++run)
        if (kindOf(runs.ValueAt(run)) == kWanted)
            lastWanted = run;
    if (lastWanted < 0)
        return;
    const int length = GetLength();
    // As `ForEachInRange` walks: the empty paragraph after a final break counts, and so does that of an empty text.
    const bool takesEnd = length == 0 || GetParagraphRange(length).start == length;
    // Each run starts a paragraph, and its paragraphs end by the next run.
    int number = 0;
    for (int run = 0; run <= lastWanted; ++run) {
        const Kind kind = kindOf(runs.ValueAt(run));
        if (kind == kNoElement)
            continue;
        const int begin = runs.OffsetAt(run);
        const bool lastRun = run + 1 == count;
        const int end = lastRun ? length : runs.OffsetAt(run + 1);
        if (kind == kWanted) {
            for (int offset = begin; offset < end || (lastRun && takesEnd && offset == length);) {
                PWRange paragraph = GetParagraphRange(offset);
                paragraph.flag = paragraph.end == length;
                visitor(paragraph, number++);
                offset = std::max(paragraph.end, offset + 1);
            }
            continue;
        }
        // Another element's run: its paragraphs are only counted, by the breaks that end them inside it.
        ++number;
        for (int offset = begin; offset + 1 < end;) {
            const int block = textengine::FindTextBlock(text, offset);
            const textengine::OffsetRange blockRange = textengine::GetBlockRange(text, block);
            const std::u16string_view units = textengine::GetBlockText(text, block);
            const int stop = std::min(blockRange.end, end - 1);
            for (std::size_t found = units.find(textengine::chars::kParagraphBreak, offset - blockRange.begin);
                 found != std::u16string_view::npos && blockRange.begin + static_cast<int>(found) < stop;
                 found = units.find(textengine::chars::kParagraphBreak, found + 1))
                number += textengine::IsParagraphStart(text, blockRange.begin + static_cast<int>(found) + 1) ? 1 : 0;
            offset = std::max(stop, offset + 1);
        }
    }
}

void PWSPText::VisitOutlineSections(const PWElement& element, const PWRangeSpec& range,
                                    const ElementVisitor& visitor) const {
    const int level = element.GetOutlineLevel();
    const auto endsSection = [&](const PWElement& other) {
        return level == OutlineLevel::Script ? other.GetOutlineLevel() > level || other == element
                                             : other.GetOutlineLevel() >= level;
    };
    std::optional<int> start;
    const auto report = [&](int end, bool isLast) {
        return visitor({*std::exchange(start, std::nullopt), end, isLast}, element.GetElementClass(), element);
    };
    WalkElements(GetElementList(), *this, WalkDirection::Forward, range, [&](const PWRange& paragraph, const PWElement& other) {
        if (start && endsSection(other) && report(paragraph.start, false) == PWVisitorStatus::Stop)
            return PWVisitorStatus::Stop;
        if (other.GetStyleSheetID() == element.GetStyleSheetID())
            start = paragraph.start;
        return start && paragraph.flag ? report(paragraph.end, true) : PWVisitorStatus::Continue;
    });
}

void PWSPText::VisitElementsWithDualDialogue(const PWRangeSpec& range, const DualDialogueVisitor& visitor, bool trim) {
    const auto shown = [&](const PWStyledText& text, const PWRange& paragraph) {
        return trim ? GetParagraphWords(text, paragraph.start) : paragraph;
    };
    WalkElements(GetElementList(), *this, WalkDirection::Forward, range, [&](const PWRange& paragraph, const PWElement& element) {
        const PWRange outer = shown(*this, paragraph);
        if (visitor({outer}, this, element.GetElementClass(), element) == PWVisitorStatus::Stop)
            return PWVisitorStatus::Stop;
        VisitEmbeddedColumns(MakeEmbeddedRef(paragraph.start), [&](PWStyledText& column, int) {
            WalkElements(GetElementList(), column, WalkDirection::Forward, PWDocumentRangeSpec(),
                         [&](const PWRange& inner, const PWElement& spoken) {
                             return visitor({outer, shown(column, inner)}, &column, spoken.GetElementClass(), spoken);
                         });
            return PWVisitorStatus::Continue;
        });
        return PWVisitorStatus::Continue;
    });
}

void PWSPText::VisitSpokenCues(const PWRange& paragraph, const std::function<void(const std::string& cue)>& visitor) {
    switch (GetElementType(paragraph.start)) {
    case ElementType::Character:
        visitor(GetText(PWRangeSpec(paragraph)));
        break;
    case ElementType::General:
        VisitElementsWithDualDialogue(
            PWRangeSpec(paragraph),
            [&](const std::vector<PWRange>& ranges, PWStyledText* column, ElementType type, const PWElement&) {
                // Only the cue that opens a column speaks there.
                if (ranges.size() > 1 && column && type == ElementType::Character && ranges[1].start == 0)
                    visitor(column->GetText(PWRangeSpec(ranges[1])));
                return PWVisitorStatus::Continue;
            });
        break;
    default:
        break;
    }
}
