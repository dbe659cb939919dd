// The Story Map's timeline of page eighths: how long it runs, where each eighth lies, and zoom.

#include "boards/board/PWDisplayBoardDelegate.h"
#include "boards/items/PWItem.h"
#include "boards/items/PWStoryMapSceneItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/styles/PWFontSpec.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScriptUtils.h"
#include "script/ScriptNotifications.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/script/support/PagedScriptTest.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/undo/PWUndoRecorder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <map>

using namespace attributes;

namespace {

using Rect = PWGenericRect<int>;

/// A view of a given width that notes what the board tells it, and may ask for a rebuild while it lays out.
class TimelineView : public PWDisplayBoardDelegate {
public:
    std::optional<Rect> GetVisibleRect(PWDisplayBoard& /*board*/) override { return Rect::FromSize(0, 0, width, 100); }
    void RecacheItems(PWDisplayBoard& board, std::span<PWItem* const> items) override {
        ++recaches;
        for (const PWItem* item : items)
            recached.push_back(item->GetUUID());
        if (rebuildWhileLayingOut)
            nestedRebuilds.push_back(static_cast<PWStoryMapDisplayBoard&>(board).RebuildTimeline());
    }
    void DidChangeZoomLevel(PWDisplayBoard& /*board*/, double zoom) override { toldZooms.push_back(zoom); }
    void DidChangeLayout(PWDisplayBoard& /*board*/, const Rect& rect) override { changedLayouts.push_back(rect); }

    int width = 0;
    int recaches = 0;
    /// The items handed over by the layouts since it was last emptied.
    std::vector<PWUUID> recached;
    bool rebuildWhileLayingOut = false;
    std::vector<bool> nestedRebuilds;
    std::vector<double> toldZooms;
    /// Where the board said its layout changed.
    std::vector<Rect> changedLayouts;
};

class StoryMapTimelineTest : public ScriptTest {
protected:
    StoryMapTimelineTest() {
        Load({{"Scene Heading", "INT. KITCHEN - DAY"}, {"Action", "Rain."}});
        Script().UpdateSceneList();
        board->SetScript(&Script());
        board->AddDelegate(view);
    }

    void PlaceBeat(double goal, double length) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        beat->FindValue(kPageGoal)->AssignValue(goal);
        beat->FindValue(kGoalLength)->AssignValue(length);
        beat->SetSubordinateTo(beat->GetSubordinateTo().GetKind(), goal * PWStoryMapDisplayBoard::kEighthsPerPage, 0);
        Script().GetListMgr().AddListItem(board->GetListID(), beat);
        beat->GetOrCreateItem(board->GetListID(), kItemTypeBeat, board.get());
        board->BringItemToFront(beat->GetUUID());
    }

    std::shared_ptr<PWStoryMapDisplayBoard> board = std::make_shared<PWStoryMapDisplayBoard>();
    std::shared_ptr<TimelineView> view = std::make_shared<TimelineView>();
};

TEST_F(StoryMapTimelineTest, TheTimelineRunsToTheTargetLengthOrTheLastGoal) {
    ASSERT_EQ(Text().CountPages(), 1);
    Script().SetTargetScriptLength(5);
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_EQ(board->GetEighthCount(), 40);
    const auto& slots = board->GetEighthSlots();
    EXPECT_EQ(slots[0].label, Text().FormatNumberLabel(0));
    EXPECT_EQ(slots[8].label, "2");
    EXPECT_EQ(slots[9].label, "");
    EXPECT_EQ(slots[39].pageNumber, 5);
    EXPECT_EQ(slots[39].pageIndex, 4);
    EXPECT_EQ(board->GetVisibleSlots().size(), 40U);

    // A goal from page 10 for two pages ends on page 12, and one page more is shown after it.
    PlaceBeat(10, 2);
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_EQ(board->GetEighthCount(), 13 * 8);
}

TEST_F(StoryMapTimelineTest, EachRebuildLabelsThePagesAsTheTextNowDoes) {
    Script().SetTargetScriptLength(3);
    const auto labels = [&] {
        std::vector<std::string> found;
        const auto& slots = board->GetEighthSlots();
        for (std::size_t slot = 0; slot < slots.size(); slot += PWStoryMapDisplayBoard::kEighthsPerPage)
            found.push_back(slots[slot].label);
        return found;
    };
    ASSERT_TRUE(board->RebuildTimeline());
    ASSERT_THAT(labels(), testing::ElementsAre("1", "2", "3"));

    // The text's page takes the number that it starts from; the pages of the target past it keep their own.
    Text().GetHeaderMgr().SetStartingPage(10);
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_THAT(labels(), testing::ElementsAre("11", "2", "3"));
    Text().SetPageLabelFunctions([](int number) { return "p" + std::to_string(number); },
                                 [](const std::string& /*label*/) { return -1; });
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_THAT(labels(), testing::ElementsAre("p11", "2", "3"));
    Text().GetHeaderMgr().SetStartingPage(0);
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_THAT(labels(), testing::ElementsAre("p1", "2", "3"));
}

// The script's one page and the target's pages past it, numbered on the number line in each theme.
TEST_F(StoryMapTimelineTest, PagesPastTheScriptAreNumberedFainterThanItsOwnAndStillReadably) {
    Script().SetTargetScriptLength(30);
    PWThemes& themes = PWThemes::GetInstance();
    const std::string day = themes.GetCurrentThemeName();
    for (const std::string& theme :
         {std::string(PWThemeIdConstants::kNightMode), std::string(PWThemeIdConstants::kMidnightMode), day}) {
        SCOPED_TRACE(theme);
        themes.SetCurrentTheme(theme);
        ASSERT_TRUE(board->RebuildTimeline());
        RecordingGraphics graphics(board->GetBounds().width, 300);
        board->DrawBackground(graphics, Rect::FromSize(0, 0, board->GetBounds().width, 300));
        themes.SetCurrentTheme(day);

        const auto& drawn = graphics.Drawn();
        ASSERT_FALSE(drawn.shapes.empty());
        // The number line's ground is filled first, behind everything.
        const PWColor ground = drawn.shapes.front().color;
        const auto* own = drawn.FindRun("1");
        const auto* past = drawn.FindRun("10");
        ASSERT_TRUE(own && past);
        const double ownContrast = PWColorUtils::GetContrastRatio(own->color, ground);
        const double pastContrast = PWColorUtils::GetContrastRatio(past->color, ground);
        EXPECT_GE(ownContrast, PWColorUtils::kReadableContrast);
        EXPECT_GE(pastContrast, PWColorUtils::kPlaceholderContrast);
        EXPECT_LT(pastContrast, ownContrast) << "past the script's end, fainter than its own page";
    }
}

