#pragma once

#include "textengine/Types.h"

#include <optional>
#include <span>
#include <vector>

namespace textengine {

/// An area made of rectangles: where text flows, where it shows, what it avoids, what is selected.
/// There is always at least one rectangle; an empty shape holds one without an area.
class Shape {
public:
    Shape() = default;
    explicit Shape(const Rect& rect) : mBounds(rect), mRects{rect} {}
    /// Takes the rectangles as they are: the columns of a page keep their order and are not merged.
    explicit Shape(std::vector<Rect> rects);

    [[nodiscard]] const Rect& Bounds() const { return mBounds; }
    [[nodiscard]] std::span<const Rect> Rects() const { return mRects; }

    bool operator==(const Shape&) const = default;

private:
    Rect mBounds{};
    std::vector<Rect> mRects{Rect{}};
};

/// How the rectangles of a page area lie to each other.
enum class ShapeTrait : std::uint16_t {
    SeveralAreas = 0x1,
    DifferentWidths = 0x2,
    SideBySide = 0x4,
    Overlapping = 0x8,
    Contiguous = 0x10,
};
template <>
inline constexpr bool kIsFlagEnum<ShapeTrait> = true;

[[nodiscard]] bool IsShapeEmpty(const Shape& shape);
[[nodiscard]] Flags<ShapeTrait> ShapeKind(const Shape& shape);

/// Merges the rectangles that together make a rectangle and orders the rest by their tops.
void NormalizeShape(Shape& shape);
/// Unites a rectangle with the shape, which is left in normal form and without overlaps.
void AddRectToShape(Shape& shape, const Rect& rect);
/// Adds a rectangle that is known not to overlap the shape, without normalising.
void UnionRectIntoShape(Shape& shape, const Rect& rect);
/// What `from` has outside `cut`.
[[nodiscard]] Shape SubtractShape(const Shape& cut, const Shape& from);
[[nodiscard]] Shape IntersectShapes(const Shape& a, const Shape& b);

void OffsetShape(Shape& shape, Point by);
/// Moves the sides inwards, except those that a neighbouring rectangle shares.
void InsetShape(Shape& shape, int dh, int dv);
void ScaleShape(Shape& shape, const ScaleRecord& scaling);
/// Scales by the ratio about the origin of the text's device.
void ScaleShapeForText(const TextRecord& text, Shape& shape, int numerator, int denominator);

/// The 1-based index of the first rectangle that holds the point less the offset; 0 when none does.
[[nodiscard]] int PointInShape(const Shape& shape, Point point, Point offset = {}, Point slop = {},
                               const ScaleRecord& scaling = {});
/// The first overlap of the rectangle with one of the shape's.
[[nodiscard]] std::optional<Rect> ShapeIntersectsRect(const Shape& shape, const Rect& rect);
/// The 1-based index of the first rectangle that overlaps the given one; 0 when none does.
[[nodiscard]] int FindIntersectingRect(const Shape& shape, const Rect& rect);
/// The same, but as lines overlap: rectangles that meet vertically may just touch at their sides.
[[nodiscard]] int FindContainingRect(const Shape& shape, const Rect& rect);
/// Gives the rectangle the sides of the shape's rectangle at the 1-based index, and where that one ends above the
/// rectangle's bottom carries it on to the rectangles that follow directly below, narrowing it to each. The rectangle
/// is in the shape's coordinates plus the offset, and keeps its top and height. The index is left at the last
/// rectangle used. False when the height is not covered or the width falls below the minimum.
bool FitRectAcross(const Shape& shape, Rect& rect, int minimumWidth, int& index, Point offset = {});

/// The shape in device coordinates: cut to the clip, moved, scaled, clamped, and each rectangle inset.
[[nodiscard]] Shape ShapeToRegion(const Shape& shape, Point offset, const ScaleRecord& scaling = {}, int inset = 0,
                                  const std::optional<Rect>& clip = {});

} // namespace textengine
