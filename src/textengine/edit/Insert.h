#pragma once

#include <span>
#include <string_view>

#include "textengine/Types.h"
#include "textengine/memory/MemRef.h"

namespace textengine {

enum class InsertMode : std::int16_t {
    Keys = 0,         ///< typed; buffered if the text's typing-buffer hook says so
    BufferedKeys = 1, ///< typed; buffered unless a control key is among them
    Data = 2,         ///< inserted as they are
    ImmediateKeys = 3,
};

/// Inserts at the offset, or in place of the selection. In the key modes, backspace, forward delete and the arrow
/// characters act as keys, and `extend` is the shift key; keys that start with a null character insert nothing, but
/// have the lines at the offset laid out again. True when something was drawn or flushed.
bool InsertText(TextRecord& text, std::u16string_view characters, Offset offset = kAtSelection,
                InsertMode mode = InsertMode::Data, bool extend = false, DrawMode draw = DrawMode::None);

/// The same for 8-bit text, in the code page of the text's format word.
bool InsertConvertedText(TextRecord& text, ByteSpan bytes, Offset offset, InsertMode mode, DrawMode draw);

/// Where typing goes: the caret, or the first point of the selection.
[[nodiscard]] Offset GetSelectionStart(const TextRecord& text);

/// Inserts the characters that wait in the typing buffer. Every edit does this first.
bool FlushTyping(TextRecord& text);

/// The step behind every insertion: no keys, no drawing, and a selected range stays.
/// Characters inserted at the caret get the insertion style; others the style before them.
void InsertIntoBlock(TextRecord& text, std::u16string_view characters, Offset offset);
/// The same in a given style, which must be in use or fresh from `FindOrAddStyle`.
void InsertStyled(TextRecord& text, std::u16string_view characters, Offset offset, RecordIndex style);

/// A stretch of characters that an append gives one style.
struct StyledLength {
    Offset length = 0;
    RecordIndex style = kNoRecord;
};
/// Appends characters in a series of styles, each in use or fresh from `FindOrAddStyle`, in one insertion: the text
/// ends as `InsertStyled` at its end for each stretch in turn would leave it. The lengths add up to the characters'.
void AppendStyled(TextRecord& text, std::u16string_view characters, std::span<const StyledLength> styles);

/// Fills a text from a document, in time proportional to the length and without laying out.
/// The font, if given, replaces the style's.
void AppendRun(TextRecord& text, std::u16string_view characters, const StyleRecord& style, const FontRecord* font);
/// Gives the format to the last paragraph, which is the empty one if the text ends with a break.
void SetLastParagraphFormat(TextRecord& text, const ParRecord& paragraph);
/// The same with a record in use or fresh from `FindOrAddParagraph` or `AddUniqueParagraph`.
void SetLastParagraphRecord(TextRecord& text, RecordIndex paragraph);

/// Tells everything that holds offsets of characters that came (`delta` > 0) or went at the offset, once blocks and
/// runs are in order: the marks, the selection, the hot ranges, the layout, and last the offsets-changed hook.
void ShiftOffsets(TextRecord& text, Offset offset, Offset delta);
/// Brings the attribute `EndsWithParBreak` up to date.
void CheckTrailingParBreak(TextRecord& text);

} // namespace textengine
