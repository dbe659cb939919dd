#include "productivity/dashboard/PWBarChartView.h"

#include "core/PWAbstractSingleton.h"
#include "tests/platform/support/FixedPitchGraphicsFactory.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/productivity/support/ProductivityTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsSupersetOf;
using Shape = RecordingGraphicsImp::Shape;
using ShapeKind = RecordingGraphicsImp::ShapeKind;

namespace {

/// What one off-screen picture recorded.
struct Picture {
    std::vector<Shape> shapes;
    std::vector<std::string> texts;
};

/// Keeps what every off-screen graphics drew, where the chart should draw nothing: a bitmap between it and the
/// screen would blur it at a pixel ratio above 1.
class CapturingFactory : public FixedPitchGraphicsFactory {
public:
    std::vector<Picture> pictures;

    std::unique_ptr<PWGraphicsImp> NewGraphicsImp() override { return std::make_unique<Capturing>(pictures); }

private:
    class Capturing : public RecordingGraphicsImp {
    public:
        explicit Capturing(std::vector<Picture>& sink) : mSink(sink) {}
        ~Capturing() override {
            if (!shapes.empty() || !runs.empty())
                mSink.push_back({shapes, GetTexts()});
        }

    private:
        std::vector<Picture>& mSink;
    };
};

const PWColor kBlue(25443, 42919, 61423);
const PWColor kGoalGreen(0x1414, 0x8C8C, 0);

std::shared_ptr<PWBarChartData> DayOfMinutes(const std::map<int, float>& minutes) {
    auto data = std::make_shared<PWBarChartData>();
    float maximum = 0;
    for (int hour = 0; hour < 24; ++hour) {
        const float value = minutes.contains(hour) ? minutes.at(hour) : 0;
        data->AddEntry({static_cast<float>(hour), value, LocalDate(2024, 5, 7, hour)});
        maximum = std::max(maximum, value);
    }
    data->SetMaxValue(maximum);
    data->SetXAxisKind(PWBarChartData::kHourBars);
    data->SetUnit(PWBarChartData::kMinutes);
    return data;
}

std::vector<Shape> OfColor(const std::vector<Shape>& shapes, ShapeKind kind, const PWColor& color) {
    std::vector<Shape> found;
    std::ranges::copy_if(shapes, std::back_inserter(found),
                         [&](const Shape& shape) { return shape.kind == kind && shape.color == color; });
    return found;
}

class BarChart : public testing::Test {
protected:
    BarChart() : mFactory(std::make_unique<CapturingFactory>()) {}

    [[nodiscard]] CapturingFactory& Factory() {
        return static_cast<CapturingFactory&>(*PWGraphicsFactory::GetInstance());
    }

    const PWRect mFrame = PWRect::FromSize(0, 0, 640, 298);
    RecordingGraphics mScreen{640, 298};

private:
    PWScopedInstance<PWGraphicsFactory> mFactory;
};

TEST_F(BarChart, NiceStepsMakeRoomForTheLargestValue) {
    const PWBarChartView view;
    const std::pair<float, int> steps[] = {{1, 1}, {3, 1}, {8, 3}, {10, 5}, {37, 10}, {39, 10}, {40, 20}, {120, 50},
                                           {1000, 500}};
    for (const auto& [maximum, step] : steps)
        EXPECT_EQ(view.GetNiceStep(maximum), step) << maximum;
}

TEST_F(BarChart, ADayOfMinutesShowsItsHoursAndAnHourLongAxis) {
    PWBarChartView view(0, {{0, DayOfMinutes({{9, 30}, {14, 75}})}}, mFrame, 4, 6);
    view.SetYAxis(15, PWBarChartData::kMinutes);
    view.Draw(mScreen, mFrame, mFrame.width, false, 0, 0);
    EXPECT_THAT(Factory().pictures, testing::IsEmpty()) << "drawn straight onto the screen";
    EXPECT_THAT(mScreen.Drawn().GetTexts(),
                ElementsAre("6 PM", "12 PM", "6 AM", "12 AM", "60", "45", "30", "15", "Min."));

    // Zero bars are not drawn, and a bar above the axis stops at its top.
    const auto bars = OfColor(mScreen.Drawn().shapes, ShapeKind::Fill, kBlue);
    ASSERT_EQ(bars.size(), 2U);
    const double axisHeight = view.GetBaseline() - view.GetYLines().front();
    EXPECT_DOUBLE_EQ(bars[0].bounds.height, axisHeight) << "75 minutes, cut at 60";
    EXPECT_NEAR(bars[1].bounds.height, axisHeight / 2, 1);
    EXPECT_LT(bars[1].bounds.x, bars[0].bounds.x) << "nine o'clock lies left of two";
    EXPECT_EQ(view.GetVisibleData()->GetEntries().size(), 24U);
}

TEST_F(BarChart, AYearIsLabelledByMonthInitialsOldestFirst) {
    auto year = std::make_shared<PWBarChartData>();
    for (const int month : {6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5})
        year->AddEntry({static_cast<float>(month), 2, LocalDate(2024, month, 1)});
    year->SetXAxisKind(PWBarChartData::kMonths);
    year->SetUnit(PWBarChartData::kPages);
    year->SetMaxValue(2);
    PWBarChartView view(0, {{0, year}}, mFrame, 12, 1);
    view.Draw(mScreen, mFrame, mFrame.width, false, 0, 0);
    EXPECT_THAT(Factory().pictures, testing::IsEmpty());
    std::vector<std::string> initials = mScreen.Drawn().GetTexts();
    initials.resize(12);
    std::ranges::reverse(initials);
    EXPECT_THAT(initials, ElementsAre("J", "J", "A", "S", "O", "N", "D", "J", "F", "M", "A", "M"));
    EXPECT_EQ(OfColor(mScreen.Drawn().shapes, ShapeKind::Fill, kBlue).size(), 12U);
}

TEST_F(BarChart, AGoalLineIsDrawnOnlyForAGoal) {
    auto week = std::make_shared<PWBarChartData>();
    for (int day = 0; day < 7; ++day)
        week->AddEntry({0, static_cast<float>(day * 100), LocalDate(2024, 5, 1 + day)});
    week->SetXAxisKind(PWBarChartData::kWeekdays);
    week->SetUnit(PWBarChartData::kWords);
    PWBarChartView view(0, {{0, week}}, mFrame, 7, 1);
    view.Draw(mScreen, mFrame, mFrame.width, true, 1000, 0);
    EXPECT_TRUE(OfColor(mScreen.Drawn().shapes, ShapeKind::Line, kGoalGreen).empty());
    EXPECT_THAT(mScreen.Drawn().GetTexts(), IsSupersetOf({"Wed", "Tue"}));

    RecordingGraphics withGoal{640, 298};
    view.Draw(withGoal, mFrame, mFrame.width, true, 1000, 750);
    const auto goal = OfColor(withGoal.Drawn().shapes, ShapeKind::Line, kGoalGreen);
    ASSERT_EQ(goal.size(), 1U);
    EXPECT_NEAR(goal.front().bounds.y, view.GetBaseline() - 750 * view.GetPixelsPerUnit(), 1);
}

} // namespace
