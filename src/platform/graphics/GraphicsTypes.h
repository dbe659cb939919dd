#pragma once

#include "core/geometry/PWGenericPoint.h"
#include "core/geometry/PWGenericRect.h"

using PWPoint = PWGenericPoint<int>;
using PWRect = PWGenericRect<int>;

/// A position in fractions of a logical unit.
struct PWPointF {
    double x = 0;
    double y = 0;

    bool operator==(const PWPointF&) const = default;
};

/// A rectangle in fractions of a logical unit.
struct PWRectF {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    [[nodiscard]] static PWRectF From(const PWRect& rect);
    /// The smallest whole rectangle that covers this one.
    [[nodiscard]] PWRect GetEnclosingRect() const;

    bool operator==(const PWRectF&) const = default;
};

enum class PWTextAlign { Left = 0, Center = 1, Right = 2, Justified = 3 };

/// How what is drawn combines with what is there. Printers and PDF files know only Copy.
enum class PWDrawMode { Xor = 0, Merge = 1, Copy = 2 };

/// The program's small pictures.
enum class PWStockImage {
    WedgeMask = 0,
    Wedge = 1,
    Add = 2,
    AddAlternate = 3,
    SpeechBubble = 4,
    Clapperboard = 5,
    Remove = 6,
    Next = 7,
    Previous = 8,
    Padlock = 9,
    Diamond = 10,  ///< Only for DrawRotatedStockImage.
    Arrowhead = 11 ///< Only for DrawRotatedStockImage; it points up.
};