TEST_F(StoryMapTimelineTest, EighthsAndXConvertBothWays) {
    Script().SetTargetScriptLength(5);
    ASSERT_TRUE(board->RebuildTimeline());
    ASSERT_FLOAT_EQ(board->GetEighthWidth(), 50.0F);

    struct Case {
        double eighth;
        int x;
    };
    for (const Case& c : {Case{-1, -1}, Case{0, 0}, Case{8.7, 400}, Case{39, 1950}, Case{40, 2000}, Case{500, 2000}})
        EXPECT_EQ(board->EighthToX(c.eighth), c.x) << c.eighth;

    struct Back {
        int x;
        int eighth;
    };
    for (const Back& c : {Back{-30, 0}, Back{0, 0}, Back{399, 7}, Back{400, 8}, Back{449, 8}, Back{9000, 39}})
        EXPECT_EQ(board->XToEighth(c.x), c.eighth) << c.x;
    EXPECT_EQ(board->ClampToTimeline(5000), 39);
    EXPECT_EQ(board->ClampToTimeline(-5), 0);
}

TEST_F(StoryMapTimelineTest, AnEmptyTimelineHasAnEighthOfFive) {
    const PWStoryMapDisplayBoard empty;
    EXPECT_EQ(empty.GetEighthCount(), 0);
    EXPECT_FLOAT_EQ(empty.GetEighthWidth(), 5.0F);
    EXPECT_EQ(empty.XToEighth(100), 0);
    EXPECT_EQ(empty.EighthToX(3), 2000);
    EXPECT_DOUBLE_EQ(empty.IdentityZoom(100), 5);
}

TEST_F(StoryMapTimelineTest, TheTimelineFollowsTheTargetAndTheSceneList) {
    // Attaching to the loaded script built it already.
    EXPECT_EQ(board->GetEighthCount(), Script().GetTargetScriptLength() * 8);
    Script().SetTargetScriptLength(7);
    EXPECT_EQ(board->GetEighthCount(), 7 * 8);

    // A beat that is neither placed nor linked to text leaves the map when the scene list is rebuilt.
    PlaceBeat(2, 1);
    PWUUID placed;
    for (const PWUUID& id : board->GetItemIdList())
        if (board->GetListItem(id)->GetListItemType() == kListItemTypeBeat)
            placed = id;
    ASSERT_TRUE(board->ContainsItem(placed));
    board->GetListItem(placed)->SetSubordinateTo(board->GetListItem(placed)->GetSubordinateTo().GetKind(), -1, 0);
    pw::Notifications().PostGenericNotification(notifications::kDidRebuildSceneList, &Script());
    EXPECT_FALSE(board->ContainsItem(placed));
}

TEST_F(StoryMapTimelineTest, ARebuildNeedsAReadySceneListAndRefusesToNest) {
    Script().SetTargetScriptLength(2);
    view->rebuildWhileLayingOut = true;
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_THAT(view->nestedRebuilds, testing::ElementsAre(false));
    // The guard is down again once the rebuild is over.
    view->rebuildWhileLayingOut = false;
    EXPECT_TRUE(board->RebuildTimeline());

    const auto unattached = std::make_shared<PWStoryMapDisplayBoard>();
    EXPECT_FALSE(unattached->RebuildTimeline());
}

TEST_F(StoryMapTimelineTest, TheScriptLaneLaysTheBoardOutToTheZoomedTimeline) {
    Script().SetTargetScriptLength(100);
    board->SetBounds(Rect::FromSize(0, 0, 10, 200));
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_EQ(board->GetTimelineWidth(), 2000);
    EXPECT_EQ(board->GetBounds().width, 2000);

    board->SetZoom(200);
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_EQ(board->GetTimelineWidth(), 4000);
    EXPECT_EQ(board->GetBounds().width, 4000);
    EXPECT_FLOAT_EQ(board->GetEighthWidth(), 5.0F);

    // Laid out once, the lane stays as it is when asked to.
    board->SetLayoutOnlyOnce(true);
    const int recaches = view->recaches;
    board->LayoutScriptLane();
    EXPECT_EQ(view->recaches, recaches);
}

TEST_F(StoryMapTimelineTest, ZoomFillsTheViewAndKeepsEighthsNarrow) {
    Script().SetTargetScriptLength(100);
    ASSERT_TRUE(board->RebuildTimeline());
    ASSERT_EQ(board->GetEighthCount(), 800);

    board->SetZoom(300);
    EXPECT_DOUBLE_EQ(board->GetZoom(), 300);
    // 800 eighths of 50 units would be wider than allowed.
    board->SetZoom(2000);
    EXPECT_DOUBLE_EQ(board->GetZoom(), 300);
    EXPECT_THAT(view->toldZooms, testing::ElementsAre(300, 300)) << "the views hear the zoom that holds";

    // A view wider than the timeline would be gets the zoom that fills it exactly.
    view->width = 3000;
    board->SetZoom(50);
    EXPECT_DOUBLE_EQ(board->GetZoom(), 150);

    EXPECT_DOUBLE_EQ(board->GetMaximumZoom(), 800 * 30 * 100 / 2000.0);
    EXPECT_DOUBLE_EQ(board->ScaleZoom(5), 200);
    EXPECT_DOUBLE_EQ(board->IdentityZoom(200), 5);
}

TEST_F(StoryMapTimelineTest, ItsZoomsRunFromFillingTheViewToTheWidestEighthsAndSetZoomKeepsToThem) {
    // No pointer has moved over the board yet: the least zoom comes from what the views show.
    view->width = 1074;
    Script().SetTargetScriptLength(100);
    ASSERT_TRUE(board->RebuildTimeline());
    const PWStoryMapDisplayBoard::ZoomRange range = board->GetZoomRange();
    EXPECT_DOUBLE_EQ(range.minimum, 100 * 1074 / 2000.0);
    EXPECT_DOUBLE_EQ(range.maximum, 800 * 30 * 100 / 2000.0);
    EXPECT_DOUBLE_EQ(board->GetMinimumZoom(), range.minimum);
    EXPECT_DOUBLE_EQ(board->GetMaximumZoom(), range.maximum);

    struct Case {
        double asked;
        double kept;
    };
    for (const auto [asked, kept] : {Case{10, range.minimum}, Case{range.minimum, range.minimum}, Case{53, range.minimum},
                                     Case{54, 54}, Case{range.maximum, range.maximum}, Case{range.maximum + 1, range.maximum}}) {
        board->SetZoom(asked);
        EXPECT_DOUBLE_EQ(board->GetZoom(), kept) << asked;
    }

    // Eight eighths of 30 units cannot fill a view 3000 wide: the one zoom kept is the one that fills it.
    Script().SetTargetScriptLength(1);
    ASSERT_TRUE(board->RebuildTimeline());
    ASSERT_EQ(board->GetEighthCount(), 8);
    view->width = 3000;
    const PWStoryMapDisplayBoard::ZoomRange narrow = board->GetZoomRange();
    EXPECT_DOUBLE_EQ(narrow.minimum, 150);
    EXPECT_DOUBLE_EQ(narrow.maximum, 150);
    board->SetZoom(150);
    EXPECT_DOUBLE_EQ(board->GetZoom(), 150);
}

