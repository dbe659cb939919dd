#include "text/PWStyledText.h"

#include "core/geometry/PWRegion.h"
#include "core/strings/PWStringUtils.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/Text.h"
#include "textengine/TextRecord.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Runs.h"
#include "textengine/selection/Selection.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>

namespace {

/// About as many lines as a window a page high shows, with those just beyond its edges.
constexpr std::size_t kShownLinesAtOnce = 80;

int PageAtPoint(const PWStyledText& text, const PWPoint& point) {
    return textengine::GetDocumentExtent(text.EngineRef(), PWPointToEnginePoint(text.PointToPageCoordinates(point)));
}

} // namespace

PWRect PWStyledText::GetLineRectAt(int offset, bool unscrolled, bool scaled) const {
    textengine::TextRecord& text = EngineRef();
    PWRect rect = PWEngineRectToRect(textengine::GetLine(text, std::clamp(offset, 0, GetLength())).rect);
    rect.width = std::max(rect.width, 1);
    if (unscrolled)
        rect -= PWEnginePointToPoint(text.scroll.offset);
    return scaled ? PWScaleRectToEngine(text, rect) : rect;
}

PWRect PWStyledText::GetLineRectOfLinked(int offset, bool unscrolled, bool scaled) const {
    const PWStyledText* linked = GetLinkedText();
    return (linked ? linked : this)->GetLineRectAt(offset, unscrolled, scaled);
}

PWRect PWStyledText::GetOffsetRect(int offset, bool unscrolled, bool scaled) const {
    PWRect rect = PWEngineRectToRect(
        textengine::OffsetToRect(EngineRef(), std::clamp(offset, 0, GetLength()), unscrolled, scaled));
    rect.width = std::max(rect.width, 1);
    return rect;
}

PWRect PWStyledText::GetRangeBounds(const PWRangeSpec& range, bool unscrolled, bool scaled) const {
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return {};
    if (offsets.GetLength() <= 1)
        return GetOffsetRect(offsets.start, unscrolled, scaled);
    // A final paragraph mark would widen the bounds to the page's edge.
    const textengine::OffsetRange measured{offsets.start, offsets.end - 1};
    PWRect bounds = PWEngineRectToRect(textengine::GetRangeBounds(EngineRef(), measured, unscrolled, scaled));
    if (const int lastParagraph = GetParagraphRange(measured.end).start; lastParagraph > offsets.start)
        bounds.SetBottom(std::max(bounds.GetBottom(), GetLineRectAt(lastParagraph, unscrolled, scaled).GetBottom()));
    return bounds;
}

PWRect PWStyledText::GetCaretViewRect(const PWTextPosition& position) const {
    textengine::TextRecord& text = EngineRef();
    const textengine::Rect caret =
        textengine::PointCaretPosition(text, {.offset = std::clamp(Accept(position), 0, GetLength())});
    return PWEngineRectToRect(textengine::TextToDeviceRect(text, caret));
}

PWRegion PWStyledText::GetSelectionRegion() const {
    PWRegion region;
    const textengine::Shape hilite = textengine::BuildHiliteRegion(EngineRef());
    for (const textengine::Rect& rect : hilite.Rects())
        region.Union(PWEngineRectToRect(textengine::TextToDeviceRect(EngineRef(), rect)));
    return region;
}

