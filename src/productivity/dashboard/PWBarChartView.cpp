#include "productivity/dashboard/PWBarChartView.h"

#include "core/PWCoreUtils.h"
#include "core/strings/PWStringUtils.h"
#include "core/styles/PWFontSpec.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWPenSpec.h"

#include <cmath>

namespace {

constexpr char kLabelFont[] = "Arial";
constexpr int kLabelPoints = 12;
constexpr int kLabelInset = 4;
constexpr int kMinutesPerHour = 60;

std::string UnitName(int unit) {
    switch (unit) {
    case PWBarChartData::kWords:
        return "Words";
    case PWBarChartData::kPages:
        return "Pages";
    case PWBarChartData::kMinutes:
        return "Min.";
    case PWBarChartData::kHours:
        return "Hours";
    default:
        return {};
    }
}

std::string XLabel(const PWBarChartData& data, const PWBarChartEntry& entry) {
    switch (data.GetXAxisKind()) {
    case PWBarChartData::kHourBars:
        return PWStringUtils::GetHourString(static_cast<int>(entry.x));
    case PWBarChartData::kWeekdays:
        return PWStringUtils::GetWeekdayAbbreviation(entry.date);
    case PWBarChartData::kDaysOfMonth:
        return PWStringUtils::Trimmed(PWStringUtils::GetDayOfMonthString(entry.date));
    case PWBarChartData::kMonths:
        return PWStringUtils::GetMonthInitial(static_cast<int>(entry.x));
    default:
        return {};
    }
}

PWRect Normalised(const PWRect& rect) {
    PWRect result = rect;
    if (result.width < 0) {
        result.x += result.width;
        result.width = -result.width;
    }
    if (result.height < 0) {
        result.y += result.height;
        result.height = -result.height;
    }
    return result;
}

} // namespace

PWBarChartView::PWBarChartView(double scrollOffset, PageCache cache, const PWRect& frame, float sectionsPerPage,
                               int barsPerSection)
    : mPageCache(std::move(cache)), mScrollOffset(scrollOffset) {
    SetFrame(frame, sectionsPerPage, barsPerSection);
}

void PWBarChartView::SetFrame(const PWRect& rect, float sectionsPerPage, int barsPerSection) {
    mFrameRect = Normalised(rect);
    // A frame smaller than its margins keeps an empty plot rather than one turned inside out.
    mPlotRect = PWRect::FromSize(mFrameRect.x, mFrameRect.y + kTopMargin, std::max(0, mFrameRect.width - kRightMargin),
                                 std::max(0, mFrameRect.height - kTopMargin - kBottomMargin));
    mSectionsPerPage = sectionsPerPage > 0 ? sectionsPerPage : 1;
    mBarsPerSection = std::max(1, barsPerSection);
    mSectionWidth = static_cast<int>(mPlotRect.width / mSectionsPerPage);
    mGridSpacing = std::max(0, static_cast<int>((mPlotRect.height - kBottomMargin) / kDivisions));
    mBarsPerPage = std::max(1, static_cast<int>(static_cast<float>(mBarsPerSection) * mSectionsPerPage));
}

void PWBarChartView::SetYAxis(int step, int unit) {
    mYStep = std::max(1, step);
    mUnit = unit;
}

int PWBarChartView::GetYStep(int& unit) const {
    if (mVisibleData)
        unit = mVisibleData->GetUnit();
    return mYStep;
}

int PWBarChartView::GetPageWidth() const {
    return static_cast<int>(static_cast<float>(mSectionWidth) * mSectionsPerPage);
}

double PWBarChartView::GetPageOffset(int pages) const {
    const double whole = std::floor(mSectionsPerPage);
    const double fraction = mSectionsPerPage - whole;
    if (fraction == 0)
        return pages * mSectionsPerPage * mSectionWidth;
    // Pages of a fractional number of sections alternate between starting on a line and between two.
    const int a = pages % 2 ? pages / 2 : (pages + 1) / 2;
    const int b = pages % 2 ? (pages + 1) / 2 : pages / 2;
    const int span = static_cast<int>(mSectionWidth * mSectionsPerPage * pages);
    return static_cast<int>(fraction * mSectionWidth * a + span) + (1 - fraction) * mSectionWidth * b;
}

int PWBarChartView::GetNiceStep(float maximum) const {
    const int divisions = static_cast<int>(kDivisions);
    const int x = std::max(1, static_cast<int>(std::ceil(maximum)));
    const int power = static_cast<int>(std::log10(x));
    const int unit = static_cast<int>(std::pow(10, power));
    const int d = static_cast<int>(unit * kDivisions);
    int e = static_cast<int>(d - (x % d) + maximum);
    if (e / 2 > x && (e / 2) % divisions == 0)
        e = static_cast<int>(e * 0.5);
    if (const int f = static_cast<int>(kDivisions * 10); f > x && f < e)
        e = f;
    return std::max(1, static_cast<int>(e / kDivisions));
}

int PWBarChartView::GetLabelFontSize() const {
    return static_cast<int>(PWCoreUtils::AdjustToDeviceDPI(kLabelPoints));
}

