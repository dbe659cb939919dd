#include "platform/graphics/PWLabelLayout.h"

#include "platform/graphics/PWFont.h"

#include <algorithm>
#include <numeric>
#include <unicode/uchar.h>
#include <utility>

namespace PWLabelLayout {

namespace {

constexpr std::u16string_view kEllipsis = u"...";

std::vector<double> Measure(const PWFont& font, std::u16string_view text) {
    std::vector<double> advances(text.size());
    font.GetAdvances(text, advances);
    return advances;
}

/// The lines of a text, whichever of CR, LF and CR LF ends them.
std::vector<std::u16string_view> SplitParagraphs(std::u16string_view text) {
    std::vector<std::u16string_view> paragraphs;
    while (!text.empty()) {
        paragraphs.push_back(text.substr(0, text.find_first_of(u"\r\n")));
        text.remove_prefix(paragraphs.back().size());
        text.remove_prefix(std::min<std::size_t>(text.size(), text.starts_with(u"\r\n") ? 2 : 1));
    }
    return paragraphs;
}

bool MayBreakBefore(std::u16string_view text, std::size_t index) {
    if (text[index] == u' ')
        return false;
    const auto kind = u_getIntPropertyValue(text[index], UCHAR_LINE_BREAK);
    return text[index - 1] == u' ' || kind == U_LB_IDEOGRAPHIC;
}

/// Where the line that starts at `start` ends, with the spaces that hang at its end.
std::size_t FindLineEnd(std::u16string_view text, std::span<const double> advances, std::size_t start, double width) {
    std::size_t lastBreak = start;
    double used = 0;
    for (std::size_t index = start; index < text.size(); ++index) {
        if (index > start && MayBreakBefore(text, index))
            lastBreak = index;
        used += advances[index];
        if (text[index] != u' ' && used > width + kWidthTolerance && lastBreak > start)
            return lastBreak;
    }
    return text.size();
}

void WrapParagraph(const PWFont& font, std::u16string_view text, double width, std::vector<Line>& lines) {
    const std::vector<double> advances = Measure(font, text);
    std::size_t start = 0;
    do {
        const std::size_t end = FindLineEnd(text, advances, start, width);
        const bool wrapped = end < text.size();
        std::u16string_view shown = text.substr(start, end - start);
        if (wrapped)
            shown = shown.substr(0, shown.find_last_not_of(u' ') + 1);
        const auto own = std::span(advances).subspan(start, shown.size());
        lines.push_back({std::u16string(shown), std::accumulate(own.begin(), own.end(), 0.0), wrapped});
        start = end;
    } while (start < text.size());
}

/// As much of the text's start as leaves room for the ending, and the ending. No cluster is split, since the units
/// after its first have no width.
std::u16string CutBefore(const PWFont& font, std::u16string_view text, std::u16string_view ending, double width) {
    const std::vector<double> advances = Measure(font, text);
    double room = width - font.GetWidth(ending) + kWidthTolerance;
    std::size_t kept = 0;
    while (kept < text.size() && advances[kept] <= room)
        room -= advances[kept++];
    return std::u16string(text.substr(0, kept)).append(ending);
}

bool Fits(const PWFont& font, std::u16string_view text, double width) {
    return text.empty() || font.GetWidth(text) <= width + kWidthTolerance;
}

} // namespace

std::vector<Line> CutLines(const PWFont& font, std::u16string_view text, double width) {
    std::vector<Line> lines;
    for (const std::u16string_view paragraph : SplitParagraphs(text)) {
        const std::u16string shown = CutEnd(font, paragraph, width);
        lines.push_back({shown, font.GetWidth(shown)});
    }
    return lines;
}

std::vector<Line> WrapLines(const PWFont& font, std::u16string_view text, double width) {
    std::vector<Line> lines;
    for (const std::u16string_view paragraph : SplitParagraphs(text))
        WrapParagraph(font, paragraph, width, lines);
    return lines;
}

std::u16string CutEnd(const PWFont& font, std::u16string_view text, double width) {
    return Fits(font, text, width) ? std::u16string(text) : CutBefore(font, text, kEllipsis, width);
}

std::u16string CutPath(const PWFont& font, std::u16string_view path, double width) {
    const std::size_t slash = path.rfind(u'/');
    if (slash == std::u16string_view::npos || Fits(font, path, width))
        return CutEnd(font, path, width);
    return CutBefore(font, path.substr(0, slash), std::u16string(kEllipsis).append(path.substr(slash)), width);
}

std::vector<double> Justify(const PWFont& font, const Line& line, double width) {
    const auto spaces = std::ranges::count(line.text, u' ');
    const double extra = spaces > 0 ? (width - line.width) / static_cast<double>(spaces) : 0;
    std::vector<double> positions = Measure(font, line.text);
    double x = 0;
    for (std::size_t index = 0; index < positions.size(); ++index) {
        const double advance = std::exchange(positions[index], x);
        x += advance + (line.text[index] == u' ' ? extra : 0);
    }
    return positions;
}

} // namespace PWLabelLayout
