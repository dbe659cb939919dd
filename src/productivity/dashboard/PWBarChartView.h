#pragma once

#include "core/color/PWColor.h"
#include "platform/graphics/GraphicsTypes.h"
#include "productivity/dashboard/PWBarChartData.h"

#include <map>
#include <memory>
#include <vector>

class PWGraphics;

/// Draws the dashboard's chart: a row of pages from right (page 0, the period that ends now) to left, scrolled by a
/// pixel offset, over a grid of dashed section lines and solid value lines, with labels below and to the right and a
/// dashed goal line. Made afresh for every drawing. Only the page under the scroll position and its neighbours are
/// drawn, composed off-screen and copied once.
class PWBarChartView {
public:
    using PageCache = std::map<int, std::shared_ptr<PWBarChartData>>;

    /// The chart's colours, which follow the theme.
    struct Colors {
        PWColor background = PWColor::kWhite;
        PWColor grid = PWColor::Gray(52000);
        PWColor bar = PWColor(25443, 42919, 61423);
        PWColor goal = PWColor(0x1414, 0x8C8C, 0);
        PWColor label = PWColor::Gray(52000);
    };

    static constexpr int kBottomMargin = 34;
    static constexpr int kRightMargin = 40;
    static constexpr int kTopMargin = 24;
    static constexpr double kDivisions = 4;

    PWBarChartView() = default;
    PWBarChartView(double scrollOffset, PageCache cache, const PWRect& frame, float sectionsPerPage,
                   int barsPerSection);
    virtual ~PWBarChartView() = default;

    virtual void SetPageCache(PageCache cache) { mPageCache = std::move(cache); }
    virtual void SetFrame(const PWRect& rect, float sectionsPerPage, int barsPerSection);
    virtual void SetScrollOffset(double offset) { mScrollOffset = offset; }
    virtual void SetYAxis(int step, int unit);
    /// The value of a division, and the unit of the bars found on screen when there are any.
    virtual int GetYStep(int& unit) const;
    /// The first pass also collects the bars whose centre lies in the plot; the second scales to `maximum`.
    virtual void Draw(PWGraphics& graphics, const PWRect& rect, int drawingWidth, bool secondPass, float maximum,
                      float goal);
    [[nodiscard]] virtual int GetPageWidth() const;
    /// The bars collected by the first pass, which the second pass still reads.
    [[nodiscard]] virtual std::shared_ptr<PWBarChartData> GetVisibleData() const { return mVisibleData; }
    /// A round value for each of the axis' divisions that makes room for `maximum`.
    [[nodiscard]] virtual int GetNiceStep(float maximum) const;

    void SetColors(const Colors& colors) { mColors = colors; }
    /// The pixels from the right end of page 0 to the right end of page `pages`.
    [[nodiscard]] double GetPageOffset(int pages) const;
    [[nodiscard]] const std::vector<int>& GetYLines() const { return mYLines; }
    [[nodiscard]] double GetPixelsPerUnit() const { return mPixelsPerUnit; }
    [[nodiscard]] int GetBaseline() const { return mBaseline; }

private:
    struct BarGeometry {
        int gap = 0;
        int width = 0;
        int pad = 0;
    };

    void DrawGrid(PWGraphics& graphics, const PWRect& rect, int drawingWidth);
    void DrawBars(PWGraphics& graphics, bool secondPass, float maximum);
    void DrawPageBars(PWGraphics& graphics, int page, const PWBarChartData& data, bool secondPass);
    void DrawXLabels(PWGraphics& graphics);
    void DrawYLabels(PWGraphics& graphics);
    void DrawGoalLine(PWGraphics& graphics, float goal);
    [[nodiscard]] BarGeometry GetBarGeometry() const;
    [[nodiscard]] int GetLabelFontSize() const;

    PageCache mPageCache;
    PWRect mPlotRect;
    PWRect mFrameRect;
    double mScrollOffset = 0;
    int mSectionWidth = 0;
    int mGridSpacing = 0;
    int mLeftEdge = 0;
    int mBaseline = 0;
    float mSectionsPerPage = 4;
    int mBarsPerSection = 1;
    int mBarsPerPage = 1;
    std::vector<int> mXLines;
    std::vector<int> mYLines;
    int mYStep = 5;
    std::shared_ptr<PWBarChartData> mVisibleData;
    double mPixelsPerUnit = 0;
    int mUnit = PWBarChartData::kNoUnit;
    Colors mColors;
};
