#include "panes/changes/PWTrackChangesPopoverController.h"
#include "panes/changes/ShortDateFormat.h"

#include <gtest/gtest.h>

namespace {

/// A popover that is always on show.
class ShownPopover final : public PWTrackChangesPopoverController {
public:
    void Hide() override {}
    [[nodiscard]] bool IsShown() const override { return shown; }
    void HideIfScrolledAway() override {}

    bool shown = true;

private:
    bool Present(const PWChangeRecord& /*record*/, bool /*delayed*/) override { return true; }
};

// A change of 40 by 16 pixels, and a popover 60 high that stands at its right, centred on it.
const PWRect kChange = PWRect::FromSize(100, 200, 40, 16);
const PWRect kOnTheRight = PWRect::FromSize(141, 178, 200, 60);

TEST(PopoverCorridor, ThePointerMayTravelFromTheChangeToThePopover) {
    const struct {
        PWPoint point;
        bool hides;
    } cases[] = {
        {{110, 205}, false}, // on the change
        {{130, 190}, false}, // above it, inside the corridor's upper edge
        {{130, 230}, false}, // below it, inside the lower edge
        {{130, 180}, true},  // above the upper edge
        {{130, 236}, true},  // below the lower edge
        {{90, 205}, true},   // on the side away from the popover
        {{150, 205}, true},  // past the popover's edge, which is its own to follow
    };
    const ShownPopover popover;
    for (const auto& [point, hides] : cases)
        EXPECT_EQ(popover.ShouldHideOnMouseMove(point, kChange, kOnTheRight), hides) << point.x << ", " << point.y;
}

TEST(PopoverCorridor, NothingHoldsAHiddenPopover) {
    ShownPopover popover;
    popover.shown = false;
    EXPECT_TRUE(popover.ShouldHideOnMouseMove({110, 205}, kChange, kOnTheRight));
}

TEST(ShortDateFormat, TheFirstWithAShortYearWinsElseTheFirst) {
    const struct {
        std::vector<std::string> offered;
        std::string chosen;
    } cases[] = {
        {{"M/d/yy", "MM/dd/yyyy"}, "M/d/yy"},
        {{"dd/MM/yyyy", "d/M/yy", "d.M.yy"}, "d/M/yy"},
        {{"dd/MM/yyyy", "yyyy-MM-dd"}, "dd/MM/yyyy"},
        {{}, ""},
    };
    for (const auto& [offered, chosen] : cases)
        EXPECT_EQ(ChooseShortDateFormat(offered), chosen) << offered.size();
}

} // namespace
