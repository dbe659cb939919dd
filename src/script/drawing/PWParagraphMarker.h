#pragma once

#include "platform/graphics/GraphicsTypes.h"
#include "text/TextTypes.h"

#include <optional>
#include <vector>

class PWGraphics;
class PWSPText;

/// A small button beside a paragraph's first line, for its alternate lines. Markers show on screen only.
struct PWParagraphMarker {
    enum class Kind { PreviousAlt, ChooseAlt, NextAlt, AddAlt, RemoveAlt };

    /// Those of the paragraph that holds the offset: all of them when it has alternates, and otherwise the one that
    /// adds an alternate, while it is dialogue that holds the caret.
    [[nodiscard]] static std::vector<PWParagraphMarker> FindAll(PWSPText& text, int offset);
    /// The furthest right, in the text's coordinates, that the markers of any paragraph in the range may reach; nothing
    /// when markers are not shown or no paragraph of the range has any.
    [[nodiscard]] static std::optional<int> FindFurthestReach(const PWSPText& text, const PWRange& paragraphs);
    /// The point is in the window's coordinates.
    [[nodiscard]] static std::optional<PWParagraphMarker> FindAt(PWSPText& text, const PWPoint& point);

    /// `origin` is where the text's coordinates start on the graphics.
    void Draw(PWSPText& text, PWGraphics& graphics, const PWPoint& origin) const;
    void Click(PWSPText& text) const;

    bool operator==(const PWParagraphMarker&) const = default;

    Kind kind = Kind::AddAlt;
    int paragraphStart = 0;
    /// In the text's coordinates.
    PWRect rect;
};
