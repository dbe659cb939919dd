#include "textengine/layout/ParagraphMeasures.h"

#include "textengine/TextRecord.h"
#include "textengine/layout/LineBuilder.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Records.h"
#include "textengine/model/StyleWalker.h"

#include <algorithm>
#include <numeric>
#include <unicode/ubidi.h>

namespace textengine {
namespace {

constexpr char16_t kFirstRightToLeftCharacter = 0x590;

/// The embedding level of each unit; nothing for a paragraph that runs from left to right throughout.
std::vector<UBiDiLevel> FindLevels(std::u16string_view characters, bool rightToLeft) {
    const auto mayTurn = [](char16_t unit) { return unit >= kFirstRightToLeftCharacter; };
    if (characters.empty() || (!rightToLeft && std::ranges::none_of(characters, mayTurn))) {
        return {};
    }
    const icu::LocalUBiDiPointer bidi(ubidi_open());
    UErrorCode status = U_ZERO_ERROR;
    ubidi_setPara(bidi.getAlias(), characters.data(), static_cast<int>(characters.size()),
                  rightToLeft ? UBIDI_RTL : UBIDI_LTR, nullptr, &status);
    const UBiDiLevel* levels = ubidi_getLevels(bidi.getAlias(), &status);
    return U_SUCCESS(status) ? std::vector(levels, levels + characters.size()) : std::vector<UBiDiLevel>{};
}

ParagraphMeasures::Height HeightOf(const StyleRecord& style, const ParRecord& paragraph) {
    const int extraBottom = LimitLength(style.extraBottom);
    return {.ascent = LimitLength(style.extraTop) + style.ascent,
            .descent = std::max(style.descent + std::min(extraBottom, 0), 0),
            .leading = LimitLength(paragraph.extraLeading) + style.leading + std::max(extraBottom, 0)};
}

int GetParDirection(const TextRecord& text, const ParRecord& paragraph) {
    return paragraph.direction != 0 ? paragraph.direction : text.defaultDirection;
}

} // namespace

ParagraphMeasures::ParagraphMeasures(TextRecord& text, Offset offset)
    : mRange(ParagraphAround(text, offset)), mCharacters(CopyText(text, mRange)), mAdvances(mCharacters.size()),
      mEndsWithBreak(!mRange.IsEmpty() && IsParagraphStart(text, mRange.end)) {
    StyleWalkerRecord walker(text, mRange.begin);
    const std::vector<UBiDiLevel> levels = FindLevels(mCharacters, GetParDirection(text, walker.Paragraph()) < 0);
    Offset end = mRange.begin;
    do {
        WalkerSetOffset(walker, end);
        const Offset begin = end;
        end = std::min(std::max(walker.NextBoundary(), begin + 1), mRange.end);
        UBiDiLevel level = 0;
        if (!levels.empty()) {
            const auto first = levels.begin() + (begin - mRange.begin);
            level = *first;
            const auto turn = std::find_if(first, first + (end - begin), [&](auto other) { return other != level; });
            end = begin + static_cast<Offset>(turn - first);
        }
        AddPiece(text, walker, end, level);
    } while (end < mRange.end);
}

void ParagraphMeasures::AddPiece(TextRecord& text, const StyleWalkerRecord& walker, Offset end, std::uint8_t level) {
    std::optional<StyleRecord> merged;
    if (walker.appliedSheet != 0) {
        merged = MergeStyleRecord(text, walker.Style(), walker.appliedSheet);
    }
    const StyleRecord& style = merged ? *merged : walker.Style();
    const OffsetRange range{walker.offset, end};
    const bool hidden = !range.IsEmpty() && TakesNoRoom(text, walker.Style());
    if (!hidden && !range.IsEmpty()) {
        const Offset first = range.begin - mRange.begin;
        style.procs.measure(text, style, GetFontRecord(text, style.fontIndex),
                            std::u16string_view(mCharacters).substr(first, range.Length()),
                            std::span(mAdvances).subspan(first, range.Length()));
    }
    mPieces.push_back({.range = range,
                       .height = HeightOf(style, walker.Paragraph()),
                       .hidden = hidden,
                       .plain = style.extraUnits == 0 && !style.flags.Has(StyleFlag::NotText | StyleFlag::Invisible),
                       .level = style.flags.Has(StyleFlag::RightToLeft) ? std::uint8_t{UBIDI_RTL} : level});
}

double ParagraphMeasures::Width(OffsetRange range) const {
    const auto first = mAdvances.begin() + (range.begin - mRange.begin);
    return std::accumulate(first, first + range.Length(), 0.0);
}

void ParagraphMeasures::Shift(Offset delta) {
    mRange = {mRange.begin + delta, mRange.end + delta};
    for (Piece& piece : mPieces) {
        piece.range = {piece.range.begin + delta, piece.range.end + delta};
    }
}

const ParagraphMeasures::Piece& ParagraphMeasures::PieceAt(Offset offset) const {
    const auto endsBefore = [&](const Piece& piece) { return piece.range.end <= offset; };
    return *std::partition_point(mPieces.begin(), mPieces.end() - 1, endsBefore);
}

} // namespace textengine
