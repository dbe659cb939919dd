#include "core/ranges/RangeSpecs.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/elements/PWElementList.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/ScriptTokens.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/undo/PWUndoRecorder.h"
#include "textengine/TextRecord.h"
#include "textengine/format/StyleSheets.h"

#include <algorithm>

using namespace pw::textinterface::range;

namespace {

/// A style that comes from a paragraph of another element takes the look of this one's sheet.
bool FitToSheet(const textengine::TextRecord& text, textengine::StyleRecord& style, int sheetId) {
    using namespace textengine;
    const std::optional<StyleRecord> sheet = GetCharacterSheet(text, sheetId);
    if (!sheet || std::abs(style.sheetId) == sheetId)
        return false;
    StyleMask look = AttributeMask(PWStyleBits::All);
    look |= {StyleField::FontIndex, StyleField::PointSize, StyleField::TextColor, StyleField::BackColor,
             StyleField::Ascent,    StyleField::Descent,   StyleField::Leading};
    CopyMaskedFields(style, *sheet, look);
    style.sheetId = -sheetId;
    return true;
}

/// A range that starts right after a folded block leaves that its paragraph mark, or words would come to stand beside it.
PWRange SpareBlockMark(const PWSPText& text, const PWRange& range) {
    const bool takesMark = range.GetLength() > 1 && text.GetCharAt(range.start) == u'\r' && text.IsDualDialogueAt(range.start - 1);
    return takesMark && range.end < text.GetLength() ? PWRange(range.start + 1, range.end) : range;
}

} // namespace

void PWSPText::SetWideText(std::u16string_view text, const PWRangeSpec& range, bool keepFormat) {
    const PWRange offsets = SpareBlockMark(*this, GetRangeOffsets(range));
    const std::u16string characters(text);
    if (const PWScriptToken token(*this, tokens::kSetText, characters, offsets, keepFormat); token.IsAccepted())
        PWMultiPageText::SetWideText(text, offsets, keepFormat);
}

void PWSPText::TypeText(std::string_view text) {
    if (const PWScriptToken token(*this, tokens::kTypeText, text); token.IsAccepted())
        PWMultiPageText::TypeText(text);
}

int PWSPText::DeleteText(const PWRangeSpec& range, int writer) {
    const PWRange offsets = SpareBlockMark(*this, GetRangeOffsets(range));
    const PWScriptToken token(*this, tokens::kDeleteText, offsets);
    const PWScopedHandler keepOpen = KeepDualDialogueOpen();
    return token.IsAccepted() ? PWMultiPageText::DeleteText(offsets, writer) : 0;
}

bool PWSPText::SetFontSpec(const PWFontDesc& format, const PWRangeSpec& range, bool recordUndo) {
    const PWRange offsets = GetRangeOffsets(range);
    const PWScriptToken token(*this, tokens::kTheFontDesc, format, offsets, recordUndo);
    return token.IsAccepted() && PWMultiPageText::SetFontSpec(format, range, recordUndo);
}

void PWSPText::SetFontDesc(const PWFontDesc& format, const PWRangeSpec& range, bool recordUndo, bool markRevision) {
    const PWRange offsets = GetRangeOffsets(range);
    const PWScriptToken token(*this, tokens::kFontDesc, format, offsets, recordUndo);
    if (!token.IsAccepted())
        return;
    PWFontDesc marked = format;
    if (markRevision && GetRevisionMgr().IsRevisionMode())
        marked.SetCustomStyle(GetRevisionMgr().GetActiveRevision().GetId());
    PWMultiPageText::SetFontDesc(marked, offsets, recordUndo);
    ApplyFontDescToDualDialogue(marked, offsets, recordUndo);
}

