#pragma once

#include <cstdint>

#include "textengine/Flags.h"

namespace textengine {

enum class DocFlag : std::uint32_t {
    PagesStacked = 0x1,
    PagesSideBySide = 0x2,
    FixedBottom = 0x4, ///< the page area's last rectangle keeps its bottom
    LinesStayInArea = 0x10,
    ScrollPageBounds = 0x20,
    LayOutBelowArea = 0x40,
    FullWidthHilite = 0x80,
    CaretStaysInView = 0x400,
    PaintVisibleArea = 0x10000000,
    NoClip = 0x20000000,
};
template <>
inline constexpr bool kIsFlagEnum<DocFlag> = true;
using DocFlags = Flags<DocFlag>;
inline constexpr DocFlags kRepeatingPages = DocFlag::PagesStacked | DocFlag::PagesSideBySide;

/// How a text's pages are arranged.
struct DocInfo {
    DocFlags flags = DocFlag::LayOutBelowArea;
    std::int16_t scrollInset = 0;
    std::int16_t caretExtraWidth = 0; ///< the caret is one unit wider than this
    std::int32_t pageCount = 1;       ///< as last drawn
    std::int32_t extraSize = 0;       ///< added to the text's extent when pages are counted
    std::int16_t minLinesBeforeBreak = 0;
    std::int16_t minLinesAfterBreak = 0;
    std::int32_t verticalPageGap = 0;
    std::int32_t horizontalPageGap = 0;

    friend bool operator==(const DocInfo&, const DocInfo&) = default;
};

} // namespace textengine
