#include "textengine/drawing/TextPainter.h"

#include "textengine/TextRecord.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Records.h"
#include "textengine/model/StyleWalker.h"
#include "textengine/selection/Selection.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>

namespace textengine {
namespace {

bool IsDark(Color color) {
    return color.red + color.green + color.blue < 3 * (kWhite.red / 2);
}

bool TakesRoom(const LineRecord& record) {
    return !record.flags.Has(LineFlag::Hidden);
}

} // namespace

void TextPainter::PaintPage(int page, const PageHook& hook) const {
    if (!hook) {
        return;
    }
    const bool isLast = !PagesRepeat(mText) || !HasPageAfter(mText, page);
    const Rect rect =
        mText.docInfo.flags.Has(DocFlag::PaintVisibleArea) ? GetVisibleTextRect(mText) : GetPageRect(mText, page);
    hook(mText, {mCanvas, page, OffsetRect(rect, mOffset), mOffset, isLast});
}

void TextPainter::DrawBlockLines(const Line& line) const {
    const auto last = std::find_if(line.records.rbegin(), line.records.rend(), TakesRoom);
    if (last == line.records.rend()) {
        return;
    }
    const ParRecord& paragraph = GetParRecordAt(mText, line.begin);
    const Rect area = GetAreaRect(mText, line.area);
    const Rect rect = OffsetRect({line.rect.top, area.left, line.rect.bottom, area.right}, mOffset);
    const LineDrawing drawing{mCanvas, line, paragraph, GetStyleRecordAt(mText, last->begin), rect, mOffset};

    if (paragraph.procs.lineBackground) {
        paragraph.procs.lineBackground(mText, drawing);
    }
    // A key repaints a narrow stretch of its line, and the records beside it would cost as much as the stretch.
    const Rect clip = mCanvas.GetClipBounds();
    const auto reachesClip = [&](const LineRecord& record) {
        return record.left - kOverhang + mOffset.h <= clip.right && record.right + kOverhang + mOffset.h >= clip.left;
    };
    for (const LineRecord& record : line.records) {
        if (TakesRoom(record) && reachesClip(record)) {
            PaintRecord(line, record, paragraph);
        }
    }
    if (paragraph.procs.lineExtras) {
        paragraph.procs.lineExtras(mText, drawing);
    }
}

void TextPainter::PaintRecord(const Line& line, const LineRecord& record, const ParRecord& paragraph) const {
    const StyleWalkerRecord walker(mText, record.begin);
    StyleRecord style =
        walker.appliedSheet != 0 ? MergeStyleRecord(mText, walker.Style(), walker.appliedSheet) : walker.Style();
    const FontRecord& font = GetFontRecord(mText, style.fontIndex);
    // A record nearly always lies within one storage block, and is drawn from there; one that spans two is copied.
    const auto length = static_cast<std::size_t>(std::max(record.end - record.begin, 0));
    std::u16string_view characters = GetTextPointer(mText, record.begin).substr(0, length);
    std::u16string spanning;
    if (characters.size() < length) {
        spanning = CopyText(mText, {record.begin, record.end});
        characters = spanning;
    }
    // One vector serves every record that the painter draws, so that drawing a record allocates nothing for its places.
    std::vector<double>& positions = mPositions;
    MeasureRunPositions(mText, record, positions);
    for (double& position : positions) {
        position += mOffset.h;
    }
    RunDrawing run{
        mCanvas, line, record, paragraph, font, std::move(style), characters, positions, line.Baseline() + mOffset.v,
        mOffset};

    if (!characters.empty()) {
        run.style.procs.draw(mText, run);
    }
    if (record.flags.Has(LineFlag::Tab) && paragraph.procs.tabLeader) {
        paragraph.procs.tabLeader(mText, run);
    }
    if (mText.attributes.Has(TextAttribute::ShowInvisibles) && !mText.attributes.Has(TextAttribute::ForeignDevice) &&
        mText.hooks.drawInvisibles) {
        mText.hooks.drawInvisibles(mText, run);
    }
}

void TextPainter::PaintLineMarks(const Line& line) const {
    if (!mText.hooks.markLine) {
        return;
    }
    const auto last = std::find_if(line.records.rbegin(), line.records.rend(), TakesRoom);
    const ParRecord& paragraph = GetParRecordAt(mText, line.begin);
    const Rect area = GetAreaRect(mText, line.area);
    const Rect rect = OffsetRect({line.rect.top, area.left, line.rect.bottom, area.right}, mOffset);
    const StyleRecord& style = GetStyleRecordAt(mText, last == line.records.rend() ? line.begin : last->begin);
    mText.hooks.markLine(mText, {mCanvas, line, paragraph, style, rect, mOffset});
}

void TextPainter::PaintSelection(OffsetRange shown) const {
    if (mText.selection.pairCount != 0) {
        PaintHilite(shown);
    } else if (const Offset caret = NormalizeOffset(mText, kAtSelection); caret >= shown.begin && caret <= shown.end) {
        PaintCaret();
    }
}

void TextPainter::PaintCaret() const {
    constexpr auto kNoCaret = TextAttribute::NoCaret | TextAttribute::CaretInactive | TextAttribute::HiliteInactive;
    SelectionState& selection = mText.selection;
    if (mText.attributes.Has(kNoCaret)) {
        return;
    }
    if (mText.hooks.paintCaret) {
        selection.shownCaret = mText.hooks.paintCaret(mText, mCanvas, mOffset);
        return;
    }
    if (!selection.caretLit) {
        return;
    }
    selection.shownCaret = ShownCaretPosition(mText, selection.points.front());
    mCanvas.FillRect(ToFineRect(OffsetRect(selection.shownCaret, mOffset)), IsDark(mText.pageColor) ? kWhite : kBlack);
}

void TextPainter::PaintHilite(OffsetRange shown) const {
    // One character beyond what shows makes the outermost lines reach their edges, as they would in the whole hilite.
    std::vector<SelectionPoint> points = mText.selection.points;
    points.resize(2 * static_cast<std::size_t>(mText.selection.pairCount));
    for (SelectionPoint& point : points) {
        point.offset = std::clamp(point.offset, shown.begin - 1, shown.end + 1);
    }
    Shape hilite = mText.hooks.hiliteRegion(mText, points);
    mText.selection.shownHilite = UnionRect(mText.selection.shownHilite, hilite.Bounds());
    OffsetShape(hilite, mOffset);
    mText.hooks.drawHilite(mText, hilite);
}

} // namespace textengine