TEST_F(StoryMapTimelineTest, NewItemsStartAtTheirEighth) {
    Script().SetTargetScriptLength(5);
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_EQ(board->GetNewItemRect(kItemTypeBeat, 8), Rect::FromSize(400, 5, 50, 16));
    EXPECT_EQ(board->GetNewItemRect(kItemTypeStructurePoint, 8), Rect::FromSize(392, 0, 16, 58));
    EXPECT_EQ(board->GetNewItemRect(kItemTypeSceneBeat, 8), Rect());
}

TEST_F(StoryMapTimelineTest, AnEmptyMapHintsAtDraggingBeatsOnceTheBeatBoardHasASize) {
    board->SetBounds(Rect::FromSize(0, 0, 10, 200));
    RecordingGraphics before(1000, 300);
    board->DrawForeground(before, Rect::FromSize(0, 0, 1000, 300));
    EXPECT_TRUE(before.Drawn().runs.empty()) << "no Beat Board to drag from";

    const auto beatBoard = std::make_shared<PWStoryMapDisplayBoard>();
    beatBoard->SetBounds(Rect::FromSize(0, 0, 10, 200));
    Script().AddDisplayBoard(PWScript::BoardSlot::BeatBoard, beatBoard);
    RecordingGraphics graphics(1000, 300);
    board->DrawForeground(graphics, Rect::FromSize(0, 0, 1000, 300));
    const auto* hint = graphics.Drawn().FindRun("Drag beats here to outline a story");
    ASSERT_NE(hint, nullptr);
    const PWPoint extent =
        graphics.GetTextExtent("Drag beats here to outline a story", PWFontSpec("Arial", 22, PWStyleBits::Bold));
    EXPECT_NEAR(hint->origin.x, 500 - extent.x / 2, 1.0);
    // The two outline lanes span 0 to 102; the hint sits across their middle.
    EXPECT_NEAR(hint->origin.y, 51 - extent.y / 2, extent.y);

    // On the lanes of every theme it reads as a placeholder does.
    PWThemes& themes = PWThemes::GetInstance();
    const std::string day = themes.GetCurrentThemeName();
    for (const std::string& theme :
         {std::string(PWThemeIdConstants::kNightMode), std::string(PWThemeIdConstants::kMidnightMode), day}) {
        themes.SetCurrentTheme(theme);
        RecordingGraphics themed(1000, 300);
        board->DrawForeground(themed, Rect::FromSize(0, 0, 1000, 300));
        const PWColor lanes = board->GetThemeColors().background;
        themes.SetCurrentTheme(day);
        const auto* shown = themed.Drawn().FindRun("Drag beats here to outline a story");
        ASSERT_NE(shown, nullptr) << theme;
        EXPECT_GE(PWColorUtils::GetContrastRatio(shown->color, lanes), PWColorUtils::kPlaceholderContrast) << theme;
    }

    PlaceBeat(1, 1);
    RecordingGraphics withBeat(1000, 300);
    board->DrawForeground(withBeat, Rect::FromSize(0, 0, 1000, 300));
    EXPECT_TRUE(withBeat.Drawn().runs.empty());
}

} // namespace

namespace {

/// Three full pages of a locked script on the map.
class LockedTimelineTest : public PagedScriptTest {
protected:
    LockedTimelineTest() {
        Load(FillerLines(3 * kLinesPerPage));
        Text().GetLockedPageMgr().LockPages();
        Script().SetTargetScriptLength(1);
        Script().UpdateSceneList();
        board->SetScript(&Script());
        board->AddDelegate(view);
    }

    /// The left edge of the timeline's page, counting every page that takes room on it.
    [[nodiscard]] int PageX(int slotPage) const {
        return static_cast<int>(std::lround(slotPage * 8 * board->GetEighthWidth()));
    }

    /// After an edit, once the scene list has caught up.
    bool Rebuild() {
        Script().UpdateSceneList();
        return board->RebuildTimeline();
    }

    /// Where the marker of the script's caret stands.
    [[nodiscard]] int MarkerX() {
        board->UpdateScriptLocationMarker();
        for (const PWUUID& id : board->GetItemIdList()) {
            if (board->GetListItem(id)->GetListItemType() == kListItemTypeScriptLocation)
                return board->GetItemBounds(id)->x;
        }
        return -1;
    }

    void Delete(const PWRange& range) {
        const PWUndoRecorder step(Text(), UndoKind::Clear);
        Text().DeleteText(range);
    }

    /// At the narrowest, a middle and the widest zoom, every point from left of the timeline to past its end reads
    /// as the last visible eighth whose left edge lies at or left of it, passing over those of inserted pages.
    void ExpectEveryPointReadsAsTheEighthAtOrLeftOfIt() {
        const PWStoryMapDisplayBoard::ZoomRange range = board->GetZoomRange();
        for (const double zoom : {range.minimum, (range.minimum + range.maximum) / 2, range.maximum}) {
            board->SetZoom(zoom);
            ASSERT_TRUE(Rebuild());
            const auto& visible = board->GetVisibleSlots();
            const int end = board->EighthToX(static_cast<double>(visible.size())) + 40;
            for (int x = -40; x < end; ++x) {
                int expected = 0;
                for (std::size_t slot = 0; slot < visible.size(); ++slot)
                    if (std::floor(visible[slot].x) <= x && !visible[slot].insertedPage)
                        expected = static_cast<int>(slot);
                ASSERT_EQ(board->XToEighth(x), expected)
                    << "x " << x << " with eighths " << board->GetEighthWidth() << " wide";
            }
        }
    }

