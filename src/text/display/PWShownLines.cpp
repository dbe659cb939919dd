#include "text/display/PWShownLines.h"

#include "textengine/layout/Line.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

/// Within what a product of the scale counts as a whole number of pixels.
constexpr double kExact = 1e-6;

bool IsSameLineMoved(const PWShownLine& before, const PWShownLine& after, int delta) {
    return after.begin == before.begin + delta && after.end == before.end + delta && after.area == before.area &&
           after.bottom - after.top == before.bottom - before.top &&
           after.viewBottom - after.viewTop == before.viewBottom - before.viewTop &&
           after.viewLeft == before.viewLeft && after.viewRight == before.viewRight &&
           after.characters == before.characters && after.shape == before.shape;
}

/// The distance in pixels, when the line moved by whole pixels alike in the text's units and in the view.
std::optional<int> FindDistance(const PWShownLine& before, const PWShownLine& after, double scale) {
    const double exact = (after.top - before.top) * scale;
    const int distance = after.viewTop - before.viewTop;
    if (distance == 0 || std::abs(exact - distance) > kExact)
        return std::nullopt;
    return distance;
}

bool ReachesInto(const PWShownLine& line, int top, int bottom) {
    return line.viewTop < bottom && line.viewBottom > top;
}

bool StandsInPlace(const PWShownLine& before, const PWShownLine& after) {
    if (after.begin != before.begin || after.area != before.area || after.top != before.top ||
        after.bottom != before.bottom || after.viewTop != before.viewTop || after.viewBottom != before.viewBottom ||
        after.viewLeft != before.viewLeft || after.shape.size() < PWShownLine::kLineFields ||
        before.shape.size() < PWShownLine::kLineFields)
        return false;
    for (std::size_t field = 0; field < PWShownLine::kLineFields; ++field) {
        if (field != PWShownLine::kLineRight && after.shape[field] != before.shape[field])
            return false;
    }
    return true;
}

std::span<const double> Stretch(const PWShownLine& line, std::size_t index) {
    return std::span(line.shape).subspan(PWShownLine::kLineFields + index * PWShownLine::kStretchFields,
                                         PWShownLine::kStretchFields);
}

std::u16string_view StretchCharacters(const PWShownLine& line, std::span<const double> stretch) {
    const auto begin = std::min(static_cast<std::size_t>(stretch[PWShownLine::Begin]), line.characters.size());
    const auto end = std::clamp(static_cast<std::size_t>(stretch[PWShownLine::End]), begin, line.characters.size());
    return std::u16string_view(line.characters).substr(begin, end - begin);
}

/// Whether a stretch kept its place, format and spacing, and so draws its first characters where it drew them.
bool KeepsItsStart(std::span<const double> before, std::span<const double> after) {
    using enum PWShownLine::StretchField;
    const auto flags = textengine::Flags<textengine::LineFlag>::FromBits(
        static_cast<textengine::Flags<textengine::LineFlag>::Bits>(after[Flags]));
    return !flags.Has(textengine::LineFlag::RightToLeft) &&
           std::ranges::all_of(std::array{Begin, Left, BlankExtra, Flags, Leader, Format},
                               [&](std::size_t field) { return before[field] == after[field]; });
}

} // namespace

int PWCountSameLeadingCharacters(const PWShownLine& before, const PWShownLine& after) {
    if (!StandsInPlace(before, after))
        return 0;
    const auto count = [](const PWShownLine& line) {
        return (line.shape.size() - PWShownLine::kLineFields) / PWShownLine::kStretchFields;
    };
    const std::size_t stretches = std::min(count(before), count(after));
    std::size_t kept = 0;
    for (std::size_t index = 0; index < stretches; ++index) {
        const std::span<const double> was = Stretch(before, index);
        const std::span<const double> is = Stretch(after, index);
        const std::u16string_view wasShown = StretchCharacters(before, was);
        const std::u16string_view isShown = StretchCharacters(after, is);
        kept = static_cast<std::size_t>(is[PWShownLine::Begin]);
        if (std::ranges::equal(was, is) && wasShown == isShown) {
            kept = static_cast<std::size_t>(is[PWShownLine::End]);
            continue;
        }
        if (KeepsItsStart(was, is))
            kept += static_cast<std::size_t>(std::ranges::mismatch(wasShown, isShown).in1 - wasShown.begin());
        break;
    }
    // Back to a blank, where nothing is drawn: a word's mark may reach as far as its last character.
    kept = std::min({kept, before.characters.size(), after.characters.size()});
    while (kept > 0 && after.characters[kept - 1] != u' ')
        --kept;
    return static_cast<int>(kept);
}

