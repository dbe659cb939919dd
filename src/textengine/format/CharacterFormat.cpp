#include "textengine/format/CharacterFormat.h"

#include <algorithm>
#include <optional>

#include "textengine/Text.h"
#include "textengine/TextRecord.h"
#include "textengine/format/FormatChange.h"
#include "textengine/format/RangeFormats.h"
#include "textengine/model/Records.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

/// The font that a change asks for: the text's first with the masked fields put in.
RecordIndex AddMaskedFont(TextRecord& text, const FontRecord& font, const FontMask& mask) {
    FontRecord wanted = GetFontRecord(text, 0);
    wanted.name.clear();
    CopyMaskedFields(wanted, font, mask);
    wanted.alternateName = font.alternateName;
    return FindOrAddFont(text, std::move(wanted));
}

/// From the first run of the range that is marked hidden with pictures to the end of the last, cut to the range.
std::optional<OffsetRange> FindMarkedStretch(const TextRecord& text, OffsetRange range) {
    if (!HasHiddenWithPictures(text)) {
        return std::nullopt;
    }
    std::optional<OffsetRange> marked;
    for (int index = text.styleRuns.Find(range.begin); index < text.styleRuns.Count(); ++index) {
        const OffsetRange run = text.styleRuns.RangeAt(index, text.size);
        if (run.begin >= range.end) {
            break;
        }
        if (GetStyleRecord(text, text.styleRuns.ValueAt(index)).flags.Has(StyleFlag::HiddenWithPictures)) {
            const Offset begin = marked ? marked->begin : std::max(run.begin, range.begin);
            marked = OffsetRange{begin, std::min(run.end, range.end)};
        }
    }
    return marked;
}

} // namespace

CharacterFormat GetCharacterFormat(TextRecord& text, RangeOrSelection range) {
    return CommonFormat<CharacterFormat>(GetRecordsInRanges(text, RunKind::Style, range),
                                         [&](RecordIndex index) -> auto& { return GetStyleRecord(text, index); });
}

StyleMask CompareCharacterFormat(TextRecord& text, RangeOrSelection range, const StyleRecord& style) {
    return FieldsAgreeing(GetRecordsInRanges(text, RunKind::Style, range), text.records->styles, style);
}

void SetCharacterFormat(TextRecord& text, RangeOrSelection range, const StyleRecord& style, const StyleMask& mask,
                        DrawMode draw) {
    ApplyStyleInfo(text, range, style, mask.Without({StyleField::FontIndex}), draw);
}

void ApplyStyleInfo(TextRecord& text, RangeOrSelection range, const StyleRecord& style, const StyleMask& mask,
                    DrawMode draw) {
    ChangeStyles(text, range, [&](StyleRecord& changed) { CopyMaskedFields(changed, style, mask); }, draw);
}

FontFormat GetFontInfo(TextRecord& text, RangeOrSelection range) {
    return CommonFormat<FontFormat>(GetRecordsInRanges(text, RunKind::Style, range), [&](RecordIndex index) {
        FontRecord font = GetFontRecord(text, GetStyleRecord(text, index).fontIndex);
        font.name = font.Face();
        return font;
    });
}

void SetFontInfo(TextRecord& text, RangeOrSelection range, const FontRecord& font, const FontMask& mask, DrawMode draw) {
    SetStyleAndFont(text, range, {}, {}, font, mask, draw);
}

void SetFontByName(TextRecord& text, std::u16string_view name, RangeOrSelection range, DrawMode draw) {
    SetFontInfo(text, range, {.name = std::u16string(name.substr(0, FontRecord::kMaxNameLength))}, FontMask::All(), draw);
}

void SetStyleAndFont(TextRecord& text, RangeOrSelection range, const StyleRecord& style, const StyleMask& styleMask,
                     const FontRecord& font, const FontMask& fontMask, DrawMode draw) {
    StyleRecord withFont = style;
    withFont.fontIndex = AddMaskedFont(text, font, fontMask);
    ApplyStyleInfo(text, range, withFont, StyleMask(styleMask).Set(StyleField::FontIndex, withFont.fontIndex != kNoRecord),
                   draw);
}