    std::shared_ptr<PWStoryMapDisplayBoard> board = std::make_shared<PWStoryMapDisplayBoard>();
    std::shared_ptr<TimelineView> view = std::make_shared<TimelineView>();
};

TEST_F(LockedTimelineTest, ALetteredPageTakesRoomButTheGoalsFollowTheLockedNumbers) {
    PutCaret(OffsetOf("line 60."));
    Text().TypeText(std::string(10, '\r'));
    ASSERT_THAT(PageLabels(), testing::ElementsAre("1", "2", "2A", "3"));
    ASSERT_TRUE(Rebuild());

    ASSERT_EQ(board->GetEighthCount(), 4 * 8) << "no page is added after the text";
    EXPECT_TRUE(board->GetEighthSlots()[2 * 8].hidden);
    EXPECT_EQ(board->GetEighthSlots()[2 * 8].label, "2A");
    EXPECT_EQ(board->GetVisibleSlots().size(), 3U * 8);
    // A goal on page 3 lies over the page labelled 3, past 2A, and reads back as page 3.
    EXPECT_EQ(board->EighthToX(2 * 8), PageX(3));
    EXPECT_EQ(board->XToEighth(PageX(3)), 2 * 8);
    EXPECT_EQ(board->XToEighth(PageX(3) - 1), 2 * 8 - 1) << "a point over 2A stays on page 2";

    // The caret on page 3 is where page 3 lies.
    PutCaret(OffsetOf("line 109."));
    EXPECT_EQ(MarkerX(), PageX(3));
    ExpectEveryPointReadsAsTheEighthAtOrLeftOfIt();
}

TEST_F(LockedTimelineTest, APageMergedIntoAnotherFollowsItAndTheTextAfterItMovesOn) {
    Delete({OffsetOf("line 55."), OffsetOf("line 109.")});
    ASSERT_THAT(PageLabels(), testing::ElementsAre("1-2", "3"));
    ASSERT_TRUE(Rebuild());

    ASSERT_EQ(board->GetEighthCount(), 3 * 8);
    const auto& slots = board->GetEighthSlots();
    EXPECT_FALSE(slots[0].insertedPage);
    EXPECT_TRUE(slots[8].insertedPage);
    EXPECT_EQ(slots[8].pageNumber, 2);
    EXPECT_EQ(slots[16].pageNumber, 3);
    EXPECT_EQ(slots[16].label, "3");
    EXPECT_THAT(board->GetInsertedPagePositions(), testing::SizeIs(8));
    EXPECT_DOUBLE_EQ(board->GetInsertedPagePositions().front(), slots[8].x);

    // The second page of the text is page 3 of the locking, after the merged page 2.
    EXPECT_DOUBLE_EQ(board->ToTimelinePages(0.5), 0.5);
    EXPECT_DOUBLE_EQ(board->ToTimelinePages(1.25), 2.25);
    EXPECT_EQ(board->EighthToX(2 * 8), PageX(2));
    EXPECT_EQ(board->XToEighth(PageX(1) + 3), 7) << "a point over the merged page stays on the page it joined";
    PutCaret(OffsetOf("line 109."));
    EXPECT_EQ(MarkerX(), PageX(2));
    ExpectEveryPointReadsAsTheEighthAtOrLeftOfIt();

    // Past the text, the numbering goes on up to the target length.
    Script().SetTargetScriptLength(5);
    ASSERT_TRUE(Rebuild());
    EXPECT_EQ(board->GetEighthCount(), 5 * 8);
    EXPECT_EQ(board->GetEighthSlots()[4 * 8].label, "5");
}

} // namespace

namespace {

TEST_F(StoryMapTimelineTest, ItKnowsWhetherWhatItWasLaidOutForHasChangedSince) {
    board->SetBounds(Rect::FromSize(0, 0, 500, 200));
    EXPECT_TRUE(board->HasLayoutChangedSinceRebuild()) << "never laid out";
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_FALSE(board->HasLayoutChangedSinceRebuild());
    board->SetBounds(Rect::FromSize(0, 0, 700, 200));
    EXPECT_FALSE(board->HasLayoutChangedSinceRebuild()) << "the width follows the timeline, whatever is asked";

    board->SetBounds(Rect::FromSize(0, 0, 500, 260));
    EXPECT_TRUE(board->HasLayoutChangedSinceRebuild()) << "taller lanes";
    ASSERT_TRUE(board->RebuildTimeline());
    std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes = board->GetLaneInfos();
    std::erase_if(lanes, [](const auto& lane) { return lane.isScriptLane; });
    lanes.front().label = "Acts";
    board->SetLanes(lanes);
    EXPECT_TRUE(board->HasLayoutChangedSinceRebuild()) << "a lane renamed";
    ASSERT_TRUE(board->RebuildTimeline());

    PWThemes& themes = PWThemes::GetInstance();
    const std::string day = themes.GetCurrentThemeName();
    themes.SetCurrentTheme(PWThemeIdConstants::kNightMode);
    EXPECT_TRUE(board->HasLayoutChangedSinceRebuild()) << "another theme's colours";
    themes.SetCurrentTheme(day);
    EXPECT_FALSE(board->HasLayoutChangedSinceRebuild());
}

TEST_F(StoryMapTimelineTest, AViewReachingPastTheBoardLeavesItAndItsItemsWhereTheyAre) {
    board->SetBounds(Rect::FromSize(0, 0, 500, 200));
    PlaceBeat(2, 1);
    ASSERT_TRUE(board->RebuildTimeline());
    const Rect bounds = board->GetBounds();
    std::map<PWUUID, Rect> placed;
    for (const PWUUID& id : board->GetItemIdList())
        placed[id] = *board->GetItemBounds(id);
    ASSERT_FALSE(placed.empty());

    // A view scrolled to the left of the board and taller than it, as a narrow map's view may be.
    const PWGenericPoint<int> grown = board->GrowBoundsToContain(Rect::FromSize(-300, -40, 3000, 400));
    EXPECT_EQ(grown, PWGenericPoint<int>());
    EXPECT_EQ(board->GetBounds(), bounds);
    for (const auto& [id, rect] : placed)
        EXPECT_EQ(*board->GetItemBounds(id), rect);
}

} // namespace

namespace {

constexpr char kSpeech[] =
    "The boats are not coming back tonight, whatever he told you, and nobody goes out in this. "
    "I asked him twice, and twice he said the same thing, and I did not believe him either time.";

/// Some pages of a script whose scenes and outline paragraphs of every level are of every length, one speech broken
/// across a page, with text before the first scene.
class ScriptLaneLayoutTest : public PagedScriptTest {
protected:
    ScriptLaneLayoutTest() {
        Paragraphs paragraphs = {{"Action", "Before the titles."}};
        for (int scene = 0; scene < 12; ++scene) {
            if (scene % 4 == 0)
                paragraphs.push_back({"Outline 1", fmt::format("Act {}", scene / 4 + 1)});
            paragraphs.push_back({"Scene Heading", fmt::format("INT. ROOM {} - NIGHT", scene)});
            if (scene % 3 == 1)
                paragraphs.push_back({scene % 2 ? "Outline 2" : "Outline 3", fmt::format("Turn {}", scene)});
            paragraphs = paragraphs + FillerLines(scene * 5 % 17 + 1, scene * 100);
            for (int speech = 0; speech < scene % 4; ++speech)
                paragraphs = paragraphs + Paragraphs{{"Character", "ANNA"}, {"Dialogue", kSpeech}};
        }
        Load(paragraphs);
        Script().UpdateSceneList();
        board->SetScript(&Script());
        board->AddDelegate(view);
        board->SetBounds(Rect::FromSize(0, 0, 600, 300));
    }

    /// Each item of the script lane by its type and index, with its bounds.
    [[nodiscard]] std::map<std::pair<PWListItemType, int>, Rect> ScriptLane() const {
        std::map<std::pair<PWListItemType, int>, Rect> items;
        for (const PWUUID& id : board->GetItemIdList()) {
            const auto item = board->GetListItem(id);
            const PWListItemType type = item ? item->GetListItemType() : kListItemTypeNone;
            if (type == kListItemTypeScene || type == kListItemTypeOutline)
                items[{type, item->FindValue(kSceneIndex)->Get()}] = *board->GetItemBounds(id);
        }
        return items;
    }