void PWBarChartView::Draw(PWGraphics& graphics, const PWRect& rect, int drawingWidth, bool secondPass, float maximum,
                          float goal) {
    if (rect.width == 0 && rect.height == 0)
        return;
    // The scrolled part is drawn straight onto the device, within the chart, so that it is as sharp as the rest at
    // any pixel density: a bitmap in between would have the screen's pixels only at a ratio of 1.
    {
        const PWGraphics::StateScope state(graphics);
        graphics.ClipTo(PWRectF::From(rect));
        graphics.Translate(std::lround(mScrollOffset), 0);
        DrawGrid(graphics, rect, drawingWidth);
        DrawBars(graphics, secondPass, maximum);
        DrawXLabels(graphics);
    }
    DrawYLabels(graphics);
    DrawGoalLine(graphics, goal);
}

void PWBarChartView::DrawGrid(PWGraphics& graphics, const PWRect& rect, int drawingWidth) {
    const int scroll = static_cast<int>(std::lround(mScrollOffset));
    const PWRect shifted = PWRect::FromSize(mFrameRect.x - scroll, mFrameRect.y, mFrameRect.width, mFrameRect.height);
    graphics.FrameAndFillRect(shifted, PWPenSpec(mColors.background), PWFillSpec(mColors.background));
    mXLines.clear();
    mYLines.clear();

    // The section lines of page 0, from its right end leftwards, drawn where the page under the scroll position and
    // the page before it lie.
    const PWPenSpec sectionPen(mColors.grid, PWPenPattern::Dotted);
    const double fraction = mSectionsPerPage - std::floor(mSectionsPerPage);
    const double pageOffset = GetPageOffset(1);
    const int page = pageOffset > 0 ? static_cast<int>(mScrollOffset / pageOffset) : 0;
    if (mSectionWidth > 0) {
        for (int x = mPlotRect.GetRight(); x >= mFrameRect.x; x -= mSectionWidth) {
            if (fraction > 0 && x < mPlotRect.x + fraction * mSectionWidth)
                break;
            mXLines.insert(mXLines.begin(), x);
            for (const int shownPage : {page, page + 1}) {
                const int at = static_cast<int>(x - GetPageOffset(shownPage));
                graphics.DrawLine({at, mPlotRect.y}, {at, mPlotRect.GetBottom()}, sectionPen);
            }
        }
    }

    const PWPenSpec valuePen(mColors.grid);
    if (mGridSpacing > 0) {
        for (int y = mPlotRect.y; y <= mPlotRect.GetBottom(); y += mGridSpacing) {
            mYLines.push_back(y);
            graphics.DrawLine({mFrameRect.x - scroll, y}, {mPlotRect.GetRight(), y}, valuePen);
            if (std::ssize(mYLines) > static_cast<int>(kDivisions))
                break;
        }
    }
    mBaseline = mYLines.empty() ? mPlotRect.GetBottom() : mYLines.back();
    mLeftEdge = mPlotRect.x - drawingWidth;
    (void)rect;
}

PWBarChartView::BarGeometry PWBarChartView::GetBarGeometry() const {
    const int m = mBarsPerSection;
    const int w = mSectionWidth;
    BarGeometry bars;
    bars.gap = static_cast<int>(std::ceil(w * (m == 1 ? 0.1 : 0.2) / m));
    bars.width = std::max(0, (w - bars.gap * (m + 1)) / m);
    bars.pad = static_cast<int>((w - bars.gap * (m - 1) - m * bars.width) * 0.5);
    return bars;
}

void PWBarChartView::DrawBars(PWGraphics& graphics, bool secondPass, float maximum) {
    if (!secondPass)
        mVisibleData = std::make_shared<PWBarChartData>();
    if (mPageCache.empty() || mXLines.empty())
        return;
    if (secondPass) {
        if (const int ceiling = static_cast<int>(std::ceil(maximum)); ceiling != 0)
            mYStep = GetNiceStep(static_cast<float>(ceiling));
    }
    const int pageWidth = GetPageWidth();
    const int current = pageWidth > 0 ? static_cast<int>(mScrollOffset / pageWidth) : 0;
    for (int page = current - 1; page <= current + 1; ++page) {
        const auto found = mPageCache.find(page);
        if (found != mPageCache.end() && found->second)
            DrawPageBars(graphics, page, *found->second, secondPass);
    }
}