void PWSPText::ApplyFontDescToDualDialogue(const PWFontDesc& format, const PWRangeSpec& range, bool recordUndo) {
    if (GetRangeOffsets(range).IsEmpty())
        return;
    const PWUndoSuspender unrecorded(recordUndo ? nullptr : GetUndoMgr());
    ForEachEmbeddedRef(WalkDirection::Forward, range, [&](const PWEmbeddedRef&, int offset) {
        ChangeDualDialogue(offset, [&](PWEmbeddedDualDialogue& block) {
            block.GetLeftText()->SetFontDesc(format, DOCUMENT, false);
            block.GetRightText()->SetFontDesc(format, DOCUMENT, false);
        });
    });
}

void PWSPText::SetParagraphSpec(const PWParagraphDesc& format, const PWRangeSpec& range) {
    const PWRange offsets = GetRangeOffsets(range);
    if (const PWScriptToken token(*this, tokens::kParagraphDesc, format, offsets); token.IsAccepted())
        PWMultiPageText::SetParagraphSpec(format, offsets);
}

void PWSPText::SetStyleSheetID(const PWStyleSheetID& id, const PWRangeSpec& range) {
    const PWRange offsets = GetRangeOffsets(range);
    if (const PWScriptToken token(*this, tokens::kSetStyleSheetID, id, offsets); token.IsAccepted())
        PWMultiPageText::SetStyleSheetID(id, offsets);
}

void PWSPText::SetParagraphColor(const PWColor& color, const PWRangeSpec& range) {
    std::vector<int> starts;
    VisitElements(WalkDirection::Forward, range, [&](const PWRange& paragraph, ElementType, const PWElement& element) {
        if (element.GetOutlineLevel() > OutlineLevel::Script)
            starts.push_back(paragraph.start);
        return PWVisitorStatus::Continue;
    });
    if (starts.empty())
        return;
    const PWUndoRecorder step(*this, undokinds::kElementColor);
    for (const int start : starts)
        GetParagraphRuns().CreateRun(PWTextPosition(start)).SetColor(color);
    Redraw();
    PostTextChanged();
}

void PWSPText::SmartExtendSelection() {
    PWRange selection = GetSelectionOffsets();
    const PWRange words = GetCaretParagraph();
    const bool isEnclosed = GetCharAt(words.start) == u'(' && GetCharacterBefore(words.end) == u')';
    if (GetElementType(words.start) != ElementType::Parenthetical || !isEnclosed || selection.IsEmpty() ||
        selection.end > words.end)
        return;
    const auto inside = [&](int offset) { return std::clamp(offset, words.start + 1, words.end - 1); };
    selection = {inside(selection.start), inside(selection.end)};
    // A parenthesis that is selected by itself is meant.
    if (!selection.IsEmpty())
        SetEngineSelection(selection, false);
}

void PWSPText::OnBeginEdit() {
    if (const PWRange spared = SpareBlockMark(*this, GetSelectionOffsets()); spared != GetSelectionOffsets())
        SetEngineSelection(spared, false);
    const int start = GetSelectionOffsets().start;
    mPendingStyle = start == GetParagraphRange(start).start ? PWStyleSheetID() : GetElement(start).GetStyleSheetID();
    SmartExtendSelection();
}

void PWSPText::OnEndEdit() {
    const PWStyleSheetID pending = std::exchange(mPendingStyle, {});
    if (!pending.IsEmpty() && GetElement(SELECTION_START).GetStyleSheetID() != pending)
        SetStyleSheetID(pending, PARAGRAPH);
}

bool PWSPText::FilterStyle(textengine::StyleRecord& style, int offset) {
    const PWElement* element = FindElement(offset);
    bool changed = element && FitToSheet(EngineRef(), style, std::abs(element->GetStyleSheetID().GetStyleID()));

    PWRevisionMgr& revisions = GetRevisionMgr();
    const auto revision = static_cast<std::int16_t>(revisions.IsRevisionMode() ? revisions.GetActiveRevision().GetId() : 0);
    changed |= std::exchange(style[textengine::StyleAttribute::CustomStyle], revision) != revision;
    return StampWriter(style) || changed;
}