    /// How many items of the script lane the map shows, so that none hides behind another of the same index.
    [[nodiscard]] std::size_t CountScriptLaneItems() const {
        std::size_t count = 0;
        for (const PWUUID& id : board->GetItemIdList()) {
            const auto item = board->GetListItem(id);
            const PWListItemType type = item ? item->GetListItemType() : kListItemTypeNone;
            count += type == kListItemTypeScene || type == kListItemTypeOutline ? 1 : 0;
        }
        return count;
    }

    /// How many items of the script lane's kinds the map's list holds, shown or not.
    [[nodiscard]] std::size_t CountListedScriptLaneItems() {
        std::size_t count = 0;
        const auto list = Script().GetListMgr().GetSubscriberList(board->GetListID());
        for (const PWUUID& id : list->GetOrder()) {
            const PWListItemType type = list->Find(id)->GetListItemType();
            count += type == kListItemTypeScene || type == kListItemTypeOutline ? 1 : 0;
        }
        return count;
    }

    /// How many items of those kinds the script files under their types, for any board.
    [[nodiscard]] std::size_t CountFiledScriptLaneItems() {
        return Script().GetListMgr().GetItemList(kListItemTypeScene)->GetOrder().size() +
               Script().GetListMgr().GetItemList(kListItemTypeOutline)->GetOrder().size();
    }

    /// What each item of the script lane should be, from the script paragraph by paragraph.
    [[nodiscard]] std::map<std::pair<PWListItemType, int>, Rect> Expected(
        PWStoryMapDisplayBoard::ScriptLaneMode mode = PWStoryMapDisplayBoard::ScriptLaneMode::ScenesAndOpening) {
        std::map<std::pair<PWListItemType, int>, Rect> expected;
        if (mode != PWStoryMapDisplayBoard::ScriptLaneMode::NoScenes) {
            if (mode == PWStoryMapDisplayBoard::ScriptLaneMode::ScenesAndOpening && Script().GetSceneStart(0) > 0)
                expected[{kListItemTypeScene, -1}] = Measured({0, Script().GetSceneStart(0)});
            for (int scene = 0; scene < Script().GetSceneCount(); ++scene)
                expected[{kListItemTypeScene, scene}] = Measured(Script().GetSceneRange(scene));
        }
        int index = 0;
        for (PWRange paragraph = Text().GetParagraphRange(0);; paragraph = Text().GetParagraphRange(paragraph.end)) {
            const PWElement& element = Text().GetElement(paragraph.start);
            if (element.GetElementClass() == ElementType::Outline && element.GetOutlineLevel() > 1)
                expected[{kListItemTypeOutline, index}] = Measured(paragraph);
            ++index;
            if (paragraph.end >= Text().GetLength())
                break;
        }
        return expected;
    }

    /// Where a range lies on the timeline, each end measured by a search of its own.
    [[nodiscard]] Rect Measured(const PWRange& range) {
        const double pageWidth = 8 * static_cast<double>(board->GetEighthWidth());
        const auto x = [&](int offset) {
            return static_cast<int>(std::lround(PWScriptUtils::GetPagePosition(Text(), offset) * pageWidth));
        };
        const Rect lane = board->GetLaneInfos().back().rect;
        return Rect::FromSize(x(range.start), lane.y, std::max(x(range.end) - x(range.start), 1), lane.height);
    }