void PWBarChartView::DrawPageBars(PWGraphics& graphics, int page, const PWBarChartData& data, bool secondPass) {
    double axisMax = mYStep * kDivisions;
    const bool minutesOfADay = mVisibleData && mVisibleData->GetXAxisKind() == PWBarChartData::kHourBars &&
                               mVisibleData->GetUnit() == PWBarChartData::kMinutes && kDivisions == 4;
    if (minutesOfADay) {
        mYStep = 15;
        axisMax = kMinutesPerHour;
    }
    mPixelsPerUnit = axisMax > 0 ? mGridSpacing * kDivisions / axisMax : 0;
    const double axisHeight = mYStep * mPixelsPerUnit * kDivisions;

    const BarGeometry bars = GetBarGeometry();
    const int m = mBarsPerSection;
    const auto& entries = data.GetEntries();
    const int count = static_cast<int>(entries.size());
    const int visibleLeft = static_cast<int>(mPlotRect.x - mScrollOffset);
    const PWPenSpec barPen(mColors.bar);
    const PWFillSpec barFill(mColors.bar);
    for (int i = count - 1; i >= 0; --i) {
        const PWBarChartEntry& entry = entries[static_cast<std::size_t>(i)];
        const int k = mBarsPerPage * page + (count - 1 - i);
        double drawn = entry.GetDrawnValue();
        if (secondPass && mVisibleData && mVisibleData->GetUnit() == PWBarChartData::kHours &&
            entry.displayValue == PWBarChartEntry::kUnsetDisplayValue)
            drawn = entry.value / kMinutesPerHour;
        const int height = static_cast<int>(std::min(std::ceil(drawn * mPixelsPerUnit), axisHeight));
        const int x = static_cast<int>(std::lround(mXLines.back() - mSectionWidth * (k / m) -
                                                   (k % m) * (bars.gap + bars.width) - bars.pad - bars.width));
        const int y = static_cast<int>(std::lround(mBaseline - height));
        if (!secondPass) {
            const int centre = x + bars.width / 2;
            if (centre >= visibleLeft && centre <= visibleLeft + mPlotRect.width) {
                mVisibleData->AddEntry(entry);
                mVisibleData->SetUnit(data.GetUnit());
                mVisibleData->SetXAxisKind(data.GetXAxisKind());
                mVisibleData->SetMaxValue(std::max(mVisibleData->GetMaxValue(), static_cast<float>(drawn)));
            }
        }
        if (drawn != 0 && height > 0)
            graphics.FrameAndFillRect(PWRect::FromSize(x, y, bars.width, height), barPen, barFill);
    }
}

void PWBarChartView::DrawXLabels(PWGraphics& graphics) {
    if (mXLines.empty())
        return;
    const int scroll = static_cast<int>(std::lround(mScrollOffset));
    const PWRect band = PWRect::FromSize(mFrameRect.x - scroll, mPlotRect.GetBottom(), mFrameRect.width,
                                         mFrameRect.GetBottom() - mPlotRect.GetBottom());
    graphics.FillRect(band, mColors.background);

    const int fontSize = GetLabelFontSize();
    PWFontSpec font(kLabelFont, fontSize, PWStyleBits::Bold);
    font.SetTextColor(mColors.label);
    const int m = mBarsPerSection;
    const int pageWidth = GetPageWidth();
    const int current = pageWidth > 0 ? static_cast<int>(mScrollOffset / pageWidth) : 0;
    for (const auto& [page, data] : mPageCache) {
        if (!data || page < current - 1 || page > current + 1)
            continue;
        const auto& entries = data->GetEntries();
        const int count = static_cast<int>(entries.size());
        for (int index = (mBarsPerPage * page) % m + count - m; index >= 0 && index < count; index -= m) {
            int x = 0;
            if (page == 0) {
                const auto line = static_cast<std::size_t>(index / m);
                if (line >= mXLines.size())
                    continue;
                x = mXLines[line];
            } else {
                x = mXLines.back() - ((mBarsPerPage * page + count - index) / m) * mSectionWidth;
            }
            graphics.DrawStringAt(XLabel(*data, entries[static_cast<std::size_t>(index)]),
                                  {x + fontSize / 2, mPlotRect.GetBottom() - fontSize / 2}, font);
        }
    }
}

void PWBarChartView::DrawYLabels(PWGraphics& graphics) {
    graphics.FillRect(PWRect(mPlotRect.GetRight() + 1, mFrameRect.y, mFrameRect.GetRight(), mFrameRect.GetBottom()),
                      mColors.background);
    const int fontSize = GetLabelFontSize();
    PWFontSpec font(kLabelFont, fontSize, PWStyleBits::Bold);
    font.SetTextColor(mColors.label);
    PWFontSpec unitFont = font;
    unitFont.SetSize(fontSize - 1);
    const int unit = mVisibleData && !mVisibleData->GetEntries().empty() ? mVisibleData->GetUnit() : mUnit;
    const int count = static_cast<int>(mYLines.size());
    for (int i = 0; i < count; ++i) {
        const PWPoint at{mPlotRect.GetRight() + kLabelInset, mYLines[static_cast<std::size_t>(i)] + fontSize / 2};
        const std::string unitName = i == count - 1 ? UnitName(unit) : std::string();
        if (!unitName.empty())
            graphics.DrawStringAt(unitName, at, unitFont);
        else
            graphics.DrawStringAt(
                PWStringUtils::GetStringWithCommasFromFloat(static_cast<float>((count - 1 - i) * mYStep), 2), at, font);
    }
}

void PWBarChartView::DrawGoalLine(PWGraphics& graphics, float goal) {
    if (goal <= 0)
        return;
    const int y = static_cast<int>(std::lround(mBaseline - goal * mPixelsPerUnit));
    graphics.DrawLine({mPlotRect.x, y}, {mPlotRect.GetRight(), y}, PWPenSpec(2, 2, mColors.goal, PWPenPattern::Dotted));
}
