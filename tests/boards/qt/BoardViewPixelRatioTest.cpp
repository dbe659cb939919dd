// The pointer on the Beat Board at the screen's pixel ratio. These tests run twice: once on an ordinary screen and
// once with QT_SCALE_FACTOR=2. Events carry points in the window's own units, which do not change with the ratio,
// so a press, a move and a release must reach the same board point on both screens: the window point plus the
// scroll origin, divided by the zoom, rounded to the nearest unit once.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/qt/PXBoardView.h"
#include "core/attributes/PWAttributeValue.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "tests/boards/qt/ShownBeatBoard.h"
#include "tests/script/support/ScriptFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <gmock/gmock.h>

using namespace attributes;

namespace {

using Rect = PWGenericRect<int>;
using Point = PWGenericPoint<int>;

constexpr double kZooms[] = {50.0, 100.0, 200.0};

/// The ratio the screen was given from outside; 1 when none was.
double ExpectedRatio() {
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1.0;
}

class BoardViewPixelRatioTest : public ScriptTest {
protected:
    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};

    BoardViewPixelRatioTest() {
        InstallGraphicsServices();
        Load({{"Action", "The harbour at night."}});
        ShownBeatBoard shown(Script());
        board = std::move(shown.board);
        view = std::move(shown.view);
        // Exact travel: the grid would hide a unit lost or gained on the way.
        board->SetSnapToGrid(false);
    }

    /// Sets the zoom and scrolls to an odd origin, so that the scroll offset takes part in every rounding.
    void ZoomAndScroll(double zoom) {
        board->SetZoom(zoom);
        view->ScrollToDevicePoint({0, 0});
        view->ScrollToDevicePoint({137, 91});
    }

    std::shared_ptr<PWListItem> AddBeat(const Rect& rect, const std::string& title) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        if (auto* value = beat->FindValue(kTitle))
            value->Set(title);
        board->AddListItem(beat, &rect);
        return beat;
    }

    [[nodiscard]] Rect BoundsOf(const std::shared_ptr<PWListItem>& beat) const {
        return *board->GetItemBounds(beat->GetUUID());
    }

    /// The board point that a window point must reach at `zoom`, worked out here rather than asked of the view.
    [[nodiscard]] Point Expected(const QPointF& window, double zoom) const {
        const Point origin = view->GetScrollOrigin();
        const double scale = zoom / 100.0;
        return {static_cast<int>(std::lround((window.x() + origin.x) / scale)),
                static_cast<int>(std::lround((window.y() + origin.y) / scale))};
    }

    /// A window point that lies on the board point, at `zoom`.
    [[nodiscard]] QPoint At(const Point& point, double zoom) const {
        const Point origin = view->GetScrollOrigin();
        const double scale = zoom / 100.0;
        return {static_cast<int>(std::lround(point.x * scale)) - origin.x,
                static_cast<int>(std::lround(point.y * scale)) - origin.y};
    }

    void Press(const QPoint& at) { QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at); }
    void Release(const QPoint& at) { QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at); }
    void MoveHeld(const QPointF& at) {
        QWidget* target = view->viewport();
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
    }
    /// A button event at a point between window units, which the pointer reaches where a unit holds two pixels.
    void Button(QEvent::Type type, const QPointF& at) {
        QWidget* target = view->viewport();
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, {});
        QApplication::sendEvent(target, &event);
    }

    std::shared_ptr<PWBeatDisplayBoard> board;
    std::unique_ptr<PXBoardView> view;
};

TEST_F(BoardViewPixelRatioTest, TheViewRunsAtTheScreensRatioAndItsScaleIsTheZoomAlone) {
    EXPECT_DOUBLE_EQ(view->devicePixelRatioF(), ExpectedRatio());
    for (const double zoom : kZooms) {
        SCOPED_TRACE(zoom);
        board->SetZoom(zoom);
        EXPECT_DOUBLE_EQ(view->GetViewScale(), zoom / 100.0);
    }
}

