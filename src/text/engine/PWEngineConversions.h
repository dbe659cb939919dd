#pragma once

#include "core/color/PWColor.h"
#include "text/TextTypes.h"
#include "textengine/hooks/Procedures.h"
#include "textengine/model/ParRecord.h"
#include "textengine/model/StyleRecord.h"

#include <span>

class PWFontDesc;
class PWMouseEvent;
class PWParagraphDesc;
class PWShape;
class PWTabStop;
namespace textengine {
class Shape;
}

// Between the program's values and the engine's.

/// Both ways a colour is rounded to eight bits a channel.
[[nodiscard]] PWColor PWEngineColorToColor(textengine::Color color);
[[nodiscard]] textengine::Color PWColorToEngineColor(const PWColor& color);
/// Whether the two look alike, which is to eight bits a channel.
[[nodiscard]] bool PWEngineColorsEqual(textengine::Color a, textengine::Color b);

[[nodiscard]] constexpr textengine::OffsetRange PWRangeToEngineRange(const PWRange& range) {
    return {range.start, range.end};
}
[[nodiscard]] constexpr PWRange PWEngineRangeToRange(textengine::OffsetRange range) {
    return {range.begin, range.end};
}
[[nodiscard]] constexpr textengine::Point PWPointToEnginePoint(const PWPoint& point) {
    return {.v = point.y, .h = point.x};
}
[[nodiscard]] constexpr PWPoint PWEnginePointToPoint(textengine::Point point) {
    return {point.h, point.v};
}
[[nodiscard]] constexpr textengine::Rect PWRectToEngineRect(const PWRect& rect) {
    return {.top = rect.y, .left = rect.x, .bottom = rect.GetBottom(), .right = rect.GetRight()};
}
[[nodiscard]] constexpr PWRect PWEngineRectToRect(const textengine::Rect& rect) {
    return PWRect(rect.left, rect.top, rect.right, rect.bottom);
}

/// By the text's zoom, and back.
[[nodiscard]] PWRect PWScaleRectToEngine(const textengine::TextRecord& text, const PWRect& rect);
[[nodiscard]] PWRect PWUnscaleRectFromEngine(const textengine::TextRecord& text, const PWRect& rect);
[[nodiscard]] int PWScaleLengthToEngine(const textengine::TextRecord& text, int length);
/// 100 for a scale word that stands for no scaling.
[[nodiscard]] int PWScaleToPercent(std::int32_t scale);
/// Scales and rounds each edge, so that rectangles that met still meet.
[[nodiscard]] PWRect PWScaleRectRounded(const PWRect& rect, double factor);

[[nodiscard]] PWShape PWShapeFromEngineRects(std::span<const textengine::Rect> rects);
[[nodiscard]] PWShape PWShapeFromEngineShape(const textengine::Shape& shape);

[[nodiscard]] textengine::Modifiers PWMouseEventToEngineModifiers(const PWMouseEvent& event);

using PWEngineStyle = textengine::RangeFormat<textengine::StyleRecord, textengine::StyleMask>;
using PWEngineParagraph = textengine::RangeFormat<textengine::ParRecord, textengine::ParMask>;

/// The valid attributes but for the font's name, which the engine keeps apart.
[[nodiscard]] PWEngineStyle PWFontDescToEngineStyle(const PWFontDesc& format);
/// The masked fields are the valid attributes.
[[nodiscard]] PWFontDesc PWEngineStyleToFontDesc(const textengine::TextRecord& text, const PWEngineStyle& style);
/// The font that a format names. One that is missing here keeps its name, with the face that stands in for it as the
/// one to draw in (`Face`); any other is the face that the font mapping gives.
[[nodiscard]] textengine::FontRecord PWFontNameToEngineFont(const textengine::TextRecord& text,
                                                            const std::string& name);

/// The valid attributes but for the style sheet. A description measures the right indent from the left edge of the
/// text's page, the engine from the right one.
[[nodiscard]] PWEngineParagraph PWParagraphDescToEngineStyle(const textengine::TextRecord& text,
                                                             const PWParagraphDesc& format);
[[nodiscard]] PWParagraphDesc PWEngineStyleToParagraphDesc(const textengine::TextRecord& text,
                                                           const PWEngineParagraph& paragraph);
/// Lays a converted description over a format, of whose flags it knows only that of a new page. True for a change.
bool PWMergeEngineParagraph(textengine::ParRecord& record, PWEngineParagraph change);

[[nodiscard]] textengine::TabStop PWTabStopToEngineTabStop(const PWTabStop& stop);