UniformValue<std::u16string> GetFaceName(TextRecord& text, RangeOrSelection range) {
    FontFormat format = GetFontInfo(text, range);
    return {std::move(format.record.name), format.mask.Has(FontField::Name)};
}

UniformValue<int> GetPointSize(TextRecord& text, RangeOrSelection range) {
    const CharacterFormat format = GetCharacterFormat(text, range);
    const std::int32_t size = format.record.pointSize != 0 ? format.record.pointSize : StyleRecord::kDefaultPointSize;
    return {size / kFixedOne, format.mask.Has(StyleField::PointSize)};
}

void SetPointSize(TextRecord& text, RangeOrSelection range, int points, DrawMode draw) {
    StyleRecord sized;
    sized.pointSize = points * kFixedOne;
    ApplyStyleInfo(text, range, sized, {StyleField::PointSize}, draw);
}

RecordIndex FindFontIn(const TextRecord& text, const TextRecord& other, RecordIndex font) {
    const auto& fonts = other.records->fonts;
    const auto found = std::ranges::find_if(
        fonts, [&](const FontRecord& candidate) { return FontNamesEqual(candidate, GetFontRecord(text, font)); });
    return found == fonts.end() ? kNoRecord : static_cast<RecordIndex>(found - fonts.begin());
}

RecordIndex CopyFontFrom(const TextRecord& other, TextRecord& text, RecordIndex font) {
    return FindOrAddFont(text, GetFontRecord(other, font));
}

RunStyleFlags GetStyleFlagsAt(const TextRecord& text, Offset offset) {
    const StyleRun run = LocateStyleRun(text, NormalizeOffset(text, offset));
    return {GetStyleRecord(text, run.record).flags, run.range};
}

void ChangeStyleFlags(TextRecord& text, RangeOrSelection range, StyleFlags keep, StyleFlags add, DrawMode draw) {
    ChangeStyles(text, range, [&](StyleRecord& style) { style.flags = (style.flags & keep) | add; }, draw);
}

void SetHiddenWithPictures(TextRecord& text, OffsetRange range, bool hidden, DrawMode draw) {
    if (!hidden) {
        // Only the stretch that holds marks changes, so that the rest of the text is not laid out or checked again.
        const std::optional<OffsetRange> marked = FindMarkedStretch(text, range);
        if (!marked) {
            return;
        }
        range = *marked;
    }
    ChangeStyles(
        text, range, [&](StyleRecord& style) { style.flags.Set(StyleFlag::HiddenWithPictures, hidden); }, draw);
    if (hidden && text.attributes.Has(TextAttribute::HidePictures)) {
        MoveSelectionOutOfHiddenText(text);
    }
}

bool HasHiddenWithPictures(const TextRecord& text) {
    const RecordPool<StyleRecord>& styles = text.records->styles;
    return std::ranges::any_of(
        styles.Indexes(), [&](RecordIndex index) { return styles[index].flags.Has(StyleFlag::HiddenWithPictures); });
}

std::optional<OffsetRange> FindStyleMatch(const TextRecord& text, Offset from, const StyleRecord& pattern,
                                          const StyleMask& mask) {
    std::optional<OffsetRange> match;
    for (int index = text.styleRuns.Find(from); index < text.styleRuns.Count(); ++index) {
        if (MatchRecord(GetStyleRecord(text, text.styleRuns.ValueAt(index)), pattern, mask)) {
            const OffsetRange run = text.styleRuns.RangeAt(index, text.size);
            match = {match.value_or(run).begin, run.end};
        } else if (match) {
            break;
        }
    }
    return match;
}

void ReplaceMatchingStyleProcs(TextRecord& text, const StyleProcs& procs, const StyleRecord& pattern,
                               const StyleMask& mask, bool invalidate, DrawMode draw) {
    ChangeMatchingRecords(text, pattern, mask, [&](StyleRecord& style) { style.procs = procs; }, invalidate, draw);
}

} // namespace textengine
