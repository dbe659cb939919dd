#pragma once

#include "script/elements/ElementType.h"

#include <algorithm>
#include <array>
#include <span>

/// A line, as the page rules see it. The default value is the lack of one.
struct PWBreakLine {
    int offset = -1;
    int paragraphStart = -1;
    /// What its element paginates as.
    ElementType type = ElementType::Invalid;

    [[nodiscard]] bool StartsParagraph() const { return offset >= 0 && offset == paragraphStart; }
    [[nodiscard]] bool IsSpeech() const { return type == ElementType::Dialogue || type == ElementType::Parenthetical; }
};

/// The ten lines around a page break: the page's last five, and the first five of the next.
class PWPageBreakWindow {
public:
    static constexpr int kSize = 10;
    static constexpr int kLastBefore = 4;
    static constexpr int kFirstAfter = 5;

    /// The break comes before the line with that index.
    PWPageBreakWindow(std::span<const PWBreakLine> lines, int firstAfter) {
        const int first = firstAfter - kFirstAfter;
        const int end = std::min(first + kSize, static_cast<int>(lines.size()));
        for (int index = std::max(first, 0); index < end; ++index)
            mLines.at(index - first) = lines[index];
    }

    /// No line, for an index outside the window.
    [[nodiscard]] PWBreakLine operator[](int index) const {
        return index >= 0 && index < kSize ? mLines[index] : PWBreakLine();
    }

private:
    std::array<PWBreakLine, kSize> mLines;
};
