#include "script/drawing/PWParagraphMarker.h"

#include "core/color/PWColorUtils.h"
#include "core/fonts/FontNames.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/alternates/PWAlternateLines.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/ParRecord.h"
#include "textengine/model/Runs.h"

#include <fmt/format.h>

namespace {

using Kind = PWParagraphMarker::Kind;

constexpr int kSide = 10;
constexpr int kCounterWidth = 22;
constexpr int kCounterFontSize = 8;
constexpr int kGap = 2;
constexpr int kDistanceFromText = 8;
constexpr double kLitOpacity = 0.35;
constexpr char kChooserTitle[] = "Alts";

std::vector<Kind> GetKinds(PWSPText& text, const PWRange& paragraph) {
    const PWAlternateLines lines(text, paragraph.start);
    if (lines.GetCount() > 1)
        return {Kind::PreviousAlt, Kind::ChooseAlt, Kind::NextAlt, Kind::AddAlt, Kind::RemoveAlt};
    const bool holdsCaret = text.IsActive() && text.GetParagraphRange(text.GetSelectionOffsets().start) == paragraph;
    if (holdsCaret && text.GetElementType(paragraph.start) == ElementType::Dialogue &&
        !text.IsDualDialogueAt(paragraph.start) && lines.CanPutLineAside())
        return {Kind::AddAlt};
    return {};
}

PWStockImage GetImage(Kind kind) {
    switch (kind) {
    case Kind::PreviousAlt:
        return PWStockImage::Previous;
    case Kind::NextAlt:
        return PWStockImage::Next;
    case Kind::RemoveAlt:
        return PWStockImage::Remove;
    default:
        return PWStockImage::Add;
    }
}

void OfferAlternates(PWSPText& text, const PWAlternateLines& lines) {
    PWTypewiseWindow::Items rows;
    for (std::string& line : lines.GetTexts())
        rows.emplace_back(std::move(line));
    if (PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance())
        typewise->ShowAlternates(text, kChooserTitle, std::move(rows), lines.GetShownIndex());
}

} // namespace

std::vector<PWParagraphMarker> PWParagraphMarker::FindAll(PWSPText& text, int offset) {
    if (!PWAppPrefs::GetAppPrefs().GetAltsShown() || text.IsSuspended())
        return {};
    const PWRange paragraph = text.GetParagraphRange(offset);
    const std::vector<Kind> kinds = GetKinds(text, paragraph);
    if (kinds.empty())
        return {};

    const textengine::Line line = textengine::GetLine(text.EngineRef(), paragraph.start);
    const int top = line.rect.bottom - kSide - 1;
    int left = text.GetPageAreaRect().GetRight() - GetParRecordAt(text.EngineRef(), paragraph.start).rightIndent +
               kDistanceFromText;
    std::vector<PWParagraphMarker> markers;
    for (const Kind kind : kinds) {
        markers.push_back({kind, paragraph.start,
                           PWRect::FromSize(left, top, kind == Kind::ChooseAlt ? kCounterWidth : kSide, kSide)});
        left = markers.back().rect.GetRight() + kGap;
    }
    return markers;
}

std::optional<int> PWParagraphMarker::FindFurthestReach(const PWSPText& text, const PWRange& paragraphs) {
    if (!PWAppPrefs::GetAppPrefs().GetAltsShown() || text.IsSuspended())
        return std::nullopt;
    // A paragraph with alternates has every kind of marker, side by side.
    constexpr int kMostKinds = 5;
    constexpr int kWidest = kDistanceFromText + (kMostKinds - 1) * (kSide + kGap) + kCounterWidth;
    const int areaRight = text.GetPageAreaRect().GetRight();
    std::optional<int> reach;
    const auto reachOf = [&](int paragraphStart) {
        const int right = areaRight - GetParRecordAt(text.EngineRef(), paragraphStart).rightIndent + kWidest;
        reach = std::max(reach.value_or(right), right);
    };
    // Only a paragraph with alternates, or the caret's, has markers (see GetKinds). The range's paragraphs are the one
    // at its start and those that start after it up to its end; few of them have runs, so their runs are walked, with
    // a character more before them for the run of an empty paragraph, and only those with alternates looked up.
    const PWRange first = text.GetParagraphRange(paragraphs.start);
    const auto inRange = [&](const PWRange& paragraph) {
        return paragraph.start == first.start || (paragraph.start > first.start && paragraph.start <= paragraphs.end);
    };
    const PWSPParagraphDataMgr& runs = text.GetParagraphRuns();
    for (const PWAbstractParagraphRun* found :
         runs.GetRunsInRange({std::max(first.start - 1, 0), paragraphs.end + 1})) {
        if (!static_cast<const PWSPParagraphRun*>(found)->HasAlts())
            continue;
        // The paragraphs whose run this is, as a look-up of each paragraph's run finds it.
        const PWRange held = found->GetRange();
        for (int offset = std::max(held.start, first.start); offset <= paragraphs.end;) {
            const PWRange paragraph = text.GetParagraphRange(offset);
            if (runs.FindRun(PWTextPosition(paragraph.start)) != found)
                break;
            if (inRange(paragraph))
                reachOf(paragraph.start);
            if (paragraph.end <= offset)
                break;
            offset = paragraph.end;
        }
    }
    // The caret may stand at the end of one paragraph and the start of the next.
    const int caret = text.GetSelectionOffsets().start;
    for (const int offset : {caret, std::max(caret - 1, 0)}) {
        const PWRange paragraph = text.GetParagraphRange(offset);
        if (inRange(paragraph) && paragraph.start <= caret && caret <= paragraph.end)
            reachOf(paragraph.start);
    }
    return reach;
}

std::optional<PWParagraphMarker> PWParagraphMarker::FindAt(PWSPText& text, const PWPoint& point) {
    const PWPoint place = text.PointToPageCoordinates(point);
    for (const PWParagraphMarker& marker : FindAll(text, text.OffsetAtPoint(point))) {
        if (marker.rect.Contains(place))
            return marker;
    }
    return std::nullopt;
}

void PWParagraphMarker::Draw(PWSPText& text, PWGraphics& graphics, const PWPoint& origin) const {
    const PWRect box = PWRect::FromSize(rect.x + origin.x, rect.y + origin.y, rect.width, rect.height);
    if (text.GetHoveredMarker() == *this)
        graphics.FillRect(box.Inflated(1, 1), PWColorUtils::GetHighlightColor().WithAlpha(kLitOpacity));
    // The grey of the badges reads on the page of the theme in use, as the count beside them must.
    const PWColor gray = PWColorUtils::GetReadableColor(palette::kMidGray, text.GetPageColor());
    if (kind != Kind::ChooseAlt) {
        graphics.DrawRotatedStockImage(GetImage(kind), box, gray, 0);
        return;
    }
    const PWAlternateLines lines(text, paragraphStart);
    graphics.DrawString(fmt::format("{}/{}", lines.GetShownIndex() + 1, lines.GetCount()), box, PWTextAlign::Center,
                        PWFontSpec(fontnames::kArial, kCounterFontSize, PWStyleBits::Plain, gray));
}

void PWParagraphMarker::Click(PWSPText& text) const {
    PWAlternateLines lines(text, paragraphStart);
    switch (kind) {
    case Kind::PreviousAlt:
        return lines.Step(-1);
    case Kind::NextAlt:
        return lines.Step(1);
    case Kind::AddAlt:
        return lines.Add();
    case Kind::RemoveAlt:
        return lines.Remove();
    case Kind::ChooseAlt:
        text.SetEngineSelection(PWRangeSpec(paragraphStart));
        return OfferAlternates(text, lines);
    }
}
