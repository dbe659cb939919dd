#include "textengine/geometry/Shape.h"

#include "textengine/TextRecord.h"
#include "textengine/geometry/Geometry.h"

#include <algorithm>

namespace textengine {
namespace {

using RectList = std::vector<Rect>;

RectList FilledRects(const Shape& shape) {
    RectList rects;
    std::ranges::remove_copy_if(shape.Rects(), std::back_inserter(rects), IsEmptyRect);
    return rects;
}

template <typename Change>
Shape Transformed(const Shape& shape, Change change) {
    RectList rects;
    std::ranges::transform(shape.Rects(), std::back_inserter(rects), change);
    return Shape(std::move(rects));
}

template <typename Test>
int FindRect(const Shape& shape, Test test) {
    const auto rects = shape.Rects();
    const auto found = std::ranges::find_if(rects, test);
    return found == rects.end() ? 0 : static_cast<int>(found - rects.begin()) + 1;
}

/// Whether the two together are a rectangle.
bool CanAbsorb(const Rect& a, const Rect& b) {
    const bool stacked = a.left == b.left && a.right == b.right && a.top <= b.bottom && b.top <= a.bottom;
    const bool abreast = a.top == b.top && a.bottom == b.bottom && a.left <= b.right && b.left <= a.right;
    return stacked || abreast || RectInRect(a, b) || RectInRect(b, a);
}

/// Absorbs for as long as it can: a rectangle that has grown may fit yet another.
void AddRectMerging(RectList& rects, Rect rect) {
    const auto fits = [&](const Rect& other) { return CanAbsorb(other, rect); };
    for (auto other = std::ranges::find_if(rects, fits); other != rects.end();
         other = std::ranges::find_if(rects, fits)) {
        rect = UnionRect(*other, rect);
        rects.erase(other);
    }
    rects.push_back(rect);
}

/// What the rectangles have above, below, left and right of the cut.
RectList SubtractRectPieces(const RectList& rects, const Rect& cut) {
    RectList pieces;
    for (const Rect& rect : rects) {
        const std::optional<Rect> hole = SectRect(rect, cut);
        if (!hole) {
            pieces.push_back(rect);
            continue;
        }
        const Rect sides[] = {{rect.top, rect.left, hole->top, rect.right},
                              {hole->bottom, rect.left, rect.bottom, rect.right},
                              {hole->top, rect.left, hole->bottom, hole->left},
                              {hole->top, hole->right, hole->bottom, rect.right}};
        std::ranges::remove_copy_if(sides, std::back_inserter(pieces), IsEmptyRect);
    }
    return pieces;
}

Shape NormalShape(const RectList& rects) {
    RectList merged;
    for (const Rect& rect : rects) {
        AddRectMerging(merged, rect);
    }
    std::ranges::stable_sort(merged, {}, &Rect::top);
    return Shape(std::move(merged));
}

} // namespace

Shape::Shape(std::vector<Rect> rects) {
    if (rects.empty()) {
        return;
    }
    mRects = std::move(rects);
    mBounds = mRects.front();
    for (const Rect& rect : mRects) {
        mBounds = UnionRect(mBounds, rect);
    }
}

bool IsShapeEmpty(const Shape& shape) {
    return IsEmptyRect(shape.Bounds());
}

Flags<ShapeTrait> ShapeKind(const Shape& shape) {
    const auto rects = shape.Rects();
    Flags<ShapeTrait> traits;
    for (std::size_t i = 1; i < rects.size(); ++i) {
        const Rect& previous = rects[i - 1];
        const Rect& next = rects[i];
        const auto note = [&](ShapeTrait trait, bool applies) { traits.Set(trait, traits.Has(trait) || applies); };
        note(ShapeTrait::SeveralAreas, true);
        note(ShapeTrait::DifferentWidths, next.Width() != rects.front().Width());
        note(ShapeTrait::SideBySide, next.top < previous.bottom);
        note(ShapeTrait::Overlapping, SectRect(previous, next).has_value());
        note(ShapeTrait::Contiguous, previous.bottom == next.top || previous.right == next.left);
    }
    return traits;
}

void NormalizeShape(Shape& shape) {
    shape = NormalShape(FilledRects(shape));
}

void AddRectToShape(Shape& shape, const Rect& rect) {
    if (IsEmptyRect(rect)) {
        return;
    }
    RectList rects = FilledRects(shape);
    RectList added{rect};
    for (const Rect& present : rects) {
        added = SubtractRectPieces(added, present);
    }
    rects.insert(rects.end(), added.begin(), added.end());
    shape = NormalShape(rects);
}

void UnionRectIntoShape(Shape& shape, const Rect& rect) {
    if (!IsEmptyRect(rect)) {
        RectList rects = FilledRects(shape);
        AddRectMerging(rects, rect);
        shape = Shape(std::move(rects));
    }
}

Shape SubtractShape(const Shape& cut, const Shape& from) {
    RectList rects = FilledRects(from);
    for (const Rect& rect : cut.Rects()) {
        rects = SubtractRectPieces(rects, rect);
    }
    return NormalShape(rects);
}

Shape IntersectShapes(const Shape& a, const Shape& b) {
    RectList overlaps;
    for (const Rect& first : a.Rects()) {
        for (const Rect& second : b.Rects()) {
            if (const auto overlap = SectRect(first, second)) {
                overlaps.push_back(*overlap);
            }
        }
    }
    return NormalShape(overlaps);
}

void OffsetShape(Shape& shape, Point by) {
    shape = Transformed(shape, [&](const Rect& rect) { return OffsetRect(rect, by); });
}

void InsetShape(Shape& shape, int dh, int dv) {
    const auto move = [&](int side, int Rect::*opposite, int by) {
        return FindRect(shape, [&](const Rect& other) { return other.*opposite == side; }) != 0 ? side : side + by;
    };
    shape = Transformed(shape, [&](const Rect& rect) {
        return Rect{move(rect.top, &Rect::bottom, dv), move(rect.left, &Rect::right, dh),
                    move(rect.bottom, &Rect::top, -dv), move(rect.right, &Rect::left, -dh)};
    });
}

void ScaleShape(Shape& shape, const ScaleRecord& scaling) {
    shape = Transformed(shape, [&](const Rect& rect) { return ApplyScaleToRect(scaling, rect); });
}

void ScaleShapeForText(const TextRecord& text, Shape& shape, int numerator, int denominator) {
    ScaleShape(shape, {text.device.origin, ScaleWord(numerator, denominator)});
}

int PointInShape(const Shape& shape, Point point, Point offset, Point slop, const ScaleRecord& scaling) {
    return FindRect(shape, [&](const Rect& rect) { return PointInRectSlop(point - offset, rect, slop, scaling); });
}

std::optional<Rect> ShapeIntersectsRect(const Shape& shape, const Rect& rect) {
    const int index = FindIntersectingRect(shape, rect);
    return index == 0 ? std::nullopt : SectRect(shape.Rects()[index - 1], rect);
}

int FindIntersectingRect(const Shape& shape, const Rect& rect) {
    return FindRect(shape, [&](const Rect& other) { return SectRect(other, rect).has_value(); });
}

int FindContainingRect(const Shape& shape, const Rect& rect) {
    return FindRect(shape, [&](const Rect& other) { return LineSect(other, rect).has_value(); });
}

bool FitRectAcross(const Shape& shape, Rect& rect, int minimumWidth, int& index, Point offset) {
    const auto rects = shape.Rects();
    if (index < 1 || index > std::ssize(rects)) {
        return false;
    }
    Rect fit = OffsetRect(rect, -offset);
    const int height = fit.Height();
    const Rect* area = &rects[index - 1];
    fit.left = area->left;
    fit.right = area->right;
    int available = area->bottom - fit.top;
    while (available < height && fit.Width() >= minimumWidth && index < std::ssize(rects) &&
           rects[index].top == area->bottom) {
        area = &rects[index++];
        fit.left = std::max(fit.left, area->left);
        fit.right = std::min(fit.right, area->right);
        available += area->Height();
    }
    fit.bottom = fit.top + height;
    rect = OffsetRect(fit, offset);
    return available >= height && fit.Width() >= minimumWidth;
}

Shape ShapeToRegion(const Shape& shape, Point offset, const ScaleRecord& scaling, int inset,
                    const std::optional<Rect>& clip) {
    Shape region;
    for (const Rect& rect : shape.Rects()) {
        const Rect moved = TransformRect(scaling, SectRect(rect, clip.value_or(rect)).value_or(Rect{}), offset);
        const Rect device = InsetRect({ClampCoordinate(moved.top), ClampCoordinate(moved.left),
                                       ClampCoordinate(moved.bottom), ClampCoordinate(moved.right)},
                                      inset, inset);
        if (!IsEmptyRect(moved) && device.Width() > 0 && device.Height() > 0) {
            AddRectToShape(region, device);
        }
    }
    return region;
}

} // namespace textengine
