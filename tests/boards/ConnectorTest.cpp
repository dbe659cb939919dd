#include "boards/items/PWPeerLinkItem.h"
#include "core/attributes/PWAttributeValue.h"
#include "script/lists/PWListMgr.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/platform/support/RecordingGraphics.h"

#include <gmock/gmock.h>

namespace {

using namespace attributes;
using Point = PWGenericPoint<int>;
using Rect = PWGenericRect<int>;

class ConnectorTest : public BoardTest {
protected:
    PWPeerLinkItem& Connect(const std::shared_ptr<PWListItem>& front, const std::shared_ptr<PWListItem>& back) {
        auto link = PWListMgr::CreateListItem(kListItemTypePeerLink);
        link->FindValue(kPeerLinks)->Set({front->GetUUID(), back->GetUUID()});
        made.push_back(link);
        const Rect ignored = Rect::FromSize(1, 2, 3, 4);
        return dynamic_cast<PWPeerLinkItem&>(*board->AddListItem(link, &ignored));
    }
};

TEST_F(ConnectorTest, ALineBetweenCardsSideBySideRunsFromEdgeToEdge) {
    const auto back = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto front = AddBeat(Rect::FromSize(400, 0, 240, 100));
    PWPeerLinkItem& link = Connect(front, back);
    EXPECT_EQ(link.GetFrontCorner(), PWPeerLinkItem::kTopRight);
    EXPECT_EQ(link.GetBackCorner(), PWPeerLinkItem::kBottomLeft);
    EXPECT_EQ(link.GetBounds(), Rect::FromSize(230, 40, 180, 20));
    EXPECT_EQ(link.SetBounds(Rect::FromSize(0, 0, 5, 5)), Rect::FromSize(230, 40, 180, 20));
    EXPECT_THROW((void)link.GetBoundsRegion(), std::domain_error);
    EXPECT_FALSE(link.IsSelectable());
}

TEST_F(ConnectorTest, TheCornersFollowWhereTheFrontCardLies) {
    const auto back = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const auto front = AddBeat(Rect::FromSize(0, 400, 240, 100));
    PWPeerLinkItem& link = Connect(front, back);
    EXPECT_EQ(link.GetFrontCorner(), PWPeerLinkItem::kBottomLeft);
    EXPECT_EQ(link.GetBackCorner(), PWPeerLinkItem::kTopRight);
}

TEST_F(ConnectorTest, ThePointerHitsNearTheLineAndNeverBeyondItsEnds) {
    const auto back = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto front = AddBeat(Rect::FromSize(400, 0, 240, 100));
    PWPeerLinkItem& link = Connect(front, back);
    struct Case {
        Point point;
        bool hits;
    };
    for (const Case& c : {Case{{320, 50}, true}, {{320, 57}, true}, {{320, 58}, false}, {{530, 50}, false},
                          {{110, 50}, false}})
        EXPECT_EQ(link.HitTest(c.point), c.hits) << c.point.x << "," << c.point.y;
}

TEST_F(ConnectorTest, CardsThatShareACentreGiveALineThatIsNeitherDrawnNorHit) {
    const auto one = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto other = AddBeat(Rect::FromSize(0, 0, 240, 100));
    PWPeerLinkItem& link = Connect(one, other);
    EXPECT_EQ(link.GetSegment(), nullptr);
    EXPECT_FALSE(link.HitTest({120, 50}));
    RecordingGraphics graphics;
    link.DrawBackground(graphics, Rect::FromSize(0, 0, 100, 100));
    EXPECT_TRUE(graphics.Drawn().shapes.empty());
}

TEST_F(ConnectorTest, AtTwiceTheSizeTheArrowheadIsTwiceAsLargeAndTheLineEndsInIt) {
    const auto back = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto front = AddBeat(Rect::FromSize(400, 0, 240, 100));
    PWPeerLinkItem& link = Connect(front, back);
    link.SetFrontEndCap("Arrow");
    RecordingGraphics graphics;
    link.DrawBackground(graphics, Rect::FromSize(0, 0, 360, 40));
    const auto& shapes = graphics.Drawn().shapes;
    ASSERT_EQ(shapes.size(), 2U);
    EXPECT_EQ(shapes[0].kind, RecordingGraphicsImp::ShapeKind::StockImage);
    EXPECT_DOUBLE_EQ(shapes[0].bounds.width, 20);
    EXPECT_DOUBLE_EQ(shapes[0].bounds.height, 20);
    EXPECT_EQ(shapes[1].kind, RecordingGraphicsImp::ShapeKind::Line);
    EXPECT_DOUBLE_EQ(shapes[1].bounds.x, shapes[0].bounds.x + 10);
}

TEST_F(ConnectorTest, ALineNoHigherThanALineStillTakesTheViewsZoom) {
    // Two cards that overlap, one 80 below the other: the connector between them is 20 wide and 0 high.
    const auto back = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto front = AddBeat(Rect::FromSize(0, 80, 240, 100));
    PWPeerLinkItem& link = Connect(front, back);
    ASSERT_EQ(link.GetBounds(), Rect::FromSize(110, 90, 20, 0));
    link.SetFrontEndCap("Arrow");
    RecordingGraphics graphics;
    link.DrawBackground(graphics, Rect::FromSize(0, 0, 40, 0));
    const auto& shapes = graphics.Drawn().shapes;
    ASSERT_EQ(shapes.size(), 2U);
    ASSERT_EQ(shapes[0].kind, RecordingGraphicsImp::ShapeKind::StockImage);
    EXPECT_NEAR(shapes[0].bounds.width, 20, 1) << "drawn at twice the size, the arrowhead is twice as large";
}

TEST_F(ConnectorTest, AMovedCardReroutesTheLine) {
    const auto back = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto front = AddBeat(Rect::FromSize(400, 0, 240, 100));
    PWPeerLinkItem& link = Connect(front, back);
    ItemOf(front).SetBounds(Rect::FromSize(800, 0, 240, 100));
    link.InvalidateLayout();
    link.EnsureLayout();
    EXPECT_EQ(link.GetBounds(), Rect::FromSize(230, 40, 580, 20));
}

} // namespace
