// From points to offsets.

#include "textengine/TextRecord.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Runs.h"
#include "textengine/selection/Selection.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace textengine {
namespace {

constexpr int kFirstSlop = 8;
/// Two boundaries that are equally far but for rounding are a tie.
constexpr double kTieTolerance = 1e-6;

int DistanceOutside(int value, int low, int high) {
    return std::max({low - value, value - high + 1, 0});
}

/// The nearest line, in the nearest column; none when all text is hidden.
std::optional<Line> FindLineAtPoint(TextRecord& text, Point point) {
    std::optional<Line> nearest;
    const auto distance = [&](const Line& line) {
        const Rect area = GetAreaRect(text, line.area);
        return std::pair(DistanceOutside(point.h, area.left, area.right),
                         DistanceOutside(point.v, line.rect.top, line.rect.bottom));
    };
    for (int slop = kFirstSlop; !nearest && slop < kUnbounded; slop *= 2) {
        ForEachLineInBand(text, point.v - slop, point.v + slop, [&](const Line& line) {
            if (!nearest || distance(line) < distance(*nearest)) {
                nearest = line;
            }
        });
    }
    return nearest;
}

/// The last offset of the line at which the caret still shows on it.
Offset LastCaretOffset(const Line& line) {
    const bool pair = line.flags.HasAll(LineFlag::EndsParagraph | LineFlag::EndsWithLineBreak);
    return line.end - (line.EndsWithBreak() ? 1 : 0) - (pair ? 1 : 0);
}

SelectionPoint PointOfLine(const Line& line, Offset offset) {
    SelectionPoint point{offset};
    point.flags.Set(PointFlag::Trailing, offset == line.end && !line.flags.Has(LineFlag::EndsText));
    return point;
}

bool IsOnTrackingStyle(TextRecord& text, const Line& line, double position) {
    return std::ranges::any_of(line.records, [&](const LineRecord& record) {
        return record.left <= position && position < record.right &&
               GetStyleRecordAt(text, record.begin).flags.Has(StyleFlag::TracksMouse);
    });
}

/// Whether the point lies in the page area of the page under it, and if not whether it lies between two pages.
Flags<PointPlace> PointInPageArea(TextRecord& text, Point point) {
    ForEachLineInBand(text, point.v, point.v + 1, [](const Line&) {});
    const int page = GetDocumentExtent(text, point);
    if (PointInShape(text.pageArea, point, GetPageOffset(text, page)) != 0) {
        return PointPlace::InPageArea;
    }
    const Rect rect = GetPageRect(text, page);
    const bool pastPage = text.docInfo.flags.Has(DocFlag::PagesStacked) ? point.v >= rect.bottom : point.h >= rect.right;
    return PagesRepeat(text) && pastPage && PointInRect(point, text.docBounds) ? PointPlace::BetweenPages
                                                                               : Flags<PointPlace>{};
}

} // namespace

SelectionPoint LineStartPoint(const Line& line) {
    return {line.begin};
}

SelectionPoint LineEndPoint(const Line& line) {
    return PointOfLine(line, LastCaretOffset(line));
}

SelectionPoint PointInLine(TextRecord& text, const Line& line, double position, bool floor) {
    const Offset last = LastCaretOffset(line);
    Offset best = line.begin;
    double least = std::numeric_limits<double>::infinity();
    // The boundary at or before a point is one of the run under it: in a run of the other direction, the boundary
    // before the point may lie at the far side of the character under it.
    const auto under = std::ranges::find_if(line.records, [&](const LineRecord& record) {
        return record.left <= position && position < record.right;
    });
    for (const LineRecord& record : line.records) {
        if (floor && under != line.records.end() && &record != &*under) {
            continue;
        }
        const std::vector<double> positions = MeasureRunPositions(text, record);
        const double direction = record.flags.Has(LineFlag::RightToLeft) ? -1 : 1;
        for (Offset offset = record.begin; offset <= std::min(record.end, last); ++offset) {
            // An offset where two runs meet shows at one of their edges only, and is found only there: else a click
            // beside one run could put the caret at the far side of a run of the other direction.
            const bool shared = (offset == record.begin && &record != &line.records.front()) ||
                                (offset == record.end && &record != &line.records.back());
            const double at = positions[offset - record.begin];
            if (shared && !floor && std::abs(CaretLinePosition(text, line, offset) - at) > kTieTolerance) {
                continue;
            }
            const double past = (position - at) * direction;
            const bool eligible = !floor || past > -kTieTolerance;
            if (eligible && std::abs(past) < least + kTieTolerance &&
                GetCharInfo(text, offset, charinfo::kContinuation) == 0) {
                least = std::abs(past);
                best = offset;
            }
        }
    }
    return PointOfLine(line, best);
}