TEST_F(BoardViewPixelRatioTest, PressMoveAndReleaseReachTheBoardPointsTheRoundingGives) {
    // Odd points, so that the halves of 200 % round, and points far apart, so that the lasso is a real one.
    const QPoint press(13, 17);
    const QPoint moves[] = {QPoint(201, 155), QPoint(333, 251), QPoint(401, 307)};
    for (const double zoom : kZooms) {
        SCOPED_TRACE(zoom);
        ZoomAndScroll(zoom);
        ASSERT_NE(view->GetScrollOrigin(), (Point{0, 0})) << "the board must be large enough to scroll";
        board->DeselectAll();

        Press(press);
        const Point down = Expected(press, zoom);
        EXPECT_EQ(board->GetMouseDownPoint(), down);
        for (const QPoint& move : moves) {
            MoveHeld(move);
            ASSERT_TRUE(board->IsLassoActivated());
            const Point to = Expected(move, zoom);
            EXPECT_EQ(board->GetLassoRect(), (Rect(down.x, down.y, to.x, to.y))) << move.x() << "," << move.y();
        }
        Release(moves[2]);
        EXPECT_FALSE(board->IsLassoActivated());

        // A click without a move reports its release point to the board.
        const QPoint click(255, 199);
        Press(click);
        Release(click);
        EXPECT_EQ(board->GetMousePoint(), Expected(click, zoom));
    }
}

TEST_F(BoardViewPixelRatioTest, APointerBetweenWindowUnitsIsRoundedOnceOnItsWayToTheBoard) {
    // Where a window unit holds two pixels the pointer stands on halves. Rounded to a window unit first and then
    // divided, 99.5 at 200 % would reach the board a unit off, and at 50 % every half would be a unit lost.
    const QPointF press(99.5, 60.5);
    const QPointF moves[] = {QPointF(200.5, 150.5), QPointF(301.5, 241.5)};
    for (const double zoom : kZooms) {
        SCOPED_TRACE(zoom);
        ZoomAndScroll(zoom);
        board->DeselectAll();

        Button(QEvent::MouseButtonPress, press);
        const Point down = Expected(press, zoom);
        EXPECT_EQ(board->GetMouseDownPoint(), down);
        for (const QPointF& move : moves) {
            MoveHeld(move);
            const Point to = Expected(move, zoom);
            EXPECT_EQ(board->GetLassoRect(), (Rect(down.x, down.y, to.x, to.y))) << move.x() << "," << move.y();
        }
        Button(QEvent::MouseButtonRelease, moves[1]);
        EXPECT_FALSE(board->IsLassoActivated());

        const QPointF click(255.5, 199.5);
        Button(QEvent::MouseButtonPress, click);
        Button(QEvent::MouseButtonRelease, click);
        EXPECT_EQ(board->GetMousePoint(), Expected(click, zoom));
    }
}

TEST_F(BoardViewPixelRatioTest, ADragMovesTheCardByThePointersTravelInBoardUnits) {
    for (const double zoom : kZooms) {
        SCOPED_TRACE(zoom);
        ZoomAndScroll(zoom);
        // A card whose middle lies inside the view.
        const Point middle = Expected(QPointF(300, 200), zoom);
        const auto beat = AddBeat(Rect::FromSize(middle.x - 120, middle.y - 50, 240, 100), "Dock");
        const Rect before = BoundsOf(beat);
        const int steps = History().GetUndoCount();

        const QPoint from = At(middle, zoom);
        const QPoint path[] = {from + QPoint(31, 7), from + QPoint(77, 41), from + QPoint(121, 63)};
        Press(from);
        for (const QPoint& at : path)
            MoveHeld(at);
        Release(path[2]);

        const Point travel = Expected(path[2], zoom) - Expected(from, zoom);
        EXPECT_EQ(BoundsOf(beat), Rect::FromSize(before.x + travel.x, before.y + travel.y, 240, 100));
        EXPECT_EQ(History().GetUndoCount(), steps + 1) << "a drag is one step";
        board->RemoveItem(beat->GetUUID());
    }
}

