#include "textengine/edit/Insert.h"

#include <algorithm>
#include <utility>

#include "textengine/TextRecord.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/HotRanges.h"
#include "textengine/file/Encoding.h"
#include "textengine/format/FormatChange.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Records.h"
#include "textengine/selection/Keys.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

bool HookBuffers(TextRecord& text, std::u16string_view characters) {
    return text.hooks.typingBuffer && text.hooks.typingBuffer(text, characters);
}

bool InsertData(TextRecord& text, std::u16string_view characters, Offset offset, DrawMode draw) {
    const bool flushed = FlushTyping(text);
    ++text.changeCount;
    if (offset == kAtSelection && text.selection.pairCount > 0) {
        DeleteSelection(text);
    }
    InsertIntoBlock(text, characters, NormalizeOffset(text, offset));
    Redraw(text, draw);
    return flushed || draw != DrawMode::None;
}

/// The characters that end a series of buffered ones are buffered too, and then flushed with it.
bool BufferKeys(TextRecord& text, std::u16string_view characters, InsertMode mode, DrawMode draw) {
    const bool wasPending = !text.typingBuffer.empty();
    text.typingBuffer += characters;
    if (!wasPending) {
        text.typingDrawMode = draw;
    }
    return wasPending && mode == InsertMode::Keys && !HookBuffers(text, characters) && FlushTyping(text);
}

bool ShouldBuffer(TextRecord& text, std::u16string_view characters, InsertMode mode) {
    if (mode == InsertMode::ImmediateKeys || ContainsControlKey(characters) || characters.front() == u'\0') {
        return false;
    }
    return mode == InsertMode::BufferedKeys || !text.typingBuffer.empty() || HookBuffers(text, characters);
}

} // namespace

bool InsertText(TextRecord& text, std::u16string_view characters, Offset offset, InsertMode mode, bool extend,
                DrawMode draw) {
    if (characters.empty()) {
        return false;
    }
    if (mode == InsertMode::Data) {
        return InsertData(text, characters, offset, draw);
    }
    if (text.attributes2.Has(TextAttribute2::Dragging)) {
        return false;
    }
    if (draw != DrawMode::None && !extend && offset == kAtSelection && ShouldBuffer(text, characters, mode)) {
        return BufferKeys(text, characters, mode, draw);
    }
    const bool flushed = FlushTyping(text);
    if (offset != kAtSelection && offset != GetSelectionStart(text)) {
        SetCaretOffset(text, offset);
        RefreshInsertionStyle(text);
    } else if (offset != kAtSelection) {
        SetCaretOffset(text, offset);
    }
    if (characters.front() == u'\0') {
        // Keys that start with a null character insert nothing: they only have the lines there laid out again.
        const Offset caret = GetSelectionStart(text);
        InvalidateTextRange(text, caret, std::min(caret + static_cast<Offset>(characters.size()), text.size));
        Redraw(text, draw);
    } else {
        InsertKeys(text, characters, extend ? Modifiers(Modifier::Extend) : Modifiers(), draw);
    }
    return flushed || draw != DrawMode::None;
}

bool InsertConvertedText(TextRecord& text, ByteSpan bytes, Offset offset, InsertMode mode, DrawMode draw) {
    std::u16string units = BytesToUnicode(bytes, GetTextPlatform(text));
    NormalizeUnicodeBuffer(units);
    return InsertText(text, units, offset, mode, false, draw);
}

Offset GetSelectionStart(const TextRecord& text) {
    return text.selection.points.front().offset;
}

bool FlushTyping(TextRecord& text) {
    if (text.typingBuffer.empty()) {
        return false;
    }
    const std::u16string characters = std::exchange(text.typingBuffer, {});
    InsertKeys(text, characters, {}, std::exchange(text.typingDrawMode, DrawMode::None));
    return true;
}

