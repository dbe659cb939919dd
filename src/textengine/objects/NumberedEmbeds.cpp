#include "textengine/objects/NumberedEmbeds.h"

#include "textengine/objects/Embeds.h"
#include "textengine/view/Coordinates.h"

namespace textengine {

std::optional<EmbedPlace> GetEmbedRectAt(TextRecord& text, int number, RangeOrSelection range) {
    const FoundEmbed found = GetRangeParagraphData(text, range, number);
    if (!found) {
        return std::nullopt;
    }
    return EmbedPlace{found.offset, GetEmbedBox(text, *found.embed, found.offset), found.embed->descent,
                      GetDrawingOffset(text)};
}

bool SetEmbedBoundsAt(TextRecord& text, int number, RangeOrSelection range, const std::optional<Rect>& bounds,
                      std::optional<std::int32_t> descent, DrawMode draw) {
    const FoundEmbed found = GetRangeParagraphData(text, range, number);
    if (found) {
        SetEmbedBounds(text, *found.embed, found.offset, bounds, descent, draw);
    }
    return static_cast<bool>(found);
}

} // namespace textengine