    std::shared_ptr<PWStoryMapDisplayBoard> board = std::make_shared<PWStoryMapDisplayBoard>();
    std::shared_ptr<TimelineView> view = std::make_shared<TimelineView>();
};

TEST_F(ScriptLaneLayoutTest, EachSceneAndOutlineParagraphLiesWhereItsTextDoesOnThePages) {
    ASSERT_GE(Text().CountPages(), 4);
    board->SetScriptLaneMode(PWStoryMapDisplayBoard::ScriptLaneMode::ScenesAndOpening);
    ASSERT_TRUE(board->RebuildTimeline());

    ASSERT_GT(Script().GetSceneStart(0), 0) << "the script opens before its first scene";
    const auto expected = Expected();
    ASSERT_GE(Script().GetSceneCount(), 12);
    ASSERT_EQ(expected.size(), 1U + static_cast<std::size_t>(Script().GetSceneCount()) + 7U)
        << "the outline paragraphs";
    EXPECT_EQ(ScriptLane(), expected);

    // Laid out again over the items it has, and after an edit, it still agrees.
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_EQ(ScriptLane(), expected);
    Text().ReplaceText("A much longer heading than before", PWRangeSpec(Script().GetSceneRange(5).start));
    Script().UpdateSceneList();
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_EQ(ScriptLane()[std::pair(kListItemTypeScene, 11)], Measured(Script().GetSceneRange(11)));
}

// An edit leaves the map as it was until the scene list is built again at the typing pause. Asked to catch up
// first, for a click or a read, the map lays itself out as the pause would; with nothing to follow it does nothing.
// The scenes were made without the scene they stand for, and an item refreshes its heading from that: every box of
// the script lane was drawn blank, however high and wide it was.
TEST_F(ScriptLaneLayoutTest, EachSceneOfTheScriptLaneShowsItsOwnHeadingAndFollowsTheScenesAsTheyMove) {
    board->SetScriptLaneMode(PWStoryMapDisplayBoard::ScriptLaneMode::ScenesAndOpening);
    const auto headingsShown = [&](const char* after) {
        SCOPED_TRACE(after);
        Script().UpdateSceneList();
        ASSERT_TRUE(board->RebuildTimeline());
        int scenes = 0;
        for (const PWUUID& id : board->GetItemIdList()) {
            const auto listItem = board->GetListItem(id);
            const int index = listItem && listItem->GetListItemType() == kListItemTypeScene
                                  ? listItem->FindValue(kSceneIndex)->Get()
                                  : -1;
            if (index < 0)
                continue;
            ++scenes;
            const auto item = board->GetItem(id);
            item->EnsureLayout();
            const auto* content = listItem->FindValue(kContent);
            ASSERT_TRUE(content && content->Get() && content->Get()->GetText()) << "scene " << index;
            const PWStyledText& shown = *content->Get()->GetText();
            EXPECT_EQ(shown.GetText(PWRangeSpec(0, shown.GetLength())), Script().GetScene(index).GetHeadingText())
                << "scene " << index;
        }
        EXPECT_EQ(scenes, Script().GetSceneCount());
    };
    headingsShown("the first rebuild");
    Text().SetSelection(PWRangeSpec(Script().GetSceneRange(2).start));
    Type("EXT. YARD - DAY\nThe wind gets up.\n");
    headingsShown("a scene typed before the third");
}

// The outline paragraphs' items were made without the paragraph they stand for, and read their tag as an offset
// where the lane gives a paragraph's number: they showed no text.
TEST_F(ScriptLaneLayoutTest, EachOutlineParagraphOfTheScriptLaneShowsItsOwnTextAndFollowsItAsItMoves) {
    const auto textsShown = [&](const char* after) {
        SCOPED_TRACE(after);
        Script().UpdateSceneList();
        ASSERT_TRUE(board->RebuildTimeline());
        std::map<int, std::string> expected;
        Text().VisitParagraphsOfElements(PWStoryMapOutlineItem::IsShownInScriptLane,
                                         [&](const PWRange& range, int index) {
                                             std::string words = Text().GetText(PWRangeSpec(range.start, range.end));
                                             while (words.ends_with('\r'))
                                                 words.pop_back();
                                             expected[index] = words;
                                         });
        std::map<int, std::string> shown;
        for (const PWUUID& id : board->GetItemIdList()) {
            const auto listItem = board->GetListItem(id);
            if (!listItem || listItem->GetListItemType() != kListItemTypeOutline)
                continue;
            board->GetItem(id)->EnsureLayout();
            const auto* content = listItem->FindValue(kContent);
            ASSERT_TRUE(content && content->Get() && content->Get()->GetText());
            const PWStyledText& text = *content->Get()->GetText();
            shown[listItem->FindValue(kSceneIndex)->Get()] = text.GetText(PWRangeSpec(0, text.GetLength()));
        }
        EXPECT_GE(expected.size(), 4U);
        EXPECT_EQ(shown, expected);
    };
    textsShown("the first rebuild");
    // A paragraph made an outline one ahead of all the others, and a scene typed before the third.
    Text().ApplyElementToRange(Element("Outline 2"), PWRangeSpec(0));
    textsShown("an outline paragraph first");
    Text().SetSelection(PWRangeSpec(Script().GetSceneRange(2).start));
    Type("EXT. YARD - DAY\nThe wind gets up.\n");
    textsShown("a scene typed before the third");
}

TEST_F(ScriptLaneLayoutTest, AMapAskedToCatchUpBeforeThePauseFollowsTheEditAsThePauseWould) {
    board->SetScriptLaneMode(PWStoryMapDisplayBoard::ScriptLaneMode::ScenesAndOpening);
    ASSERT_TRUE(board->RebuildTimeline());
    const auto before = ScriptLane();
    ASSERT_EQ(before, Expected());
    Text().SetSelection(PWRangeSpec(Script().GetSceneRange(3).start));
    Type("Ext. Yard - Day\nThe wind gets up.\n");
    ASSERT_TRUE(Script().IsSceneListDirty());
    EXPECT_EQ(ScriptLane(), before) << "the typing itself moves nothing on the map";

    board->CatchUpWithScript();
    EXPECT_FALSE(Script().IsSceneListDirty());
    const auto expected = Expected();
    EXPECT_EQ(ScriptLane(), expected);
    EXPECT_EQ(CountScriptLaneItems(), expected.size());

    view->recached.clear();
    view->changedLayouts.clear();
    board->CatchUpWithScript();
    EXPECT_TRUE(view->recached.empty());
    EXPECT_TRUE(view->changedLayouts.empty());
    EXPECT_EQ(ScriptLane(), expected);
}

TEST_F(ScriptLaneLayoutTest, AfterEveryKindOfChangeARebuildLaysTheScriptLaneOutAsOneFromScratchWould) {
    using Mode = PWStoryMapDisplayBoard::ScriptLaneMode;
    Mode mode = Mode::ScenesAndOpening;
    board->SetScriptLaneMode(mode);
    const auto rebuildAndCompare = [&](const char* after) {
        SCOPED_TRACE(after);
        Script().UpdateSceneList();
        ASSERT_TRUE(board->RebuildTimeline());
        const auto expected = Expected(mode);
        EXPECT_EQ(ScriptLane(), expected);
        EXPECT_EQ(CountScriptLaneItems(), expected.size());
        // The items are handed out in drawing order, so that each keeps its place among the others, and the map's
        // list and the drawing order hold the same ones.
        EXPECT_EQ(CountListedScriptLaneItems(), expected.size());
        std::map<PWListItemType, std::vector<int>> indexes;
        for (const PWUUID& id : board->GetItemIdList()) {
            const auto item = board->GetListItem(id);
            EXPECT_TRUE(item) << "an entry of the drawing order with no list item";
            if (item && (item->GetListItemType() == kListItemTypeScene || item->GetListItemType() == kListItemTypeOutline))
                indexes[item->GetListItemType()].push_back(item->FindValue(kSceneIndex)->Get());
        }
        for (const auto& [type, found] : indexes)
            EXPECT_TRUE(std::ranges::is_sorted(found)) << static_cast<int>(type);
        // The timeline's eighths are those of the script's pages now, at the width of the zoom now.
        const int eighths = board->GetEighthCount();
        EXPECT_EQ(eighths, 8 * std::max(Text().CountPages(), Script().GetTargetScriptLength()));
        for (int eighth = 0; eighth < eighths; eighth += 5)
            EXPECT_NEAR(board->EighthToX(eighth), eighth * static_cast<double>(board->GetEighthWidth()), 1.0)
                << eighth;
    };
    rebuildAndCompare("the first rebuild");
    rebuildAndCompare("a rebuild over the items it has");

    Text().SetSelection(PWRangeSpec(Script().GetSceneRange(3).start));
    Type("Ext. Yard - Day\nThe wind gets up.\n");
    rebuildAndCompare("typing a scene");
    Type("More wind.");
    rebuildAndCompare("typing in it");
    History().Undo();
    rebuildAndCompare("undoing the typing");
    History().Undo();
    rebuildAndCompare("undoing the scene");
    History().Redo();
    rebuildAndCompare("redoing the scene");

    // Three scenes copied and pasted at the end, with the outline paragraph among them.
    const PWRange copied{Script().GetSceneRange(3).start, Script().GetSceneRange(5).end};
    const auto copy = Text().CopyRangeToTemporaryText(PWRangeSpec(copied.start, copied.end));
    {
        const PWUndoRecorder step(Text(), UndoKind::Paste);
        Text().PasteText(*copy, PWRangeSpec(Text().GetLength()));
    }
    rebuildAndCompare("pasting scenes");
    History().Undo();
    rebuildAndCompare("undoing the paste");

    const PWRange sixth = Script().GetSceneRange(6);
    Text().DeleteText(sixth);
    rebuildAndCompare("deleting a scene");
    const PWRange action = Text().GetParagraphRange(Script().GetSceneRange(2).start + 1);
    Text().ApplyElementToRange(Element("Outline 2"), PWRangeSpec(Text().GetParagraphRange(action.end).start));
    rebuildAndCompare("making a paragraph an outline paragraph");
    PWElement* outline2 = nullptr;
    for (PWElement& element : Script().GetElementList())
        if (element.GetName() == "Outline 2")
            outline2 = &element;
    ASSERT_NE(outline2, nullptr);
    outline2->SetOutlineLevel(1);
    rebuildAndCompare("an element moved to the top outline level");
    outline2->SetOutlineLevel(2);
    rebuildAndCompare("and back");
    // A change of element alone leaves the length as it was; undoing it gives the old formats back.
    const PWRange later = Text().GetParagraphRange(Script().GetSceneRange(4).start + 1);
    {
        const PWUndoRecorder step(Text(), UndoKind::ParagraphFormat);
        Text().ApplyElementToRange(Element("Outline 2"), PWRangeSpec(later.start));
    }
    rebuildAndCompare("an outline paragraph made in one step");
    History().Undo();
    rebuildAndCompare("undoing the element");
    History().Redo();
    rebuildAndCompare("redoing the element");

    PWUUID scene;
    for (const PWUUID& id : board->GetItemIdList())
        if (const auto item = board->GetListItem(id); item && item->GetListItemType() == kListItemTypeScene)
            scene = id;
    ASSERT_FALSE(scene.IsNil());
    board->BringItemToFront(scene);
    rebuildAndCompare("a scene's item brought to the front of the others");
    board->RemoveItem(scene);
    rebuildAndCompare("a scene's item taken off the map");

    // Changes of the page and of the elements' formats move the scenes on the pages without an edit of the text.
    Text().SetBottomMargin(Text().GetBottomMargin() + 72);
    rebuildAndCompare("a deeper bottom margin");
    for (PWElement& element : Script().GetElementList())
        if (element.GetName() == "General")
            element.GetParagraphSpec().SetSpaceBefore(element.GetParagraphSpec().GetSpaceBefore() + 12);
    Script().ApplyElementDefinitions(false);
    rebuildAndCompare("more space before each General paragraph");
    // Formats changed that nothing tells of, as another writer's edit may reach the text.
    {
        const PWNotificationCenter::ScopedIgnore quiet;
        // The lines of the first scene after its heading, so that the scenes stay as they were.
        const PWRange scene = Script().GetSceneRange(0);
        const int body = Text().GetParagraphRange(scene.start).end + 1;
        ASSERT_LT(body, scene.end - 1);
        Text().ApplyElementToRange(Element("Dialogue"), PWRangeSpec(body, scene.end - 1));
    }
    rebuildAndCompare("formats changed with nobody told");

    board->RemoveLane(board->GetLaneInfos().front());
    rebuildAndCompare("a lane removed");
    board->SetZoom(board->ScaleZoom(9));
    rebuildAndCompare("a zoom");

    for (const Mode next : {Mode::NoScenes, Mode::Scenes, Mode::ScenesAndOpening}) {
        mode = next;
        board->SetScriptLaneMode(mode);
        rebuildAndCompare("the script lane shows other scenes");
    }

    // Another writer's edit takes a scene's item off the map's list, and leaves its entry in the drawing order.
    scene = {};
    for (const PWUUID& id : board->GetItemIdList())
        if (const auto item = board->GetListItem(id); item && item->GetListItemType() == kListItemTypeScene)
            scene = id;
    ASSERT_FALSE(scene.IsNil());
    Script().GetListMgr().RemoveListItem(board->GetListID(), scene);
    rebuildAndCompare("a scene's item taken off the map's list");
    rebuildAndCompare("a rebuild after that");

    // The script read again into a new one, whose list for the map has the same identifier.
    const PWUUID listId = board->GetListID();
    board->SetScript(nullptr);
    Load({{"Scene Heading", "INT. HALL - DAY"}, {"Outline 2", "The turn"}, {"Action", "Short."},
          {"Scene Heading", "EXT. YARD - NIGHT"}});
    board->SetScript(&Script(), &listId);
    board->SetBounds(Rect::FromSize(0, 0, 600, 300));
    rebuildAndCompare("the script read again");
    rebuildAndCompare("a rebuild after that");
}

TEST_F(ScriptLaneLayoutTest, TheViewsRedrawOnlyTheItemsWhoseLookARebuildMayHaveChanged) {
    board->SetScriptLaneMode(PWStoryMapDisplayBoard::ScriptLaneMode::ScenesAndOpening);
    ASSERT_TRUE(board->RebuildTimeline());
    const std::size_t all = Expected().size();
    ASSERT_GT(all, 10U);
    // What the views are handed for a change, in whatever rebuilds it brings about and one more.
    const auto recachedAfter = [&](const std::function<void()>& change) {
        view->recached.clear();
        change();
        Script().UpdateSceneList();
        EXPECT_TRUE(board->RebuildTimeline());
        EXPECT_EQ(ScriptLane(), Expected());
        std::vector<PWUUID> recached = view->recached;
        std::ranges::sort(recached);
        const auto [first, last] = std::ranges::unique(recached);
        recached.erase(first, last);
        return recached;
    };
    EXPECT_TRUE(recachedAfter([] {}).empty()) << "nothing changed";

    // A goal beat placed and moved moves no item of the script lane.
    auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    beat->FindValue(kStyleID)->AssignValue(board->GetLaneInfos().front().styleId);
    const double length = 8;
    beat->SetPageGoal(8, &length);
    Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
    EXPECT_TRUE(recachedAfter([&] { board->AddListItem(beat); }).empty()) << "a beat placed";
    EXPECT_TRUE(recachedAfter([&] {
                    board->SetListItemGoal(beat->GetUUID(), 16, 8, beat->FindValue(kStyleID)->Get());
                }).empty())
        << "a beat moved";

    // A scene's item moved behind the map's back is put back, and drawn again alone; so is one whose index another
    // writer changed.
    PWUUID scene;
    for (const PWUUID& id : board->GetItemIdList())
        if (const auto item = board->GetListItem(id); item && item->GetListItemType() == kListItemTypeScene)
            scene = id;
    ASSERT_FALSE(scene.IsNil());
    EXPECT_EQ(recachedAfter([&] { board->GetItem(scene)->SetBounds(Rect::FromSize(1, 2, 3, 4)); }),
              std::vector{scene});
    EXPECT_EQ(recachedAfter([&] { board->GetListItem(scene)->FindValue(kSceneIndex)->SetFromString("0"); }),
              std::vector{scene});

    // What an item shows follows its index and its bounds, not its text's lines: typing is drawn again in the items
    // that it moves, and in no other. At the end of the script it moves the last scene's end alone; lines added to
    // the first scene push all after it along.
    const auto boundsById = [&] {
        std::map<PWUUID, Rect> bounds;
        for (const PWUUID& id : board->GetItemIdList())
            if (const auto item = board->GetListItem(id); item && (item->GetListItemType() == kListItemTypeScene ||
                                                                   item->GetListItemType() == kListItemTypeOutline))
                bounds[id] = *board->GetItemBounds(id);
        return bounds;
    };
    const auto movedAndRecached = [&](const std::function<void()>& change) {
        const std::map<PWUUID, Rect> before = boundsById();
        const std::vector<PWUUID> recached = recachedAfter(change);
        std::vector<PWUUID> moved;
        for (const auto& [id, bounds] : boundsById())
            if (!before.contains(id) || before.at(id) != bounds)
                moved.push_back(id);
        return std::pair{moved, recached};
    };
    const auto typeAt = [&](int offset, std::string_view keys) {
        return [this, offset, keys] {
            Text().SetSelection(PWRangeSpec(offset));
            Type(keys);
        };
    };
    const auto [unmoved, unmovedRecached] = movedAndRecached(typeAt(Text().GetLength(), " More rain."));
    EXPECT_EQ(unmovedRecached, unmoved) << "a few words at the end";
    const auto [lastMoved, lastRecached] =
        movedAndRecached(typeAt(Text().GetLength(), "\rMore rain.\rAnd more.\rAnd more again."));
    EXPECT_EQ(lastRecached, lastMoved) << "lines at the end";
    EXPECT_GE(lastMoved.size(), 1U);
    EXPECT_LT(lastMoved.size(), all / 2);
    const auto [pushed, pushedRecached] =
        movedAndRecached(typeAt(Script().GetSceneStart(1) - 1, "\rMore.\rAnd more.\rAnd more again."));
    EXPECT_EQ(pushedRecached, pushed) << "lines in the first scene";
    EXPECT_GT(pushed.size(), all / 2);
    EXPECT_EQ(Expected().size(), all) << "no scene added";
    // A zoom moves every item.
    EXPECT_EQ(recachedAfter([&] { board->SetZoom(board->ScaleZoom(9)); }).size(), all);
    EXPECT_TRUE(recachedAfter([] {}).empty());
}

TEST_F(ScriptLaneLayoutTest, ARebuildTellsTheViewsOfTheGroundOnlyWhereItLooksOtherwise) {
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_THAT(view->changedLayouts, testing::Contains(board->GetBounds())) << "the first layout shows all of it";
    const auto toldAfter = [&](const std::function<void()>& change) {
        view->changedLayouts.clear();
        change();
        Script().UpdateSceneList();
        EXPECT_TRUE(board->RebuildTimeline());
        return view->changedLayouts;
    };
    const auto onTheNumberLine = [&](const std::vector<Rect>& told) {
        std::vector<Rect> on;
        std::ranges::copy_if(told, std::back_inserter(on),
                             [&](const Rect& rect) { return rect.y == board->GetNumberLineRect().y; });
        return on;
    };
    EXPECT_THAT(toldAfter([] {}), testing::IsEmpty()) << "nothing changed";

    // The caret moved: where the marker was and where it is, each a line as high as the lanes.
    const std::vector<Rect> marker = toldAfter([&] { Text().SetSelection(PWRangeSpec(Script().GetSceneStart(4))); });
    ASSERT_EQ(marker.size(), 2U);
    for (const Rect& rect : marker)
        EXPECT_EQ(rect.width, 1);
    EXPECT_NE(marker[0].x, marker[1].x);

    // A target beyond the text makes a longer timeline, all of it drawn anew.
    const int pages = Text().CountPages();
    const std::vector<Rect> target = toldAfter([&] { Script().SetTargetScriptLength(pages + 4); });
    EXPECT_THAT(target, testing::Contains(board->GetBounds()));
    // The text running on to another page greys one page less of the number line, and the view is told of that
    // page alone.
    const std::vector<Rect> longer = toldAfter([&] {
        Text().SetSelection(PWRangeSpec(Text().GetLength()));
        while (Text().CountPages() == pages)
            Type("\rOne more line.");
    });
    const std::vector<Rect> page = onTheNumberLine(longer);
    ASSERT_EQ(page.size(), 1U);
    const int start = board->EighthToX(pages * PWStoryMapDisplayBoard::kEighthsPerPage);
    EXPECT_LE(page[0].x, start);
    EXPECT_GE(page[0].GetRight(), start + 8 * board->GetEighthWidth());
    EXPECT_LT(page[0].width, board->GetBounds().width / 4);
    EXPECT_EQ(page[0].height, board->GetNumberLineRect().height);
    EXPECT_THAT(longer, testing::Not(testing::Contains(board->GetBounds())));

    // A zoom moves all of it.
    const std::vector<Rect> zoomed = toldAfter([&] { board->SetZoom(board->ScaleZoom(9)); });
    EXPECT_THAT(zoomed, testing::Contains(board->GetBounds()));
    EXPECT_THAT(toldAfter([] {}), testing::IsEmpty());
}

TEST_F(ScriptLaneLayoutTest, ScenesDeletedAndAddedLeaveNoItemBehindInTheListTheOrderOrTheScript) {
    board->SetScriptLaneMode(PWStoryMapDisplayBoard::ScriptLaneMode::ScenesAndOpening);
    const auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        Script().UpdateSceneList();
        ASSERT_TRUE(board->RebuildTimeline());
        const std::size_t shown = Expected().size();
        EXPECT_EQ(CountScriptLaneItems(), shown);
        EXPECT_EQ(CountListedScriptLaneItems(), shown);
        EXPECT_EQ(CountFiledScriptLaneItems(), shown);
    };
    check("the first rebuild");
    // Scenes deleted from the end, two at a time, then typed back in.
    for (int round = 0; round < 3; ++round) {
        const int scenes = Script().GetSceneCount();
        Text().DeleteText(PWRange{Script().GetSceneRange(scenes - 2).start, Text().GetLength()});
        check("two scenes deleted");
    }
    for (int round = 0; round < 3; ++round) {
        const int scenes = Script().GetSceneCount();
        const PWRange second = Script().GetSceneRange(1);
        const auto copy = Text().CopyRangeToTemporaryText(PWRangeSpec(second.start, second.end));
        Text().PasteText(*copy, PWRangeSpec(second.start));
        check("a scene pasted");
        EXPECT_EQ(Script().GetSceneCount(), scenes + 1);
    }
    // A scene's item taken off the map alone, and one taken off the map's list alone.
    PWUUID taken;
    for (const PWUUID& id : board->GetItemIdList())
        if (const auto item = board->GetListItem(id); item && item->GetListItemType() == kListItemTypeScene)
            taken = id;
    ASSERT_FALSE(taken.IsNil());
    board->RemoveItem(taken);
    check("a scene's item taken off the map");
    for (const PWUUID& id : board->GetItemIdList())
        if (const auto item = board->GetListItem(id); item && item->GetListItemType() == kListItemTypeScene)
            taken = id;
    Script().GetListMgr().RemoveListItem(board->GetListID(), taken);
    check("a scene's item taken off the map's list");

    // However often it is rebuilt after that, the map makes no item and loses none.
    const std::size_t order = board->GetItemOrder().size();
    const std::size_t listed = Script().GetListMgr().GetSubscriberList(board->GetListID())->GetOrder().size();
    const std::size_t filed = CountFiledScriptLaneItems();
    for (int rebuild = 0; rebuild < 1000; ++rebuild)
        ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_EQ(board->GetItemOrder().size(), order);
    EXPECT_EQ(Script().GetListMgr().GetSubscriberList(board->GetListID())->GetOrder().size(), listed);
    EXPECT_EQ(CountFiledScriptLaneItems(), filed);
    check("a thousand rebuilds");

    // With no scenes shown, none is kept anywhere.
    board->SetScriptLaneMode(PWStoryMapDisplayBoard::ScriptLaneMode::NoScenes);
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_EQ(Script().GetListMgr().GetItemList(kListItemTypeScene)->GetOrder().size(), 0U);
}

} // namespace