void InsertIntoBlock(TextRecord& text, std::u16string_view characters, Offset offset) {
    const RecordIndex inherited = LocateStyleRun(text, offset - 1).record;
    const bool atCaret = offset == GetSelectionStart(text);
    RecordIndex style = atCaret ? text.insertionStyle : inherited;
    if (GetStyleRecord(text, style).embed) {
        style = FilterStyle(text, style, offset); // text next to an object is no part of it
    }
    InsertStyled(text, characters, offset, style);
    if (atCaret && style != inherited && !characters.empty()) {
        RefreshInsertionStyle(text);
    }
}

namespace {

/// Inserts the characters into their block, and returns the block, for `FinishInsertion` once they are styled.
int InsertIntoStorage(TextRecord& text, std::u16string_view characters, Offset offset) {
    if (offset < 0 || offset > text.size || std::ssize(characters) > kMaxTextSize - text.size) {
        Fail(ErrorCode::OutOfRange);
    }
    text.openFormatUndo.reset();
    const int block = FindTextBlock(text, offset);
    EditBlockText(text, block).insert(offset - text.blocks.OffsetAt(block), characters);
    text.blocks.ShiftFrom(block + 1, static_cast<Offset>(characters.size()));
    text.size += static_cast<Offset>(characters.size());
    ShiftRunsForInsertion(text, offset, static_cast<Offset>(characters.size()));
    return block;
}

void FinishInsertion(TextRecord& text, int block, OffsetRange inserted, bool restyled) {
    RebalanceBlock(text, block);
    ShiftOffsets(text, inserted.begin, inserted.Length());
    if (restyled && text.hooks.formatsChanged) {
        text.hooks.formatsChanged(text, inserted);
    }
}

} // namespace

void InsertStyled(TextRecord& text, std::u16string_view characters, Offset offset, RecordIndex style) {
    if (characters.empty()) {
        return;
    }
    const int block = InsertIntoStorage(text, characters, offset);
    const OffsetRange inserted{offset, offset + static_cast<Offset>(characters.size())};
    FinishInsertion(text, block, inserted, SetRunRange(text, RunKind::Style, inserted, style));
}

void AppendStyled(TextRecord& text, std::u16string_view characters, std::span<const StyledLength> styles) {
    if (characters.empty()) {
        return;
    }
    const Offset offset = text.size;
    const int block = InsertIntoStorage(text, characters, offset);
    bool restyled = false;
    Offset from = offset;
    for (const StyledLength& stretch : styles) {
        restyled |= SetRunRange(text, RunKind::Style, {from, from + stretch.length}, stretch.style);
        from += stretch.length;
    }
    FinishInsertion(text, block, {offset, text.size}, restyled);
}

void AppendRun(TextRecord& text, std::u16string_view characters, const StyleRecord& style, const FontRecord* font) {
    StyleRecord appended = style;
    if (font) {
        appended.fontIndex = FindOrAddFont(text, *font);
    }
    InsertStyled(text, characters, text.size, FindOrAddStyle(text, std::move(appended)));
}

void SetLastParagraphFormat(TextRecord& text, const ParRecord& paragraph) {
    SetLastParagraphRecord(text, FindOrAddParagraph(text, paragraph));
}

void SetLastParagraphRecord(TextRecord& text, RecordIndex paragraph) {
    const OffsetRange last = ParagraphAround(text, text.size);
    if (SetRunRange(text, RunKind::Paragraph, last, paragraph)) {
        FinishFormatChange(text, last, DrawMode::None);
    }
}

void ShiftOffsets(TextRecord& text, Offset offset, Offset delta) {
    if (delta < 0) {
        RemoveMarkers(text, offset, -delta);
    }
    text.offsetMarks.ShiftFrom(text.offsetMarks.LowerBound(offset), delta);
    text.selection.ShiftOffsets(offset, delta);
    text.copiedRanges.clear(); // an edited copy is one piece
    CheckTrailingParBreak(text);
    MarkLinesChanged(text, offset, delta);
    ShiftHotRanges(text, offset, delta);
    if (text.hooks.offsetsChanged) {
        text.hooks.offsetsChanged(text, offset, delta);
    }
}

void CheckTrailingParBreak(TextRecord& text) {
    text.attributes.Set(TextAttribute::EndsWithParBreak, text.size > 0 && IsParagraphStart(text, text.size));
}

} // namespace textengine