PWShownLines PWStyledText::GetShownLines(int beyond) const {
    textengine::TextRecord& text = EngineRef();
    const textengine::Rect view = textengine::GetVisibleTextRect(text);
    PWShownLines shown{.lines = {}, .scale = textengine::ScaleFactor(text.device.scaling.scale), .length = text.size};
    // A key takes these twice, so each line's values go into storage of the right size at once.
    shown.lines.reserve(kShownLinesAtOnce);
    textengine::ForEachLineInBand(text, view.top - beyond, view.bottom + beyond, [&](const textengine::Line& line) {
        const textengine::Rect place = textengine::TextToDeviceRect(text, line.rect);
        PWShownLine& entry =
            shown.lines.emplace_back(PWShownLine{.begin = line.begin,
                                                 .end = line.end,
                                                 .area = line.area,
                                                 .top = line.rect.top,
                                                 .bottom = line.rect.bottom,
                                                 .viewTop = place.top,
                                                 .viewBottom = place.bottom,
                                                 .viewLeft = place.left,
                                                 .viewRight = place.right,
                                                 .characters = textengine::CopyText(text, {line.begin, line.end}),
                                                 .shape = {}});
        std::vector<double>& shape = entry.shape;
        shape.reserve(PWShownLine::kLineFields + PWShownLine::kStretchFields * line.records.size());
        shape.insert(shape.end(), {static_cast<double>(line.rect.left), static_cast<double>(line.rect.right),
                                   static_cast<double>(line.descent), static_cast<double>(line.spaceBefore),
                                   static_cast<double>(line.flags.ToBits()),
                                   static_cast<double>(textengine::LocateParRun(text, line.begin).record)});
        for (const textengine::LineRecord& record : line.records) {
            shape.insert(shape.end(),
                         {static_cast<double>(record.begin - line.begin), static_cast<double>(record.end - line.begin),
                          record.left, record.right, record.blankExtra, static_cast<double>(record.flags.ToBits()),
                          static_cast<double>(record.leader), record.evenAdvance,
                          static_cast<double>(textengine::LocateStyleRun(text, record.begin).record)});
        }
    });
    return shown;
}

int PWStyledText::GetTextHeight() const {
    return textengine::GetTextHeight(EngineRef(), true);
}

PWPoint PWStyledText::PointToPageCoordinates(const PWPoint& point) const {
    return PWEnginePointToPoint(textengine::DeviceToTextPoint(EngineRef(), PWPointToEnginePoint(point)));
}

PWRect PWStyledText::UnscaleRect(const PWRect& rect) const {
    return PWUnscaleRectFromEngine(EngineRef(), rect);
}

PWPoint PWStyledText::ConvertToSurfacePoint(const PWPoint& point) const {
    return mSurface.ClientToScreenPoint(point);
}

PWPoint PWStyledText::ConvertFromSurfacePoint(const PWPoint& point) const {
    return mSurface.ScreenToClientPoint(point);
}

int PWStyledText::CountPages() const {
    return CountPageAreas(true);
}

int PWStyledText::CountPageAreas(bool layOut) const {
    return layOut ? textengine::GetPageCount(GetEngineRef()) : textengine::CountPages(GetEngineRef());
}

int PWStyledText::GetPageNumberAt(const PWTextPosition& position) const {
    return textengine::GetPageOfOffset(GetEngineRef(), std::clamp(Accept(position), 0, GetLength()));
}

std::string PWStyledText::GetLineLabel(const PWTextPosition& position) const {
    return FormatNumberLabel(GetPageNumberAt(position));
}

std::string PWStyledText::FormatNumberLabel(int page) const {
    return PWStringUtils::GetStringFromInt(page + 1);
}

int PWStyledText::ParseNumberLabel(const std::string& label) const {
    return std::max(PWStringUtils::GetIntFromString(label), -1) - 1;
}

bool PWStyledText::LayOutUntilPage(int page) const {
    return textengine::LayOutUntilPage(GetEngineRef(), page);
}

int PWStyledText::FirstBlockNeedingLayout() const {
    return textengine::FirstStaleOffset(GetEngineRef()).value_or(kNotFound);
}

int PWStyledText::GetFirstVisiblePage() const {
    return PageAtPoint(*this, GetViewRect().GetTopLeft());
}

int PWStyledText::GetLastVisiblePage() const {
    return PageAtPoint(*this, {GetViewRect().x, GetViewRect().GetBottom()});
}

PWRect PWStyledText::GetVisiblePageRect() const {
    const PWRect page = PWScaleRectToEngine(EngineRef(), GetPageAreaRect());
    const PWRect view = GetViewRect();
    return PWRect::FromSize(page.x, view.y, page.width, view.height);
}

void PWStyledText::RelayoutRange(const PWRangeSpec& range) {
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return;
    if (PWStyledText* linked = GetLinkedText())
        linked->RelayoutRange(offsets);
    textengine::InvalidateTextRange(EngineRef(), offsets.start, offsets.end);
}

void PWStyledText::RelayoutFrom(const PWTextPosition& position) {
    RelayoutRange({GetParagraphRange(Accept(position)).start, GetLength()});
}

int PWStyledText::ChoosePageBreak(const textengine::PageBreak& pageBreak) {
    return textengine::DefaultPageBreakHook(EngineRef(), pageBreak);
}
