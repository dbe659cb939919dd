#pragma once

#include <string>
#include <string_view>

#include "textengine/model/FontRecord.h"
#include "textengine/model/Runs.h"
#include "textengine/model/StyleRecord.h"

/// Reading and changing the character format of a range. At the caret, these work on the insertion style.
namespace textengine {

using CharacterFormat = RangeFormat<StyleRecord, StyleMask>;
using FontFormat = RangeFormat<FontRecord, FontMask>;

/// One value of a range's format, and whether every run of the range has it.
template <typename Value>
struct UniformValue {
    Value value{};
    bool uniform = false;

    bool operator==(const UniformValue&) const = default;
};

[[nodiscard]] CharacterFormat GetCharacterFormat(TextRecord& text, RangeOrSelection range = kSelection);
/// The fields in which some run of the range agrees with the style.
[[nodiscard]] StyleMask CompareCharacterFormat(TextRecord& text, RangeOrSelection range, const StyleRecord& style);
/// Applies the masked fields, except the font.
void SetCharacterFormat(TextRecord& text, RangeOrSelection range, const StyleRecord& style, const StyleMask& mask,
                        DrawMode draw);
/// Applies the masked fields, the font index too.
void ApplyStyleInfo(TextRecord& text, RangeOrSelection range, const StyleRecord& style, const StyleMask& mask,
                    DrawMode draw);

/// The record's name is the face in use, which may be the alternate name.
[[nodiscard]] FontFormat GetFontInfo(TextRecord& text, RangeOrSelection range = kSelection);
void SetFontInfo(TextRecord& text, RangeOrSelection range, const FontRecord& font, const FontMask& mask, DrawMode draw);
void SetFontByName(TextRecord& text, std::u16string_view name, RangeOrSelection range, DrawMode draw);
void SetStyleAndFont(TextRecord& text, RangeOrSelection range, const StyleRecord& style, const StyleMask& styleMask,
                     const FontRecord& font, const FontMask& fontMask, DrawMode draw);
/// The face in use, which may be the alternate name.
[[nodiscard]] UniformValue<std::u16string> GetFaceName(TextRecord& text, RangeOrSelection range = kSelection);
/// The size set in the style, in whole points, before any relative size.
[[nodiscard]] UniformValue<int> GetPointSize(TextRecord& text, RangeOrSelection range = kSelection);
/// Changes only the size.
void SetPointSize(TextRecord& text, RangeOrSelection range, int points, DrawMode draw);

/// The other text's index for one of this text's fonts, or `kNoRecord`.
[[nodiscard]] RecordIndex FindFontIn(const TextRecord& text, const TextRecord& other, RecordIndex font);
RecordIndex CopyFontFrom(const TextRecord& other, TextRecord& text, RecordIndex font);

/// The flags of the style run at the offset, or at the caret for `kAtSelection`, and the stretch that the run covers.
struct RunStyleFlags {
    StyleFlags flags;
    OffsetRange run;
};
[[nodiscard]] RunStyleFlags GetStyleFlagsAt(const TextRecord& text, Offset offset);
/// Keeps the flags in `keep`, then adds those in `add`.
void ChangeStyleFlags(TextRecord& text, RangeOrSelection range, StyleFlags keep, StyleFlags add, DrawMode draw);
/// Marks the range's characters `StyleFlag::HiddenWithPictures`, or takes the mark off; a selection in what then
/// takes no room moves out of it.
void SetHiddenWithPictures(TextRecord& text, OffsetRange range, bool hidden, DrawMode draw);
/// Whether any character of the text has the mark.
[[nodiscard]] bool HasHiddenWithPictures(const TextRecord& text);
/// The first stretch of runs, from the one at the offset on, whose masked fields equal the pattern's.
[[nodiscard]] std::optional<OffsetRange> FindStyleMatch(const TextRecord& text, Offset from, const StyleRecord& pattern,
                                                        const StyleMask& mask);
/// Gives the procedures to every style that matches the pattern.
void ReplaceMatchingStyleProcs(TextRecord& text, const StyleProcs& procs, const StyleRecord& pattern,
                               const StyleMask& mask, bool invalidate, DrawMode draw);

} // namespace textengine
