#include "textengine/drawing/Drawing.h"

#include "core/PWScopedHandler.h"
#include "textengine/TextRecord.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/drawing/TextPainter.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/selection/Selection.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>

namespace textengine {
namespace {

constexpr int kOverhang = TextPainter::kOverhang;

bool Erases(DrawMode mode) {
    using enum DrawMode;
    return mode == Best || mode == Direct || mode == Offscreen || mode == Scroll;
}

/// Binds a canvas, at the scale that it has, for output that leaves the window: a printer, a preview, another text.
class ForeignDeviceScope {
public:
    ForeignDeviceScope(TextRecord& text, Canvas& canvas) : mScale(canvas.GetScale()), mSwap(text, canvas, {}) {
        canvas.SetScale(mScale);
    }

private:
    double mScale;
    DeviceSwap mSwap;
};

struct PageSpan {
    int first = 0;
    int last = 0;
};

/// A page's surroundings reach into the gap above it, so the page below the view's bottom counts as well.
PageSpan PagesInView(TextRecord& text, const Rect& view) {
    const Point beyond{view.bottom + text.docInfo.verticalPageGap, view.right + text.docInfo.horizontalPageGap};
    PageSpan pages{GetDocumentExtent(text, view.TopLeft()), GetDocumentExtent(text, beyond)};
    while (pages.last > 0 && !LayOutUntilPage(text, pages.last)) {
        --pages.last;
    }
    pages.first = std::min(pages.first, pages.last);
    return pages;
}

/// Gives the hook each page of the span in turn.
void DrawPages(const TextPainter& painter, PageSpan pages, const TextPainter::PageHook& hook) {
    for (int page = pages.first; page <= pages.last; ++page) {
        painter.PaintPage(page, hook);
    }
}

bool IsDefaultPageErase(const std::function<void(TextRecord&, const PageDrawing&)>& hook) {
    const auto* function = hook.target<void (*)(TextRecord&, const PageDrawing&)>();
    return function && *function == &DefaultPageHook;
}

/// The band between a page's top and bottom margins that its areas fill, in text coordinates.
std::pair<int, int> PageTextBand(TextRecord& text, int page) {
    const int areas = AreasPerPage(text);
    std::pair<int, int> band{kUnbounded, -kUnbounded};
    for (int area = page * areas; area < (page + 1) * areas; ++area) {
        const Rect rect = GetPageRectWithMargins(text, area);
        band = {std::min(band.first, rect.top), std::max(band.second, rect.bottom)};
    }
    return band;
}

/// A line taller than its page stays on it, but what of it lies beyond the page's margins is left out, so that it
/// paints over neither the footer nor the next page. The space beside it keeps what its paragraph draws there.
void DrawLineWithinPage(TextRecord& text, Canvas& canvas, const TextPainter& painter, const Line& line, Point offset) {
    if (!PagesRepeat(text) || text.docInfo.flags.Has(DocFlag::NoClip)) {
        painter.DrawBlockLines(line);
        return;
    }
    const auto [top, bottom] = PageTextBand(text, PageOfArea(text, line.area));
    if (line.rect.top >= top && line.rect.bottom <= bottom) {
        painter.DrawBlockLines(line);
        return;
    }
    const Rect bounds = canvas.GetClipBounds();
    canvas.WithClip({top + offset.v, bounds.left, bottom + offset.v, bounds.right},
                    [&] { painter.DrawBlockLines(line); });
}

void DrawRange(TextRecord& text, Canvas& canvas, const Rect& view, Point offset, const DrawOptions& options) {
    std::vector<Line> lines;
    ForEachLineInBand(text, view.top - kOverhang, view.bottom + kOverhang, [&](const Line& line) {
        if (!options.range || (line.end >= options.range->begin && line.begin <= options.range->end)) {
            lines.push_back(line);
        }
    });
    const PageSpan pages = PagesInView(text, view);
    const TextPainter painter(text, canvas, offset);

    if (options.erase) {
        DrawWithTextOrigin(text, OffsetRect(view, offset));
        // The default erase of a page fills the part of it within the clip with the page's colour, which the line
        // above has just filled the whole clip with; only without the clip could it reach further.
        if (!IsDefaultPageErase(text.hooks.erasePage) || text.docInfo.flags.Has(DocFlag::NoClip)) {
            DrawPages(painter, pages, text.hooks.erasePage);
        }
        DrawPages(painter, pages, text.hooks.pageBackground);
    }
    const DocFlags flags = text.docInfo.flags;
    if (!PagesRepeat(text) && flags.Has(DocFlag::FixedBottom) && !flags.Has(DocFlag::LayOutBelowArea)) {
        std::erase_if(lines, [&](const Line& line) { return line.rect.top >= text.pageArea.Bounds().bottom; });
    }
    for (const Line& line : lines) {
        DrawLineWithinPage(text, canvas, painter, line, offset);
    }
    DrawPages(painter, pages, text.hooks.drawPage);
    if (options.selection && !text.attributes.Has(TextAttribute::ForeignDevice)) {
        painter.PaintSelection(lines.empty() ? OffsetRange{} : OffsetRange{lines.front().begin, lines.back().end});
        for (const Line& line : lines) {
            painter.PaintLineMarks(line);
        }
    }
}

/// Paints what falls into a rectangle of the canvas.
void PaintClipped(TextRecord& text, Canvas& canvas, const Rect& clip, Point offset, const DrawOptions& options) {
    const std::optional<Rect> part = SectRect(clip, canvas.GetClipBounds());
    if (!part) {
        return;
    }
    const auto paint = [&] { DrawRange(text, canvas, OffsetRect(*part, -offset), offset, options); };
    if (text.docInfo.flags.Has(DocFlag::NoClip)) {
        paint();
    } else {
        canvas.WithClip(clip, paint);
    }
}

/// What may be painted of a rectangle of the canvas: the exclusion area belongs to the text's owner.
Shape WithoutExclusions(const TextRecord& text, const Rect& rect, Point offset) {
    if (IsShapeEmpty(text.exclusionArea) || text.docInfo.flags.Has(DocFlag::NoClip) ||
        text.attributes.Has(TextAttribute::ForeignDevice)) {
        return Shape(rect);
    }
    Shape excluded = text.exclusionArea;
    OffsetShape(excluded, offset);
    return SubtractShape(excluded, Shape(rect));
}

/// The lines from the one that holds the offset on that fit into the height; at least that one.
std::vector<Line> LinesThatFit(TextRecord& text, Offset start, int height) {
    std::vector<Line> lines;
    ForEachLine(text, start, [&](const Line& line) {
        const bool fits = lines.empty() || line.rect.bottom - lines.front().rect.top <= height;
        if (fits) {
            lines.push_back(line);
        }
        return fits && !line.flags.Has(LineFlag::EndsWithPageBreak);
    });
    return lines;
}

void PrintLines(TextRecord& text, Canvas& canvas, std::span<const Line> lines, Point offset, std::optional<int> page) {
    const ForeignDeviceScope device(text, canvas);
    const ScopedFlag printing(text.attributes, TextAttribute::ForeignDevice);
    const TextPainter painter(text, canvas, offset);
    for (const Line& line : lines) {
        DrawLineWithinPage(text, canvas, painter, line, offset);
    }
    if (page) {
        painter.PaintPage(*page, text.hooks.drawPage);
    }
}

} // namespace

void InvalidateArea(TextRecord& text, const Rect& rect) {
    const auto window = text.device.window;
    if (window && !text.device.canvas && !IsEmptyRect(rect)) {
        // A unit more on every side covers what scaling rounds away.
        if (const auto shown = SectRect(TextToDeviceRect(text, InsetRect(rect, -1, -1)), GetVisibleDeviceRect(text))) {
            window->Invalidate(*shown);
        }
    }
}

void InvalidateArea(TextRecord& text) {
    InvalidateArea(text, GetVisibleTextRect(text));
}

void Redraw(TextRecord& text, DrawMode mode) {
    // Hooks draw marks that depend on lines far away (scene numbers, continueds), so an edit repaints all that shows.
    if (mode != DrawMode::None && text.device.window && !text.device.canvas) {
        InvalidateArea(text);
        ShowSelection(text);
    }
}

void DrawRangeLines(TextRecord& text, Offset from, Offset to, DrawMode mode) {
    if (mode == DrawMode::None || !text.device.canvas) {
        Redraw(text, mode);
        return;
    }
    const OffsetRange range{NormalizeOffset(text, from), to < 0 ? text.size : to};
    DrawToDevice(text, *text.device.canvas, {.range = range, .erase = Erases(mode)});
}

void DrawToDevice(TextRecord& text, Canvas& canvas, const DrawOptions& options) {
    const DeviceSwap swap(text, canvas);
    const ScaleRecord& scaling = text.device.scaling;
    // The canvas scales about zero; a shift makes up for any other origin.
    const Point centring = ApplyScaleToPoint({{}, -scaling.scale}, scaling.origin) - scaling.origin;
    const Point offset = GetDrawingOffset(text) + options.offset + centring;
    const bool clipIsScaled = !text.attributes.Has(TextAttribute::ScaleDevicePoints) && ScaleFactor(scaling.scale) != 1;

    const Shape clip = options.clip.value_or(text.visibleArea);
    for (const Rect& rect : clip.Rects()) {
        const Rect part = clipIsScaled ? InsetRect(ApplyScaleToRect({{}, -scaling.scale}, rect), -1, -1) : rect;
        const Shape paintable = WithoutExclusions(text, part, offset);
        for (const Rect& piece : paintable.Rects()) {
            PaintClipped(text, canvas, piece, offset, options);
        }
    }
}

void DrawPageToDevice(TextRecord& text, Canvas& canvas, const Rect& target, std::optional<Rect> pageArea,
                      DrawMode mode) {
    if (mode == DrawMode::None) {
        return;
    }
    const ForeignDeviceScope device(text, canvas);
    PWScopedHandler restorePageArea;
    if (pageArea) {
        restorePageArea = PWScopedHandler([&text, own = std::exchange(text.pageArea, Shape(*pageArea))] {
            text.pageArea = own;
            UpdateDocBounds(text, false);
        });
    }
    const Point offset = target.TopLeft() - text.pageArea.Bounds().TopLeft();
    PaintClipped(text, canvas, target, offset, {.erase = Erases(mode), .selection = false});
}

void DrawPageIntoDevice(TextRecord& text, Canvas& canvas, int page, const Rect& target) {
    if (const std::vector<Line> lines = GetPageLines(text, page); !lines.empty()) {
        PrintLines(text, canvas, lines, target.TopLeft() - GetPageRect(text, page).TopLeft(), page);
    }
}

Offset DrawIntoDevice(TextRecord& text, Canvas* canvas, Offset start, const Rect& target) {
    if (PagesRepeat(text)) {
        const int page = GetPageOfOffset(text, start);
        if (canvas) {
            DrawPageIntoDevice(text, *canvas, page, target);
        }
        return GetPageRange(text, page + 1).value_or(OffsetRange{}).begin;
    }
    const std::vector<Line> lines = LinesThatFit(text, start, target.Height());
    if (lines.empty()) {
        return 0;
    }
    if (canvas) {
        const Point from{lines.front().rect.top, text.pageArea.Bounds().left};
        PrintLines(text, *canvas, lines, target.TopLeft() - from, std::nullopt);
    }
    return lines.back().end < text.size ? lines.back().end : 0;
}

Offset SkipPages(TextRecord& text, int page, const Rect& target) {
    Offset start = 0;
    while (--page > 0 && (start = DrawIntoDevice(text, nullptr, start, target)) != 0) {
    }
    return start;
}

int CountPages(TextRecord& text, const Rect& target) {
    int count = 1;
    for (Offset start = 0; (start = DrawIntoDevice(text, nullptr, start, target)) != 0;) {
        ++count;
    }
    return count;
}

void DrawWithTextOrigin(TextRecord& text, const Rect& rect) {
    if (text.device.canvas && !IsEmptyRect(rect)) {
        text.device.canvas->FillRect(ToFineRect(rect), text.pageColor);
    }
}

void DefaultPageHook(TextRecord& text, const PageDrawing& page) {
    if (const auto part = SectRect(page.rect, page.canvas.GetClipBounds())) {
        DrawWithTextOrigin(text, *part);
    }
}

} // namespace textengine
