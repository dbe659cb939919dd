#include "textengine/format/ParagraphFormat.h"

#include <algorithm>

#include "textengine/TextRecord.h"
#include "textengine/format/FormatChange.h"
#include "textengine/format/RangeFormats.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"

namespace textengine {
namespace {

bool HasTabAt(const ParRecord& paragraph, std::int32_t position) {
    return std::ranges::find(paragraph.tabs, position, &TabStop::position) != paragraph.tabs.end();
}

} // namespace

ParagraphFormat GetParagraphFormat(TextRecord& text, RangeOrSelection range) {
    return CommonFormat<ParagraphFormat>(GetRecordsInRanges(text, RunKind::Paragraph, range),
                                         [&](RecordIndex index) -> auto& { return GetParRecord(text, index); });
}

ParMask CompareParagraphFormat(TextRecord& text, RangeOrSelection range, const ParRecord& paragraph) {
    return FieldsAgreeing(GetRecordsInRanges(text, RunKind::Paragraph, range), text.records->paragraphs, paragraph);
}

void SetParagraphFormat(TextRecord& text, RangeOrSelection range, const ParRecord& paragraph, const ParMask& mask,
                        DrawMode draw) {
    ChangeParagraphs(text, range, [&](ParRecord& changed) { CopyMaskedFields(changed, paragraph, mask); }, draw);
}

ParagraphIndents GetParagraphIndents(TextRecord& text, RangeOrSelection range) {
    const ParagraphFormat format = GetParagraphFormat(text, range);
    const auto ifCommon = [&](ParField field, std::int32_t value) {
        return format.mask.Has(field) ? std::optional(value) : std::nullopt;
    };
    return {ifCommon(ParField::LeftIndent, format.record.leftIndent),
            ifCommon(ParField::RightIndent, format.record.rightIndent),
            ifCommon(ParField::FirstIndent, format.record.firstIndent)};
}

void SetParagraphIndents(TextRecord& text, RangeOrSelection range, const ParagraphIndents& indents, DrawMode draw) {
    const auto change = [&](ParRecord& paragraph) {
        paragraph.leftIndent = indents.left.value_or(paragraph.leftIndent);
        paragraph.rightIndent = indents.right.value_or(paragraph.rightIndent);
        paragraph.firstIndent = indents.first.value_or(paragraph.firstIndent);
    };
    ChangeParagraphs(text, range, change, draw);
}

PageEdges GetPageEdgesAt(TextRecord& text, Offset offset) {
    const Rect area = GetAreaRect(text, GetLine(text, offset).area);
    return {area.left, area.right};
}

std::int32_t GetLineWidthAt(const TextRecord& text, Offset offset) {
    const ParRecord& paragraph = GetParRecordAt(text, offset);
    return text.pageArea.Bounds().Width() - paragraph.leftIndent - paragraph.rightIndent -
           std::min(paragraph.firstIndent, 0);
}

std::vector<RangeTabStop> GetTabStops(TextRecord& text, RangeOrSelection range) {
    const std::vector<RecordIndex> paragraphs = GetRecordsInRanges(text, RunKind::Paragraph, range);
    std::vector<RangeTabStop> stops;
    for (const RecordIndex index : paragraphs) {
        for (const TabStop& stop : GetParRecord(text, index).tabs) {
            const auto listed = [&](const RangeTabStop& known) { return known.stop.position == stop.position; };
            const auto hasIt = [&](RecordIndex other) { return HasTabAt(GetParRecord(text, other), stop.position); };
            if (std::ranges::none_of(stops, listed)) {
                stops.push_back({stop, std::ranges::all_of(paragraphs, hasIt)});
            }
        }
    }
    return stops;
}

void MergeTabStop(ParRecord& paragraph, const TabStop& stop) {
    const auto existing = std::ranges::find(paragraph.tabs, stop.position, &TabStop::position);
    if (existing == paragraph.tabs.end()) {
        if (stop.kind != TabKind::None && paragraph.tabs.size() < kMaxTabStops) {
            paragraph.tabs.push_back(stop);
        }
    } else if (stop.kind == TabKind::None) {
        paragraph.tabs.erase(existing);
    } else {
        *existing = stop;
    }
}

void SetTabStop(TextRecord& text, RangeOrSelection range, const TabStop& stop, DrawMode draw) {
    SetTabStops(text, range, {&stop, 1}, draw);
}

void SetTabStops(TextRecord& text, RangeOrSelection range, std::span<const TabStop> stops, DrawMode draw) {
    const auto change = [&](ParRecord& paragraph) {
        for (const TabStop& stop : stops) {
            MergeTabStop(paragraph, stop);
        }
    };
    ChangeParagraphs(text, range, change, draw);
}

void SetTabFlags(TextRecord& text, RangeOrSelection range, std::span<const std::uint32_t> flags, DrawMode draw) {
    const auto change = [&](ParRecord& paragraph) {
        for (std::size_t i = 0; i < std::min(flags.size(), paragraph.tabs.size()); ++i) {
            paragraph.tabs[i].flags |= flags[i] & ~TabStop::kKindBits;
        }
    };
    ChangeParagraphs(text, range, change, draw);
}

void ClearTabFlags(TextRecord& text, RangeOrSelection range, DrawMode draw) {
    const auto change = [](ParRecord& paragraph) {
        for (TabStop& stop : paragraph.tabs) {
            stop.flags = 0;
        }
    };
    ChangeParagraphs(text, range, change, draw);
}

void ReplaceMatchingStyles(TextRecord& text, const ParProcs& procs, const ParRecord& pattern, const ParMask& mask,
                           std::array<std::int32_t, 2> values, bool invalidate, DrawMode draw) {
    const auto change = [&](ParRecord& paragraph) {
        paragraph.procs = procs;
        paragraph.procValues = values;
    };
    ChangeMatchingRecords(text, pattern, mask, change, invalidate, draw);
}

} // namespace textengine
