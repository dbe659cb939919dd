#include "textengine/layout/Overflow.h"

#include "textengine/TextRecord.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"

namespace textengine {

std::optional<Offset> GetOverflow(TextRecord& text) {
    if (!text.attributes2.Has(TextAttribute2::CheckOverflow) || !text.docInfo.flags.Has(DocFlag::FixedBottom) ||
        PagesRepeat(text)) {
        return std::nullopt;
    }
    const int lastArea = AreasPerPage(text) - 1;
    const int bottom = text.pageArea.Rects().back().bottom;
    std::optional<Offset> overflow;
    ForEachLine(text, 0, [&](const Line& line) {
        if (line.area >= lastArea && line.rect.top >= bottom && line.begin < text.size) {
            overflow = text.size - line.begin;
        }
        return !overflow;
    });
    return overflow;
}

} // namespace textengine