std::optional<PWMovedLines> PWFindMovedLines(const PWShownLines& before, const PWShownLines& after, int from,
                                             int caret) {
    if (before.scale != after.scale)
        return std::nullopt;
    const int delta = after.length - before.length;
    // Runs of lines that follow one another both before and after, each moved by the same distance.
    struct Run {
        std::size_t firstBefore = 0;
        std::size_t lastBefore = 0;
        std::size_t firstAfter = 0;
        std::size_t lastAfter = 0;
        int distance = 0;
    };
    std::optional<Run> best;
    std::optional<Run> run;
    const auto close = [&] {
        const auto height = [&](const Run& r) {
            return before.lines[r.lastBefore].viewBottom - before.lines[r.firstBefore].viewTop;
        };
        if (run && (!best || height(*run) > height(*best)))
            best = run;
        run.reset();
    };
    for (std::size_t index = 0; index < after.lines.size(); ++index) {
        const PWShownLine& line = after.lines[index];
        const auto found = std::ranges::lower_bound(before.lines, line.begin - delta, {}, &PWShownLine::begin);
        std::optional<int> distance;
        const bool holdsCaret = line.begin <= caret && caret <= line.end;
        if (found != before.lines.end() && found->begin > from && !holdsCaret && IsSameLineMoved(*found, line, delta))
            distance = FindDistance(*found, line, before.scale);
        const auto beforeIndex = static_cast<std::size_t>(found - before.lines.begin());
        if (run && (!distance || *distance != run->distance || beforeIndex != run->lastBefore + 1 ||
                    index != run->lastAfter + 1))
            close();
        if (!distance)
            continue;
        if (run) {
            run->lastBefore = beforeIndex;
            run->lastAfter = index;
        } else {
            run = Run{beforeIndex, beforeIndex, index, index, *distance};
        }
    }
    close();
    if (!best)
        return std::nullopt;

    PWMovedLines moved{.top = before.lines[best->firstBefore].viewTop,
                       .bottom = before.lines[best->lastBefore].viewBottom,
                       .distance = best->distance,
                       .area = before.lines[best->firstBefore].area,
                       .begin = after.lines[best->firstAfter].begin,
                       .end = after.lines[best->lastAfter].end};
    for (std::size_t index = best->firstBefore; index <= best->lastBefore; ++index) {
        if (before.lines[index].area != moved.area)
            moved.area.reset();
    }
    // Lines side by side, as dual dialogue has them, move only together.
    for (std::size_t index = 0; index < before.lines.size(); ++index) {
        if ((index < best->firstBefore || index > best->lastBefore) &&
            ReachesInto(before.lines[index], moved.top, moved.bottom))
            return std::nullopt;
    }
    for (std::size_t index = 0; index < after.lines.size(); ++index) {
        if ((index < best->firstAfter || index > best->lastAfter) &&
            ReachesInto(after.lines[index], moved.top + moved.distance, moved.bottom + moved.distance))
            return std::nullopt;
    }
    return moved;
}

std::optional<PWMovedLines> PWFindStillLines(const PWShownLines& before, const PWShownLines& after, int from) {
    if (before.scale != after.scale)
        return std::nullopt;
    const auto paragraph = std::ranges::lower_bound(before.lines, from, {}, &PWShownLine::begin);
    const auto paragraphAfter = std::ranges::lower_bound(after.lines, from, {}, &PWShownLine::begin);
    if (paragraph == before.lines.begin() || paragraph == before.lines.end() || paragraph->begin != from ||
        paragraphAfter == after.lines.end() || paragraphAfter->begin != from || paragraphAfter->area != paragraph->area)
        return std::nullopt;
    const auto last = static_cast<std::size_t>(paragraph - before.lines.begin()) - 1;
    const auto lastAfter = static_cast<std::size_t>(paragraphAfter - after.lines.begin());
    if (lastAfter == 0)
        return std::nullopt;
    // Upwards from the line before the paragraph, each the same line at the same place, on the same page.
    std::size_t first = last + 1;
    for (std::size_t index = last + 1, indexAfter = lastAfter; index-- > 0 && indexAfter-- > 0;) {
        const PWShownLine& line = before.lines[index];
        const PWShownLine& now = after.lines[indexAfter];
        if (line.area != paragraph->area || !IsSameLineMoved(line, now, 0) || now.top != line.top ||
            now.viewTop != line.viewTop)
            break;
        first = index;
    }
    if (first > last)
        return std::nullopt;
    const PWMovedLines still{.top = before.lines[first].viewTop,
                             .bottom = before.lines[last].viewBottom,
                             .distance = 0,
                             .area = paragraph->area,
                             .begin = before.lines[first].begin,
                             .end = before.lines[last].end};
    const std::size_t firstAfter = lastAfter - (last + 1 - first);
    for (std::size_t index = 0; index < before.lines.size(); ++index) {
        if ((index < first || index > last) && ReachesInto(before.lines[index], still.top, still.bottom))
            return std::nullopt;
    }
    for (std::size_t index = 0; index < after.lines.size(); ++index) {
        if ((index < firstAfter || index >= lastAfter) && ReachesInto(after.lines[index], still.top, still.bottom))
            return std::nullopt;
    }
    return still;
}

bool PWSameLinesBefore(const PWShownLines& before, const PWShownLines& after, int from) {
    if (before.scale != after.scale)
        return false;
    const auto end = std::ranges::lower_bound(before.lines, from, {}, &PWShownLine::begin);
    const auto endAfter = std::ranges::lower_bound(after.lines, from, {}, &PWShownLine::begin);
    return std::equal(before.lines.begin(), end, after.lines.begin(), endAfter,
                      [](const PWShownLine& line, const PWShownLine& now) {
                          return IsSameLineMoved(line, now, 0) && now.top == line.top && now.viewTop == line.viewTop;
                      });
}

bool PWSameLinesBeside(const PWShownLines& before, const PWShownLines& after, const PWMovedLines& band, int top,
                       int bottom) {
    if (before.scale != after.scale || band.distance != 0)
        return false;
    const auto beside = [&](const PWShownLines& shown) {
        std::vector<const PWShownLine*> lines;
        for (const PWShownLine& line : shown.lines) {
            if (ReachesInto(line, top, bottom) && (line.begin < band.begin || line.end > band.end))
                lines.push_back(&line);
        }
        return lines;
    };
    return std::ranges::equal(beside(before), beside(after), [](const PWShownLine* line, const PWShownLine* now) {
        return IsSameLineMoved(*line, *now, 0) && now->top == line->top && now->viewTop == line->viewTop;
    });
}
