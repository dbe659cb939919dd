#pragma once

#include "textengine/Types.h"

/// The arithmetic of repeating pages. The page area's rectangles are the areas of one page; areas and pages count
/// from 0 through the whole text. Everything is in text coordinates, and nothing is laid out.
namespace textengine {

[[nodiscard]] bool PagesRepeat(const TextRecord& text);
[[nodiscard]] int AreasPerPage(const TextRecord& text);
[[nodiscard]] int PageOfArea(const TextRecord& text, int area);
/// How far the page lies from the first one.
[[nodiscard]] Point GetPageOffset(const TextRecord& text, int page);
/// The bounds of the page area, moved to the page.
[[nodiscard]] Rect GetPageRect(const TextRecord& text, int page);
[[nodiscard]] Rect GetAreaRect(const TextRecord& text, int area);
/// The part of an area that text may fill: what the margins hook leaves of it.
[[nodiscard]] Rect GetPageRectWithMargins(TextRecord& text, int area);
/// The page under the point, among those that the document's bounds reach. A gap belongs to the page before it.
[[nodiscard]] int GetDocumentExtent(const TextRecord& text, Point point);

} // namespace textengine
