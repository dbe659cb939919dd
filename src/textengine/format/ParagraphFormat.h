#pragma once

#include <span>

#include "textengine/model/ParRecord.h"

/// Reading and changing the format of the paragraphs that a range touches.
namespace textengine {

using ParagraphFormat = RangeFormat<ParRecord, ParMask>;

[[nodiscard]] ParagraphFormat GetParagraphFormat(TextRecord& text, RangeOrSelection range = kSelection);
/// The fields in which some paragraph of the range agrees with the given one.
[[nodiscard]] ParMask CompareParagraphFormat(TextRecord& text, RangeOrSelection range, const ParRecord& paragraph);
void SetParagraphFormat(TextRecord& text, RangeOrSelection range, const ParRecord& paragraph, const ParMask& mask,
                        DrawMode draw);

/// A value is absent where the paragraphs differ, or is not to be changed.
struct ParagraphIndents {
    std::optional<std::int32_t> left{};
    std::optional<std::int32_t> right{};
    std::optional<std::int32_t> first{};
};
[[nodiscard]] ParagraphIndents GetParagraphIndents(TextRecord& text, RangeOrSelection range = kSelection);
void SetParagraphIndents(TextRecord& text, RangeOrSelection range, const ParagraphIndents& indents, DrawMode draw);
/// The left and right edges of the page rectangle that holds the offset, which the indents are measured within.
struct PageEdges {
    std::int32_t left = 0;
    std::int32_t right = 0;

    bool operator==(const PageEdges&) const = default;
};
[[nodiscard]] PageEdges GetPageEdgesAt(TextRecord& text, Offset offset);
/// The width between the paragraph's indents, a hanging first line included.
[[nodiscard]] std::int32_t GetLineWidthAt(const TextRecord& text, Offset offset);

struct RangeTabStop {
    TabStop stop;
    bool inEveryParagraph = false;
};
/// Every position at which some paragraph of the range has a stop.
[[nodiscard]] std::vector<RangeTabStop> GetTabStops(TextRecord& text, RangeOrSelection range = kSelection);
/// Adds a stop or replaces the one at its position; one of kind `None` removes it.
void MergeTabStop(ParRecord& paragraph, const TabStop& stop);
void SetTabStop(TextRecord& text, RangeOrSelection range, const TabStop& stop, DrawMode draw);
void SetTabStops(TextRecord& text, RangeOrSelection range, std::span<const TabStop> stops, DrawMode draw);
/// Adds the i-th flags to each paragraph's i-th stop.
void SetTabFlags(TextRecord& text, RangeOrSelection range, std::span<const std::uint32_t> flags, DrawMode draw);
void ClearTabFlags(TextRecord& text, RangeOrSelection range, DrawMode draw);

/// Gives the procedures and their values to every paragraph record that matches the pattern.
void ReplaceMatchingStyles(TextRecord& text, const ParProcs& procs, const ParRecord& pattern, const ParMask& mask,
                           std::array<std::int32_t, 2> values, bool invalidate, DrawMode draw);

} // namespace textengine
