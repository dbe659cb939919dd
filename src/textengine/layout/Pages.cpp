#include "textengine/layout/Pages.h"

#include "textengine/TextRecord.h"
#include "textengine/geometry/Geometry.h"

#include <algorithm>

namespace textengine {
namespace {

/// From one page to the next; zero where pages do not repeat.
Point PageAdvance(const TextRecord& text) {
    const Rect& page = text.pageArea.Bounds();
    const DocInfo& info = text.docInfo;
    if (info.flags.Has(DocFlag::PagesStacked)) {
        return {std::max(page.Height() + info.verticalPageGap, 1), 0};
    }
    return {0, PagesRepeat(text) ? std::max(page.Width() + info.horizontalPageGap, 1) : 0};
}

} // namespace

bool PagesRepeat(const TextRecord& text) {
    return text.docInfo.flags.Has(kRepeatingPages);
}

int AreasPerPage(const TextRecord& text) {
    return static_cast<int>(text.pageArea.Rects().size());
}

int PageOfArea(const TextRecord& text, int area) {
    return area / AreasPerPage(text);
}

Point GetPageOffset(const TextRecord& text, int page) {
    const Point advance = PageAdvance(text);
    return {RoundCoordinate(static_cast<double>(advance.v) * page),
            RoundCoordinate(static_cast<double>(advance.h) * page)};
}

Rect GetPageRect(const TextRecord& text, int page) {
    return OffsetRect(text.pageArea.Bounds(), GetPageOffset(text, page));
}

Rect GetAreaRect(const TextRecord& text, int area) {
    return OffsetRect(text.pageArea.Rects()[area % AreasPerPage(text)], GetPageOffset(text, PageOfArea(text, area)));
}

Rect GetPageRectWithMargins(TextRecord& text, int area) {
    const int page = PageOfArea(text, area);
    const Rect margins = text.hooks.pageMargins ? text.hooks.pageMargins(text, page) : Rect{};
    const Rect bounds = GetPageRect(text, page);
    const Rect rect = GetAreaRect(text, area);
    return {std::max(rect.top, bounds.top + margins.top), std::max(rect.left, bounds.left + margins.left),
            std::min(rect.bottom, bounds.bottom - margins.bottom), std::min(rect.right, bounds.right - margins.right)};
}

int GetDocumentExtent(const TextRecord& text, Point point) {
    const Point advance = PageAdvance(text);
    const Rect& first = text.pageArea.Bounds();
    if (advance.v != 0) {
        const int last = text.docBounds.bottom + text.docInfo.extraSize - 1;
        return std::max(std::min(point.v, last) - first.top, 0) / advance.v;
    }
    if (advance.h != 0) {
        return std::max(std::min(point.h, text.docBounds.right - 1) - first.left, 0) / advance.h;
    }
    return 0;
}

} // namespace textengine