SelectionPoint PointToOffsetHook(TextRecord& text, Point point, bool floor, bool skipHidden) {
    point = {std::clamp(point.v, -kUnbounded, kUnbounded), std::clamp(point.h, -kUnbounded, kUnbounded)};
    const std::optional<Line> line = FindLineAtPoint(text, point);
    if (!line) {
        return {.located = point};
    }
    SelectionPoint found;
    if (point.v >= text.docBounds.bottom) {
        found = LineEndPoint(*line);
    } else if (point.v < text.docBounds.top) {
        found = LineStartPoint(*line);
    } else {
        // A point anywhere on an object that follows the mouse stands for the boundary before it.
        const bool onObject = IsOnTrackingStyle(text, *line, point.h);
        found = PointInLine(text, *line, point.h, floor || onObject);
        found.flags.Set(PointFlag::OnObject, onObject);
    }
    found.located = point;
    if (skipHidden) {
        SkipHiddenAndClusters(text, found);
    }
    return found;
}

Offset OffsetAtPoint(TextRecord& text, Point point) {
    return text.hooks.pointToOffset(text, DeviceToTextPoint(text, point), false, true).offset;
}

Offset HitTestPoint(TextRecord& text, Point point, bool floor, bool skipHidden) {
    point = DeviceToTextPoint(text, point);
    if (!PointInPageArea(text, point).Has(PointPlace::InPageArea)) {
        return point.v < text.docBounds.top ? 0 : text.size;
    }
    return text.hooks.pointToOffset(text, point, floor, skipHidden).offset;
}

Flags<PointPlace> ConvertDevicePoint(TextRecord& text, Point point) {
    const Point inText = DeviceToTextPoint(text, point);
    Flags<PointPlace> places = PointInPageArea(text, inText);
    const Rect bounds = text.docBounds;
    if (places.Has(PointPlace::InPageArea) && inText.v < bounds.bottom) {
        const Offset offset = text.hooks.pointToOffset(text, inText, true, true).offset;
        places.Set(PointPlace::OnText);
        places.Set(PointPlace::OnSourceRange, HotRangeAt(text.sourceRanges, offset) != nullptr);
        places.Set(PointPlace::OnTargetRange, HotRangeAt(text.targetRanges, offset) != nullptr);
    }
    places.Set(PointPlace::InVisibleArea, PointInRect(point, GetVisibleDeviceRect(text)));
    places.Set(PointPlace::InExclusionArea, PointInShape(text.exclusionArea, inText) != 0);
    places.Set(PointPlace::AboveText, inText.v < bounds.top);
    places.Set(PointPlace::BelowText, inText.v >= bounds.bottom);
    places.Set(PointPlace::LeftOfText, inText.h < bounds.left);
    places.Set(PointPlace::RightOfText, inText.h >= bounds.right);
    return places;
}

std::vector<OffsetRange> RangesInShape(TextRecord& text, const Shape& shape) {
    std::vector<OffsetRange> ranges;
    ForEachLineInBand(text, shape.Bounds().top, shape.Bounds().bottom, [&](const Line& line) {
        const std::optional<Rect> covered = ShapeIntersectsRect(shape, line.rect);
        if (!covered) {
            return;
        }
        const Offset begin = covered->left > line.rect.left ? PointInLine(text, line, covered->left).offset : line.begin;
        const Offset end = covered->right < line.rect.right ? PointInLine(text, line, covered->right).offset : line.end;
        if (!ranges.empty() && ranges.back().end == begin) {
            ranges.back().end = end;
        } else if (begin != end) {
            ranges.push_back({std::min(begin, end), std::max(begin, end)});
        }
    });
    return ranges;
}

} // namespace textengine