TEST_F(BoardViewPixelRatioTest, AClickHitsTheCardUnderThePointerAndALassoSelectsTheCardsItCovers) {
    for (const double zoom : kZooms) {
        SCOPED_TRACE(zoom);
        ZoomAndScroll(zoom);
        // Two cards side by side, 20 board units apart, and a third below the first, all a little inside the view.
        const Point corner = Expected(QPointF(40, 40), zoom);
        const int left = corner.x;
        const int top = corner.y;
        const auto first = AddBeat(Rect::FromSize(left, top, 240, 100), "First");
        const auto second = AddBeat(Rect::FromSize(left + 260, top, 240, 100), "Second");
        const auto third = AddBeat(Rect::FromSize(left, top + 120, 240, 100), "Third");
        ASSERT_EQ(BoundsOf(second), Rect::FromSize(left + 260, top, 240, 100));

        // Clicks close to the cards' edges, and in the gaps between them, which belong to no card.
        struct Click {
            Point board;
            std::shared_ptr<PWListItem> hit;
        };
        const Click clicks[] = {
            {{left + 2, top + 2}, first},
            {{left + 236, top + 96}, first},
            {{left + 264, top + 50}, second},
            {{left + 100, top + 124}, third},
            {{left + 250, top + 50}, nullptr},
            {{left + 100, top + 110}, nullptr},
        };
        for (const Click& click : clicks) {
            SCOPED_TRACE(testing::Message() << click.board.x - left << "," << click.board.y - top);
            board->DeselectAll();
            const QPoint at = At(click.board, zoom);
            Press(at);
            Release(at);
            if (click.hit)
                EXPECT_THAT(board->GetSelectedItems(true), testing::ElementsAre(click.hit->GetUUID()));
            else
                EXPECT_THAT(board->GetSelectedItems(true), testing::IsEmpty());
        }

        // A lasso from above the first card into the second touches those two, not the one below.
        board->DeselectAll();
        const QPoint start = At({left - 10, top - 10}, zoom);
        const QPoint end = At({left + 300, top + 50}, zoom);
        Press(start);
        MoveHeld((start + end) / 2);
        MoveHeld(end);
        Release(end);
        EXPECT_THAT(board->GetSelectedItems(true),
                    testing::UnorderedElementsAre(first->GetUUID(), second->GetUUID()));

        for (const auto& beat : {first, second, third})
            board->RemoveItem(beat->GetUUID());
    }
}

TEST_F(BoardViewPixelRatioTest, EveryGridLineLiesWhereACardSnapsAndACardDroppedOnOneDrawsItsEdgeOverIt) {
    // Cards snap to every half step of the grid and a line is drawn on every other of those places, half a step in
    // from the board's edge: a card dropped on such a place stands with its corner on a line, at any zoom and ratio.
    board->SetSnapToGrid(true);
    const int half = PWDisplayBoard::kDefaultGridSize / 2;
    for (const double zoom : kZooms) {
        SCOPED_TRACE(zoom);
        ZoomAndScroll(zoom);
        const double scale = zoom / 100.0;
        const Point middle = Expected(QPointF(300, 200), zoom);
        const auto beat = AddBeat(Rect::FromSize(middle.x - 120, middle.y - 50, 240, 100), "Dock");
        // Dragged to land a few units off the line nearest the view's middle, which the snap takes it onto.
        const Point line{(middle.x / (2 * half)) * 2 * half + half, (middle.y / (2 * half)) * 2 * half + half};
        const Point from = middle;
        const Rect before = BoundsOf(beat);
        const Point drop = from + (line + Point{3, -4} - before.GetTopLeft());
        Press(At(from, zoom));
        MoveHeld(At(from + Point{7, 7}, zoom));
        MoveHeld(At(drop, zoom));
        Release(At(drop, zoom));
        ASSERT_EQ(BoundsOf(beat).GetTopLeft(), line);

        board->DeselectAll();
        const QImage shot = view->viewport()->grab().toImage();
        const double ratio = shot.devicePixelRatio();
        const auto pixel = [&](int windowX, int boardY) {
            const int windowY = static_cast<int>(std::lround(boardY * scale)) - view->GetScrollOrigin().y;
            return shot.pixelColor(static_cast<int>(windowX * ratio), static_cast<int>((windowY + 0.5) * ratio));
        };
        // A row of ground half a step above the card, crossed only by the vertical lines, and halfway between two
        // of them a place of bare ground.
        const int above = line.y - half;
        const int corner = At(line, zoom).x();
        const QColor ground = pixel(At({line.x - half, above}, zoom).x(), above);
        EXPECT_NE(pixel(corner, above), ground) << "no line above the card's corner";
        EXPECT_EQ(pixel(corner - 1, above), ground);
        EXPECT_EQ(pixel(corner + 1, above), ground);
        for (int x = 0; x < view->viewport()->width(); ++x) {
            if (pixel(x, above) == ground)
                continue;
            const int unit = static_cast<int>(std::lround((x + view->GetScrollOrigin().x) / scale));
            EXPECT_EQ(board->SnapPointToGrid({unit, 0}).x, unit) << "a line at " << x << " where no card snaps";
        }
        board->RemoveItem(beat->GetUUID());
    }
}

} // namespace
