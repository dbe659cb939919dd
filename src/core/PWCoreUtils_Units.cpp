#include "core/PWCoreUtils.h"

namespace {

template <typename To, typename From>
PWGenericRect<To> ConvertEdges(const PWGenericRect<From>& rect, To (*convert)(From)) {
    return PWGenericRect<To>(convert(rect.GetLeft()), convert(rect.GetTop()), convert(rect.GetRight()),
                             convert(rect.GetBottom()));
}

} // namespace

PWGenericPoint<int> PWCoreUtils::InchesToPointsPair(const PWGenericPoint<double>& inches) {
    return {InchesToPoints(inches.x), InchesToPoints(inches.y)};
}

PWGenericRect<int> PWCoreUtils::InchesToPointsRect(const PWGenericRect<double>& inches) {
    return ConvertEdges(inches, InchesToPoints);
}

PWGenericPoint<double> PWCoreUtils::PointsToInchesPair(const PWGenericPoint<int>& points) {
    return {PointsToInches(points.x), PointsToInches(points.y)};
}

PWGenericRect<double> PWCoreUtils::PointsToInchesRect(const PWGenericRect<int>& points) {
    return ConvertEdges(points, PointsToInches);
}

PWGenericRect<int> PWCoreUtils::PointsToTwipsRect(const PWGenericRect<int>& points) {
    return ConvertEdges(points, PointsToTwips);
}

PWGenericRect<int> PWCoreUtils::TwipsToPointsRect(const PWGenericRect<int>& twips) {
    return ConvertEdges(twips, TwipsToPoints);
}
