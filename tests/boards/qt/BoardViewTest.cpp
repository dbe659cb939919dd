// The Beat Board's window on real widgets: pointer and keys reaching the board in board units, drags as one undo
// step that Escape takes back, the lasso, the wheel's whole notches, drops, the cards a screen reader hears, and
// the board as a PDF page.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXBoardViewAccessible.h"
#include "boards/qt/PXDisplayBoardDelegate.h"
#include "boards/qt/PXFillBatch.h"
#include "boards/qt/PXItemBox.h"
#include "boards/qt/PXItemFacePainter.h"
#include "boards/qt/PXMassRecacheItemsMgr.h"
#include "boards/qt/PXOverlayWindow.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/commands/CommandId.h"
#include "core/commands/PWContextMenu.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "core/streams/PWOStream.h"
#include "document/PWSPDocument.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/dialogs/PWHeadlessDialogFactory.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/progress/PWProgressUpdaterImp.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "platform/qt/ui/PXClipboard.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "script/ScriptNotifications.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "tests/boards/qt/ShownBeatBoard.h"
#include "tests/boards/support/BoardFixture.h"
#include "script/boards/BoardTokens.h"
#include "tests/boards/support/SendingDelegate.h"
#include "tests/core/support/MenuAtPoint.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/views/support/PaintedRegion.h"
#include "tests/views/support/ShownPixels.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoMgr.h"
#include "views/commands/PXCommandActions.h"
#include "views/commands/PXCommandRouter.h"
#include "views/controls/PXAppearance.h"
#include "views/text/PXTextAreaProvider.h"
#include <QVBoxLayout>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <gmock/gmock.h>

using namespace attributes;

namespace {

using Rect = PWGenericRect<int>;
using Point = PWGenericPoint<int>;

/// Until the result goes, a failure that reaches the program's last resort, as one that the board's own handling
/// missed would, fails the test that met it.
PWScopedHandler FailOnUnhandledExceptions() {
    pw::UnhandledExceptionHandler previous = pw::SetUnhandledExceptionHandler([](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& exception) {
            ADD_FAILURE() << "unhandled exception: " << exception.what();
        } catch (...) {
            ADD_FAILURE() << "unhandled exception of an unknown type";
        }
    });
    return PWScopedHandler([previous] { pw::SetUnhandledExceptionHandler(previous); });
}

/// What a grabbed picture shows at a point in its widget's own units: the picture has the screen's pixels, which
/// at a pixel ratio of 2 are twice as many each way.
QColor ShownAt(const QImage& picture, const QPoint& point) {
    const double ratio = picture.devicePixelRatio();
    return picture.pixelColor(static_cast<int>(std::floor(point.x() * ratio)),
                              static_cast<int>(std::floor(point.y() * ratio)));
}

/// The part of a grabbed picture that lies under a rectangle in its widget's own units.
QImage ShownIn(const QImage& picture, const QRect& rect) {
    const double ratio = picture.devicePixelRatio();
    return picture.copy(QRect(QPoint(static_cast<int>(std::floor(rect.x() * ratio)),
                                     static_cast<int>(std::floor(rect.y() * ratio))),
                              QSize(static_cast<int>(std::lround(rect.width() * ratio)),
                                    static_cast<int>(std::lround(rect.height() * ratio)))));
}

class BoardViewTest : public ScriptTest {
protected:
    PWScopedHandler unhandled = FailOnUnhandledExceptions();
    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};

    BoardViewTest() {
        InstallGraphicsServices();
        Load({{"Action", "The harbour at night."}});
        ShownBeatBoard shown(Script());
        board = std::move(shown.board);
        view = std::move(shown.view);
    }

    std::shared_ptr<PWListItem> AddBeat(const Rect& rect, const std::string& title = {}) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        if (auto* value = beat->FindValue(kTitle); value && !title.empty())
            value->Set(title);
        board->AddListItem(beat, &rect);
        return beat;
    }

    /// Two cards side by side, "Back" on the left and "Front" on the right, and a connector between them.
    std::pair<std::shared_ptr<PWListItem>, std::shared_ptr<PWListItem>> AddConnectedPair() {
        auto back = AddBeat(Rect::FromSize(40, 40, 240, 100), "Back");
        auto front = AddBeat(Rect::FromSize(440, 40, 240, 100), "Front");
        auto link = PWListMgr::CreateListItem(kListItemTypePeerLink);
        link->FindValue(kPeerLinks)->Set({front->GetUUID(), back->GetUUID()});
        const Rect ignored = Rect::FromSize(1, 2, 3, 4);
        board->AddListItem(link, &ignored);
        return {back, front};
    }
    [[nodiscard]] Rect BoundsOf(const std::shared_ptr<PWListItem>& beat) const {
        return *board->GetItemBounds(beat->GetUUID());
    }

    /// Where a board point lies in the viewport.
    [[nodiscard]] QPoint At(const Point& point) const {
        const Point window = view->BoardToWindowPoint(point);
        return {window.x, window.y};
    }

    void Drag(const QPoint& from, const QPoint& to, bool release = true) {
        QWidget* target = view->viewport();
        QTest::mousePress(target, Qt::LeftButton, {}, from);
        // Several steps, as a hand moves, each one a mouse event with the button held.
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + (to - from) * step / 4;
            QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(target, &move);
        }
        if (release)
            QTest::mouseRelease(target, Qt::LeftButton, {}, to);
    }

    /// Brings the view's window to the front and gives the view the keyboard; false when the window never came.
    [[nodiscard]] bool FocusTheView() {
        view->activateWindow();
        const bool active = QTest::qWaitForWindowActive(view.get());
        view->setFocus();
        return active;
    }

    /// Presses, moves and lets go where the window system would deliver them: to the widget under the press, a card's
    /// live field or the viewport itself, which keeps them all until the release. Points are the viewport's.
    void DragAsAHandDoes(const QPoint& from, const QPoint& to) {
        QWidget* under = view->viewport()->childAt(from);
        QWidget* target = under ? under : view->viewport();
        const auto local = [&](const QPoint& at) { return target->mapFrom(view->viewport(), at); };
        QTest::mousePress(target, Qt::LeftButton, {}, local(from));
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = local(from + (to - from) * step / 4);
            QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(target, &move);
        }
        QTest::mouseRelease(target, Qt::LeftButton, {}, local(to));
    }

    /// Titled cards in rows of `columns`, as the zoom tests lay them out.
    void AddRowsOfBeats(int cards, int columns) {
        for (int card = 0; card < cards; ++card)
            AddBeat(Rect::FromSize(40 + (card % columns) * 260, 40 + (card / columns) * 120, 240, 100),
                    "Beat " + std::to_string(card));
    }

    /// Lets the queue make every picture it holds, and the view paint them.
    void SettlePictures() {
        for (int turn = 0; turn < 100 && !view->GetRecacheManager().IsIdle(); ++turn)
            scheduler.Advance(200);
        QApplication::processEvents();
    }

    void Wheel(int delta, Qt::KeyboardModifiers modifiers = {}) {
        QWheelEvent wheel(QPointF(100, 100), view->viewport()->mapToGlobal(QPointF(100, 100)), {}, {0, delta},
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    }

    std::shared_ptr<PWBeatDisplayBoard> board;
    /// The board exported to PDF and rasterised at 72 pixels to the inch, one to a board unit; null if either fails.
    [[nodiscard]] QImage ExportedPage() const {
        QTemporaryDir folder;
        const QString path = folder.filePath("board.pdf");
        if (const auto failure = view->ExportToPDF(path.toStdString())) {
            ADD_FAILURE() << "the export failed: " << *failure;
            return {};
        }
        QProcess pdftoppm;
        pdftoppm.start("pdftoppm", {"-r", "72", "-png", "-singlefile", path, folder.filePath("page")});
        EXPECT_TRUE(pdftoppm.waitForFinished(30000)) << "pdftoppm did not finish";
        return QImage(folder.filePath("page.png"));
    }

    std::unique_ptr<PXBoardView> view;
};

// ---- Geometry and the pointer

TEST_F(BoardViewTest, DragMovesTheCardByThePointersTravelInBoardUnitsAtEveryZoom) {
    for (const double zoom : {50.0, 100.0, 200.0}) {
        SCOPED_TRACE(zoom);
        board->SetZoom(zoom);
        view->ScrollToDevicePoint(view->ScaleToDevice(Point{300, 300}));
        const auto beat = AddBeat(Rect::FromSize(400, 400, 240, 100));
        const Rect before = BoundsOf(beat);
        const int steps = History().GetUndoCount();
        const QPoint from = At({before.x + 120, before.y + 50});
        const QPoint to = from + QPoint(120, 80);
        Drag(from, to);

        const double scale = view->GetViewScale();
        const Rect after = BoundsOf(beat);
        // The board snaps to its grid; the travel is the pointer's, divided by the scale, to within a grid step.
        EXPECT_NEAR(after.x - before.x, std::lround(120 / scale), PWDisplayBoard::kDefaultGridSize / 2 + 1);
        EXPECT_NEAR(after.y - before.y, std::lround(80 / scale), PWDisplayBoard::kDefaultGridSize / 2 + 1);
        EXPECT_EQ(History().GetUndoCount(), steps + 1) << "a drag is one step";
        History().Undo();
        EXPECT_EQ(BoundsOf(beat), before);
        board->RemoveItem(beat->GetUUID());
    }
}

TEST_F(BoardViewTest, AConnectorFollowsACardDraggedAwayAndBackByUndo) {
    const auto [back, front] = AddConnectedPair();
    ASSERT_TRUE(FocusTheView());
    QApplication::processEvents();
    // What the window system was given halfway between the cards' centres, where the line runs.
    const auto lineShownBetweenTheCards = [&] {
        QApplication::processEvents();
        const Rect a = BoundsOf(back);
        const Rect b = BoundsOf(front);
        const QPoint middle =
            At({(a.x + a.width / 2 + b.x + b.width / 2) / 2, (a.y + a.height / 2 + b.y + b.height / 2) / 2});
        QWidget& window = *view->window();
        const QPoint corner = view->viewport()->mapTo(&window, middle - QPoint(3, 3));
        const QImage shown = view->screen()->grabWindow(window.winId(), corner.x(), corner.y(), 7, 7).toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qGray(shown.pixel(x, y)) < 100)
                    return true;
        return false;
    };
    ASSERT_TRUE(lineShownBetweenTheCards());
    // Beside the line's old place, so that a press there holds the card and not the line.
    board->SelectOnly(front);
    DragAsAHandDoes(At({640, 120}), At({640, 420}));
    ASSERT_GT(BoundsOf(front).y, 300);
    EXPECT_TRUE(lineShownBetweenTheCards()) << "after the drag";
    History().Undo();
    ASSERT_EQ(BoundsOf(front).y, 40);
    EXPECT_TRUE(lineShownBetweenTheCards()) << "after its undo";
}

TEST_F(BoardViewTest, EscapeDuringADragLeavesTheCardsAndEndsTheAction) {
    const auto beat = AddBeat(Rect::FromSize(400, 400, 240, 100));
    const Rect before = BoundsOf(beat);
    const int steps = History().GetUndoCount();
    Drag(At({520, 450}), At({520, 450}) + QPoint(200, 150), false);
    ASSERT_EQ(board->GetMouseMode(), BoardMouseMode::Move);
    EXPECT_EQ(BoundsOf(beat), before) << "the cards move when they are dropped";

    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(BoundsOf(beat), before);
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::None);
    EXPECT_FALSE(board->IsMouseDown());
    EXPECT_EQ(History().GetUndoCount(), steps);

    // The release that follows does nothing more.
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, At({700, 600}));
    EXPECT_EQ(BoundsOf(beat), before);
}

TEST_F(BoardViewTest, ADragThatWouldTakeACardOffTheBoardMovesNone) {
    const auto edge = AddBeat(Rect::FromSize(40, 400, 240, 100));
    const auto other = AddBeat(Rect::FromSize(600, 400, 240, 100));
    board->SelectOnly(edge);
    board->SelectItem(other);
    const int steps = History().GetUndoCount();
    // Leftwards past the board's left edge, while the pointer stays in the view.
    view->ScrollToDevicePoint(view->ScaleToDevice(Point{0, 0}));
    Drag(At({700, 450}), At({700, 450}) - QPoint(view->ScaleToDevice(Point{200, 0}).x, 0));
    EXPECT_EQ(BoundsOf(edge).x, 40);
    EXPECT_EQ(BoundsOf(other).x, 600);
    EXPECT_EQ(History().GetUndoCount(), steps);
}

// A board that only shows another writer's cards, as a shared script's Beat Board does to a writer without control,
// was a disabled window: the keys fell to the window's next control and no card could be reached from them. It keeps
// the keys and reads its cards one at a time, but no key, click, drag, drop or command of its view edits it.
TEST_F(BoardViewTest, AReadOnlyBoardKeepsTheKeysAndReadsItsCardsButTakesNoEditUntilEditableAgain) {
    QTemporaryDir folder;
    const QString picture = folder.filePath("harbour.png");
    QImage(20, 10, QImage::Format_RGB32).save(picture);
    const auto storm = AddBeat(Rect::FromSize(100, 100, 240, 100), "Storm");
    const auto letter = AddBeat(Rect::FromSize(400, 100, 240, 100), "Letter");
    // Chosen while this writer still had control.
    board->SelectOnly(letter);
    view->activateWindow();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    board->SetEnabled(false);
    ASSERT_TRUE(view->hasFocus()) << "the keys went to "
                                  << (QApplication::focusWidget()
                                          ? QApplication::focusWidget()->metaObject()->className()
                                          : "nothing");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->state().readOnly);
    const auto chosen = [&] {
        std::vector<std::string> titles;
        for (const PWUUID& id : board->GetSelectedItems(true))
            titles.push_back(board->GetListItem(id)->FindValue(kTitle)->Get());
        return titles;
    };
    const auto readCard = [&] {
        QStringList focused;
        for (int index = 0; index < list->childCount(); ++index)
            if (list->child(index)->state().focused)
                focused << list->child(index)->text(QAccessible::Name);
        return focused.join(", ").toStdString();
    };

    // Tab and the arrows bring each card to a screen reader, and hold none of them for this writer.
    const std::vector<std::pair<Qt::Key, std::string>> walk = {
        {Qt::Key_Tab, "Storm"}, {Qt::Key_Right, "Letter"}, {Qt::Key_Up, "Storm"}, {Qt::Key_Down, "Letter"}};
    for (const auto& [key, expected] : walk) {
        QTest::keyClick(view.get(), key);
        EXPECT_EQ(readCard(), expected) << QKeySequence(key).toString().toStdString();
    }
    EXPECT_THAT(chosen(), testing::ElementsAre("Letter")) << "reading chose no card";

    const Rect before = BoundsOf(storm);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Space})
        QTest::keyClick(view.get(), key);
    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(view.get(), "x");
    Drag(At({200, 150}), At({700, 600}));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, At({900, 600}));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, At({200, 150}));
    QMimeData pictures;
    pictures.setUrls({QUrl::fromLocalFile(picture)});
    EXPECT_FALSE(view->DropData(pictures, At({300, 300})));
    for (const CommandId id : {CommandId::NewBeat, CommandId::Clear, CommandId::Cut, CommandId::Paste,
                               CommandId::SelectAll, CommandId::Cascade})
        EXPECT_FALSE(view->OnBoardCommand(id)) << static_cast<int>(id);
    EXPECT_TRUE(view->OnBoardCommand(CommandId::Zoom150)) << "zooming changes only what this writer sees";
    EXPECT_EQ(board->GetItemCount(), 2);
    EXPECT_EQ(BoundsOf(storm), before);
    EXPECT_EQ(storm->FindValue(kTitle)->Get(), "Storm");
    EXPECT_EQ(letter->FindValue(kTitle)->Get(), "Letter");
    EXPECT_THAT(chosen(), testing::ElementsAre("Letter"));
    EXPECT_EQ(view->GetFocusItemBox(), nullptr) << "a card's fields opened for editing";
    EXPECT_TRUE(view->hasFocus());

    // A view shown after the board became read-only is read-only too.
    PXBoardView later(nullptr);
    later.resize(800, 600);
    later.show();
    later.AttachBoard(board);
    QTest::mouseDClick(later.viewport(), Qt::LeftButton, {}, QPoint(300, 300));
    QTest::keyClick(&later, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(board->GetItemCount(), 2);

    board->SetEnabled(true);
    EXPECT_FALSE(list->state().readOnly);
    QTest::keyClick(view.get(), Qt::Key_Backtab);
    EXPECT_THAT(chosen(), testing::ElementsAre("Storm")) << "editable again, the keys choose cards as before";
    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(board->GetItemCount(), 3);
}

TEST_F(BoardViewTest, ADoubleClickOnTheEmptyBoardMakesABeatThere) {
    ASSERT_TRUE(board->IsEmpty());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, At({600, 500}));
    ASSERT_EQ(board->GetItemCount(), 1);
    const Rect made = *board->GetItemBounds(board->GetItemList().front());
    EXPECT_TRUE(made.Contains(Point{600, 500}) || std::abs(made.x - 600) <= 240) << made.x << "," << made.y;
}

TEST_F(BoardViewTest, TheLassoSelectsTheCardsItSpansAndIsPaintedOnlyWhileItRuns) {
    const auto inside = AddBeat(Rect::FromSize(200, 200, 240, 100));
    const auto outside = AddBeat(Rect::FromSize(1200, 1200, 240, 100));
    board->DeselectAll();
    Drag(At({100, 100}), At({500, 400}), false);
    EXPECT_TRUE(board->IsLassoActivated());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, At({500, 400}));
    EXPECT_FALSE(board->IsLassoActivated());
    const auto& selected = board->GetSelectedItems(true);
    EXPECT_THAT(selected, testing::Contains(inside->GetUUID()));
    EXPECT_THAT(selected, testing::Not(testing::Contains(outside->GetUUID())));
}

TEST_F(BoardViewTest, AtEveryZoomTheLassoTakesTheCardsItSpansAndNoOthers) {
    const auto inside = AddBeat(Rect::FromSize(200, 200, 240, 100));
    const auto beside = AddBeat(Rect::FromSize(600, 200, 240, 100));
    for (const double zoom : PWDisplayBoard::kZoomSteps) {
        board->SetZoom(zoom);
        board->SetScrollPosition({0, 0}, true);
        board->DeselectAll();
        // From the ground above and left of the first card to the middle of the gap between the two.
        Drag(At({160, 160}), At({520, 340}));
        EXPECT_THAT(board->GetSelectedItems(true), testing::ElementsAre(inside->GetUUID())) << zoom << "%";
        EXPECT_FALSE(board->IsLassoActivated()) << zoom << "%";
    }
    board->SetZoom(100);
    EXPECT_FALSE(board->GetItem(beside->GetUUID())->IsSelected());
}

TEST_F(BoardViewTest, DraggingNearTheEdgeScrollsWhileThePointerRestsAndStopsWhenItMoves) {
    AddBeat(Rect::FromSize(100, 100, 240, 100));
    board->DeselectAll();
    const QPoint edge(view->viewport()->width() - 5, 300);
    Drag(QPoint(300, 300), edge, false);
    const int before = view->horizontalScrollBar()->value();
    scheduler.Advance(500);
    const int rested = view->horizontalScrollBar()->value();
    EXPECT_GT(rested, before);

    QMouseEvent inward(QEvent::MouseMove, QPoint(300, 300), view->viewport()->mapToGlobal(QPoint(300, 300)),
                       Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &inward);
    const int after = view->horizontalScrollBar()->value();
    scheduler.Advance(500);
    EXPECT_EQ(view->horizontalScrollBar()->value(), after);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(300, 300));
}

TEST_F(BoardViewTest, ACardDraggedWhileTheBoardScrollsUnderItStaysUnderThePointerAndLandsThere) {
    const auto beat = AddBeat(Rect::FromSize(100, 100, 240, 100), "Dragged");
    board->DeselectAll();
    const QPoint edge(300, view->viewport()->height() - 5);
    Drag(At({220, 150}), edge, false);
    const int before = view->verticalScrollBar()->value();
    scheduler.Advance(500);
    ASSERT_GT(view->verticalScrollBar()->value(), before);

    // The card's moving picture is painted where the pointer holds it, not where the board was before it scrolled.
    std::ignore = view->viewport()->grab(QRect(edge - QPoint(10, 20), QSize(20, 20)));
    EXPECT_EQ(view->GetItemsPaintedLastTime(), 1);
    const Point pointer = view->PointerToBoardPoint(QPointF(edge));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, edge);
    EXPECT_NEAR(BoundsOf(beat).y, pointer.y - 50, PWDisplayBoard::kDefaultGridSize / 2 + 1);
}

// ---- The wheel and the keys

TEST_F(BoardViewTest, ControlWheelZoomsOneStepForEachWholeNotch) {
    board->SetZoom(100);
    // A touchpad's three small steps make one notch.
    Wheel(40, Qt::ControlModifier);
    Wheel(40, Qt::ControlModifier);
    EXPECT_EQ(board->GetZoom(), 100);
    Wheel(40, Qt::ControlModifier);
    EXPECT_EQ(board->GetZoom(), 110);
    Wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(board->GetZoom(), 90);
    board->SetZoom(board->GetMaximumZoom());
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(board->GetZoom(), board->GetMaximumZoom());
}

TEST_F(BoardViewTest, HoldingSpaceADragPansTheBoardAndMovesNoCard) {
    const auto near = AddBeat(Rect::FromSize(100, 100, 240, 100));
    AddBeat(Rect::FromSize(3000, 2400, 240, 100));
    board->SetZoom(100);
    view->setFocus();
    QApplication::processEvents();
    const Point before = board->GetActiveScrollPosition();
    const Rect cardBefore = BoundsOf(near);

    QTest::keyPress(view.get(), Qt::Key_Space);
    // From a point on the card: with Space held the press takes hold of the board, not the card.
    Drag(At({200, 150}), At({200, 150}) - QPoint(120, 80));
    QTest::keyRelease(view.get(), Qt::Key_Space);

    const Point after = board->GetActiveScrollPosition();
    EXPECT_GT(after.x, before.x);
    EXPECT_GT(after.y, before.y);
    EXPECT_EQ(BoundsOf(near), cardBefore);
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::None);
    // Let go of Space, a drag on the card moves it again.
    Drag(At({200, 150}), At({200, 150}) + QPoint(30, 0));
    EXPECT_NE(BoundsOf(near), cardBefore);
}

TEST_F(BoardViewTest, KeysReachTheBoard) {
    const auto beat = AddBeat(Rect::FromSize(200, 200, 240, 100));
    board->SelectOnly(beat);
    view->setFocus();

    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(board->GetItemCount(), 2) << "Ctrl+Enter adds a beat";

    board->SetZoom(100);
    QTest::keyClick(view.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(board->GetZoom(), 100);

    board->SelectOnly(beat);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_FALSE(board->GetItem(beat->GetUUID()));

    // Keys that come during a mouse action are dropped.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, At({50, 50}));
    QMouseEvent move(QEvent::MouseMove, At({300, 300}), view->viewport()->mapToGlobal(At({300, 300})), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &move);
    ASSERT_EQ(board->GetMouseMode(), BoardMouseMode::Lasso);
    const int count = board->GetItemCount();
    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    EXPECT_EQ(board->GetItemCount(), count);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, At({300, 300}));
}

TEST_F(BoardViewTest, ANewBeatFromTheKeyboardTakesTheTypingAtOnce) {
    ASSERT_TRUE(FocusTheView());
    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(board->GetItemCount(), 1);
    QWidget* field = QApplication::focusWidget();
    ASSERT_TRUE(field && view->GetFocusItemBox() && view->GetFocusItemBox()->isAncestorOf(field));
    QTest::keyClicks(field, "Storm");
    QTest::keyClick(field, Qt::Key_Escape);
    const std::deque<PWUUID> beats = board->GetSelectedItems(true);
    ASSERT_EQ(beats.size(), 1U);
    EXPECT_EQ(board->GetListItem(beats.front())->FindValue(kTitle)->Get(), "Storm");
}

// ---- Editing a card where it lies

// The chosen card's live fields lay over it, and took the press, and the click that chose it had opened one: a drag
// from its title selected the title's text and the card stayed where it was.
TEST_F(BoardViewTest, AChosenCardDragsFromItsTitleOrBodyAndOnlyTheTitleBeingEditedSelectsText) {
    const auto beat = AddBeat(Rect::FromSize(200, 200, 240, 120), "Storm");
    ASSERT_TRUE(FocusTheView());
    const auto item = board->GetItem(beat->GetUUID());
    const Rect title = item->FindControlSpec("Title")->rect;
    const Rect body = item->FindControlSpec("Content")->rect;
    // A click on its body chooses the card, and opens nothing: the click that chose it opened the body too.
    const QPoint choose = At({200 + body.x + 8, 200 + body.y + body.height / 2});
    DragAsAHandDoes(choose, choose);
    ASSERT_TRUE(item->IsSelected());
    ASSERT_TRUE(view->GetFocusItemBox());
    EXPECT_EQ(item->GetEditControlId(), -1);
    Rect before = BoundsOf(beat);
    // Pressed first on the title, then on the body.
    for (const Rect& field : {title, body}) {
        const QPoint from = At({before.x + field.x + 8, before.y + field.y + 4});
        DragAsAHandDoes(from, from + QPoint(160, 80));
        const Rect after = BoundsOf(beat);
        EXPECT_NEAR(after.x - before.x, 160, PWDisplayBoard::kDefaultGridSize / 2 + 1);
        EXPECT_NEAR(after.y - before.y, 80, PWDisplayBoard::kDefaultGridSize / 2 + 1);
        EXPECT_EQ(std::pair(after.width, after.height), std::pair(before.width, before.height));
        EXPECT_EQ(item->GetEditControlId(), -1) << "a drag opens no field";
        before = after;
    }

    // A click opens the title, which then takes the pointer: a drag in it selects and moves nothing.
    const QPoint inTitle = At({before.x + title.x + 2, before.y + title.y + title.height / 2});
    DragAsAHandDoes(inTitle, inTitle);
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field && view->GetFocusItemBox()->isAncestorOf(field));
    QWidget* under = view->viewport()->childAt(inTitle);
    ASSERT_EQ(under, field);
    const QPoint inField = field->mapFrom(view->viewport(), inTitle);
    QTest::mousePress(field, Qt::LeftButton, {}, inField);
    QMouseEvent move(QEvent::MouseMove, inField + QPoint(60, 0), field->mapToGlobal(inField + QPoint(60, 0)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(field, &move);
    QTest::mouseRelease(field, Qt::LeftButton, {}, inField + QPoint(60, 0));
    EXPECT_FALSE(field->selectedText().isEmpty());
    EXPECT_EQ(BoundsOf(beat), before);
}

TEST_F(BoardViewTest, ADoubleClickOnACardChoosesItAndOpensTheFieldUnderIt) {
    const auto beat = AddBeat(Rect::FromSize(200, 200, 240, 120), "Storm");
    ASSERT_TRUE(FocusTheView());
    const auto item = board->GetItem(beat->GetUUID());
    const Rect title = item->FindControlSpec("Title")->rect;
    // As the window system sends it: a click, then a second press that is the double click, then its release.
    const QPoint at = At({200 + title.x + 8, 200 + title.y + 4});
    QWidget* target = view->viewport();
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &twice);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    EXPECT_TRUE(item->IsSelected());
    EXPECT_EQ(item->GetEditControlId(), item->FindControlSpec("Title")->controlId);
    QWidget* field = QApplication::focusWidget();
    EXPECT_TRUE(field && view->GetFocusItemBox() && view->GetFocusItemBox()->isAncestorOf(field));
}

// The view told the board the item's hit flags, whose bits the board reads otherwise: the left edge was a move,
// the right edge and bottom-left corner the right edge, and the bottom edge the right edge again.
// The resize travels as its drag ends; cancelled, it must carry the old size, or the other writers keep the new one.
TEST_F(BoardViewTest, EscapeDuringAResizePutsTheCardBackForTheOtherWritersToo) {
    SendingDelegate session;
    board->SetCommandDelegate(&session);
    const Rect start = Rect::FromSize(400, 320, 240, 160);
    const auto beat = AddBeat(start, "Storm");
    board->SelectOnly(beat);
    session.sent.clear();
    Drag(At({637, 400}), At({717, 400}), false);
    ASSERT_EQ(board->GetMouseMode(), BoardMouseMode::Resize);
    ASSERT_NE(BoundsOf(beat), start);

    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(BoundsOf(beat), start);
    PWMemObject expected;
    PWOStream stream(expected);
    stream << std::string(board_tokens::kSetItemRect) << board->GetListID() << beat->GetUUID()
           << std::int32_t{start.x} << std::int32_t{start.y} << std::int32_t{start.GetRight()}
           << std::int32_t{start.GetBottom()};
    const std::vector<std::string> sent = session.Sent(board_tokens::kSetItemRect);
    ASSERT_FALSE(sent.empty());
    EXPECT_THAT(sent, testing::Each(std::string(expected.GetBytes())));
    board->SetCommandDelegate(nullptr);
}

TEST_F(BoardViewTest, AChosenCardsEdgeOrCornerResizesThatSideAndOneUndoTakesItBack) {
    const Rect start = Rect::FromSize(400, 320, 240, 160);
    // Each grip near an edge or corner, the way the pointer goes, and how far the left, top, right and bottom
    // edges go with it: an edge that is not held stays exactly where it was.
    struct Grip {
        const char* name;
        Point at;
        Point way;
        std::array<int, 4> edges;
    };
    const Grip grips[] = {
        {"left", {403, 400}, {40, 0}, {40, 0, 0, 0}},
        {"right", {637, 400}, {40, 0}, {0, 0, 40, 0}},
        {"top", {520, 323}, {0, 40}, {0, 40, 0, 0}},
        {"bottom", {520, 477}, {0, -40}, {0, 0, 0, -40}},
        {"bottom-left", {403, 477}, {40, -40}, {40, 0, 0, -40}},
        {"top-right", {637, 323}, {40, 40}, {0, 40, 40, 0}},
    };
    const auto beat = AddBeat(start, "Storm");
    const auto edgesOf = [](const Rect& r) { return std::array{r.x, r.y, r.x + r.width, r.y + r.height}; };
    for (const Grip& grip : grips) {
        SCOPED_TRACE(grip.name);
        board->SelectOnly(beat);
        const int steps = History().GetUndoCount();
        const QPoint from = At(grip.at);
        DragAsAHandDoes(from, from + QPoint(grip.way.x, grip.way.y));
        const std::array<int, 4> before = edgesOf(start), after = edgesOf(BoundsOf(beat));
        for (std::size_t edge = 0; edge < 4; ++edge) {
            if (grip.edges[edge] == 0)
                EXPECT_EQ(after[edge], before[edge]) << "edge " << edge << " moved";
            else
                EXPECT_NEAR(after[edge] - before[edge], grip.edges[edge], PWDisplayBoard::kDefaultGridSize / 2 + 1)
                    << "edge " << edge;
        }
        EXPECT_EQ(History().GetUndoCount(), steps + 1);
        History().Undo();
        EXPECT_EQ(BoundsOf(beat), start);
    }
}

TEST_F(BoardViewTest, ThePointerOverACardTellsTheBoardWhatAPressWouldDragAndOverALinkNothing) {
    const auto [back, front] = AddConnectedPair();
    board->SelectOnly(back);
    const auto under = view->GetItemAt({360, 90});
    ASSERT_TRUE(under);
    ASSERT_EQ(under->GetType(), kItemTypePeerLink) << "the pointer rests on the link";
    EXPECT_EQ(view->GetItemAt({43, 43})->GetUUID(), back->GetUUID());
    const auto hover = [&](const Point& at) {
        const QPoint point = At(at);
        QMouseEvent move(QEvent::MouseMove, point, view->viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         {});
        QApplication::sendEvent(view->viewport(), &move);
    };
    // Where the pointer rests, the cursor it shows and the code the board keeps for a press there: 4 for a card,
    // with 8 for its left edge, 0x20 for its right, 0x10 for its top and 0x40 for its bottom.
    struct Case {
        const char* name;
        Point at;
        Qt::CursorShape cursor;
        int code;
    };
    const Case cases[] = {
        {"top-left corner", {43, 43}, Qt::SizeFDiagCursor, 0x1c},
        {"bottom-right corner", {277, 137}, Qt::SizeFDiagCursor, 0x64},
        {"top-right corner", {277, 43}, Qt::SizeBDiagCursor, 0x34},
        {"left edge", {43, 90}, Qt::SizeHorCursor, 0x0c},
        {"bottom edge", {160, 137}, Qt::SizeVerCursor, 0x44},
        {"link between the cards", {360, 90}, Qt::ArrowCursor, 0},
        {"bare board", {360, 400}, Qt::ArrowCursor, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->SetResizeEdges(-1);
        hover(c.at);
        EXPECT_EQ(view->viewport()->cursor().shape(), c.cursor);
        EXPECT_EQ(board->GetResizeEdges(), c.code);
    }
    // The code decides the drag: from the top-left corner the press resizes, and only the corner moves.
    board->SelectOnly(back);
    hover({43, 43});
    DragAsAHandDoes(At({43, 43}), At({43, 43}) + QPoint(-40, -40));
    const Rect grown = BoundsOf(back);
    EXPECT_LT(grown.x, 40);
    EXPECT_LT(grown.y, 40);
    EXPECT_EQ(grown.x + grown.width, 280) << "the right edge stays";
}

TEST_F(BoardViewTest, ATitleAndABodyTypedInPlaceReachTheCardAndAClickAwayEndsTheEditing) {
    const auto beat = AddBeat(Rect::FromSize(200, 200, 240, 120));
    ASSERT_TRUE(FocusTheView());
    board->SelectOnly(beat);
    ASSERT_TRUE(view->GetFocusItemBox()) << "the focused card of the focused view is live";

    const auto item = board->GetItem(beat->GetUUID());
    const Rect title = item->FindControlSpec("Title")->rect;
    const QPoint onTitle = At({200 + title.x + 4, 200 + title.y + title.height / 2});
    // Until it is edited, the chosen card's fields let the click through to the board, which opens the title.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onTitle);
    QWidget* field = QApplication::focusWidget();
    ASSERT_TRUE(field && view->GetFocusItemBox()->isAncestorOf(field));
    QTest::keyClicks(field, "Storm");
    // Saving takes the title as it stands, and the field keeps the caret.
    Script().Post(notifications::kDocumentIsBeingSaved);
    EXPECT_EQ(beat->FindValue(kTitle)->Get(), "Storm");
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Tab);
    QWidget* body = QApplication::focusWidget();
    ASSERT_NE(body, field);
    QTest::keyClicks(body, "Rain");

    // Ctrl+Enter in a field adds a beat; the field never sees the key.
    const int cards = board->GetItemCount();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(board->GetItemCount(), cards + 1);
    ASSERT_TRUE(board->GetItem(beat->GetUUID()));

    // A click on the bare board takes the focus back to the view: the fields write what they hold.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At({1000, 900}));
    EXPECT_EQ(beat->FindValue(kTitle)->Get(), "Storm");
    EXPECT_EQ(beat->FindValue(kContent)->Get()->GetText()->GetText(PWRangeSpec(0, beat->FindValue(kContent)->Get()->GetText()->GetTextLength())), "Rain");
    EXPECT_EQ(item->GetEditControlId(), -1);
}

// ---- Between two boards

/// The Beat Board's view above a view of the Story Map, in one window.
class BetweenTwoBoards : public BoardViewTest {
protected:
    BetweenTwoBoards() {
        map = LaidOutStoryMap(Script());
        auto* layout = new QVBoxLayout(&window);
        view->setParent(&window);
        layout->addWidget(view.get());
        mapView = new PXBoardView(nullptr);
        layout->addWidget(mapView);
        window.resize(800, 900);
        window.show();
        mapView->AttachBoard(map);
        std::ignore = QTest::qWaitForWindowExposed(&window);
    }

    // The fixture owns the Beat Board's view; the window only borrows it.
    ~BetweenTwoBoards() override { view->setParent(nullptr); }

    /// A point of the map's first lane, in the Beat Board view's coordinates.
    [[nodiscard]] QPoint OnMap(int eighth) const {
        const auto& lane = map->GetLaneInfos().front();
        const PWGenericPoint<int> target = mapView->BoardToWindowPoint({map->EighthToX(eighth) + 1, lane.rect.y + 2});
        return view->viewport()->mapFromGlobal(mapView->viewport()->mapToGlobal(QPoint(target.x, target.y)));
    }

    void MoveTo(const QPoint& point) {
        QMouseEvent move(QEvent::MouseMove, point, view->viewport()->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(view->viewport(), &move);
    }

    std::shared_ptr<PWStoryMapDisplayBoard> map;
    QWidget window;
    PXBoardView* mapView = nullptr;
};

TEST_F(BetweenTwoBoards, ACardDraggedOntoTheStoryMapsViewReachesItsBoard) {
    ASSERT_TRUE(map);
    const auto beat = AddBeat(Rect::FromSize(100, 60, 240, 100), "Catalyst");
    const QPoint onMap = OnMap(8);
    ASSERT_FALSE(view->viewport()->rect().contains(onMap));

    Drag(At({200, 100}), At({200, 100}) + QPoint(30, 30), false);
    ASSERT_EQ(board->GetMouseMode(), BoardMouseMode::Move);
    MoveTo(onMap);
    ASSERT_NE(view->GetDragOverlay(), nullptr) << "the cards show over the map, which still takes the drop";
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, onMap);

    EXPECT_TRUE(map->ContainsItem(beat->GetUUID()));
    EXPECT_EQ(BoundsOf(beat), Rect::FromSize(100, 60, 240, 100)) << "on its own board the card stays";
}

TEST_F(BetweenTwoBoards, ACardDroppedOnTheStoryMapShowsItsNewGoalOnTheBeatBoard) {
    ASSERT_TRUE(map);
    const auto beat = AddBeat(Rect::FromSize(100, 60, 240, 100), "Catalyst");
    const auto item = board->GetItem(beat->GetUUID());
    ASSERT_TRUE(item);
    const auto goalField = [&] { return item->GetControlSpecs().at(std::string(kGoalLength.GetName())).rect; };
    ASSERT_LT(goalField().width, 1) << "without a goal the card has no room for one";
    // The ink of the goal's pages in a picture of the card, whose pixels are those of the board at this zoom.
    const auto goalInk = [&](const QImage& picture) {
        const Rect field = goalField();
        const double scale = static_cast<double>(picture.width()) / item->GetBounds().width;
        const QImage plain = picture.convertToFormat(QImage::Format_RGB32);
        const QRgb card = ToQColor(item->GetBackgroundColor()).rgb() & RGB_MASK;
        int inked = 0;
        for (int y = qRound(field.y * scale); y < qRound((field.y + field.height) * scale); ++y)
            for (int x = qRound(field.x * scale); x < qRound((field.x + field.width) * scale); ++x)
                inked += (plain.pixel(x, y) & RGB_MASK) != card;
        return inked;
    };
    SettlePictures();
    ASSERT_TRUE(view->GetCachedImage(beat->GetUUID()));
    const qint64 before = view->GetCachedImage(beat->GetUUID())->cacheKey();

    Drag(At({200, 100}), At({200, 100}) + QPoint(30, 30), false);
    ASSERT_EQ(board->GetMouseMode(), BoardMouseMode::Move);
    MoveTo(OnMap(8));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, OnMap(8));
    ASSERT_TRUE(map->ContainsItem(beat->GetUUID()));
    ASSERT_GE(beat->FindValue(kPageGoal)->Get(), 0.0) << "the drop gives the beat a goal";
    SettlePictures();
    ASSERT_GE(goalField().width, 1) << "the card makes room for its goal";
    const QImage drawn = PXItemFacePainter::Render(*item, view->GetViewScale(), 1).toImage();
    ASSERT_GT(goalInk(drawn), 0);

    // The card, chosen by the drag, is shown by its live box, whose fields follow the new layout.
    PXItemBox* box = view->GetFocusItemBox();
    ASSERT_TRUE(box);
    ASSERT_EQ(box->GetListItemId(), beat->GetUUID());
    EXPECT_GT(goalInk(box->grab().toImage()), 0) << "the box shows the goal";
    // Once the box goes, the card is painted from a picture made after the drop, which shows the goal too.
    view->ReleaseFocusBox(true);
    SettlePictures();
    std::ignore = view->viewport()->grab();
    const QPixmap* after = view->GetCachedImage(beat->GetUUID());
    ASSERT_TRUE(after);
    EXPECT_NE(after->cacheKey(), before);
    EXPECT_GT(goalInk(after->toImage()), 0) << "the picture shows the goal";
}

TEST_F(BetweenTwoBoards, ABeatDraggedOffTheStoryMapsViewAndLetGoThereKeepsItsGoal) {
    ASSERT_TRUE(map);
    const auto beat = AddBeat(Rect::FromSize(100, 60, 240, 100), "Catalyst");
    Drag(At({200, 100}), At({200, 100}) + QPoint(30, 30), false);
    MoveTo(OnMap(8));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, OnMap(8));
    ASSERT_TRUE(map->ContainsItem(beat->GetUUID()));
    const double goal = beat->FindValue(kPageGoal)->Get();
    ASSERT_GE(goal, 0.0);

    // The map lets none of its beats go to another board: let go beyond its view, the drag comes to nothing.
    const Rect bounds = map->GetItem(beat->GetUUID())->GetBounds();
    const Point middle = mapView->BoardToWindowPoint({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    const QPoint from(middle.x, middle.y);
    QWidget* target = mapView->viewport();
    const std::pair<const char*, QPoint> aways[] = {
        {"above", QPoint(from.x() + 200, -80)},
        {"beside, level with its lane", QPoint(target->width() + 40, from.y())},
    };
    for (const auto& [where, away] : aways) {
        SCOPED_TRACE(where);
        QTest::mousePress(target, Qt::LeftButton, {}, from);
        for (const QPoint& at : {from + QPoint(20, 0), from + QPoint(100, 0), away}) {
            QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(target, &move);
        }
        // The view that took the press keeps the pointer until it is let go, wherever that is.
        QMouseEvent release(QEvent::MouseButtonRelease, away, target->mapToGlobal(away), Qt::LeftButton, Qt::NoButton,
                            {});
        QApplication::sendEvent(target, &release);
        EXPECT_EQ(beat->FindValue(kPageGoal)->Get(), goal);
        EXPECT_EQ(map->GetMouseMode(), BoardMouseMode::None);
    }
}

TEST_F(BetweenTwoBoards, OutsideTheViewTheDraggedCardsShowTheDragCursorWhereverThePointerIs) {
    AddBeat(Rect::FromSize(100, 60, 240, 100), "Catalyst");
    Drag(At({200, 100}), At({200, 100}) + QPoint(30, 30), false);
    ASSERT_EQ(board->GetMouseMode(), BoardMouseMode::Move);
    for (const QPoint& at : {OnMap(8), QPoint(-300, 40)}) {
        MoveTo(at);
        EXPECT_EQ(view->cursor().shape(), Qt::DragMoveCursor) << at.x() << "," << at.y();
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, OnMap(8));
}

TEST_F(BetweenTwoBoards, OverAnotherViewTheDraggedCardsFollowThePointerAsACascade) {
    ASSERT_TRUE(map);
    std::vector<std::shared_ptr<PWListItem>> beats;
    for (int k = 0; k < 3; ++k)
        beats.push_back(AddBeat(Rect::FromSize(60 + 60 * k, 40 + 50 * k, 240, 100)));
    board->DeselectAll();
    Drag(At({40, 20}), At({440, 260}));
    ASSERT_EQ(board->GetSelectedItems(true).size(), 3U);

    Drag(At({200, 100}), At({200, 100}) + QPoint(30, 30), false);
    EXPECT_EQ(view->GetDragOverlay(), nullptr) << "over its own view the view paints the cards";
    const QPoint onMap = OnMap(8);
    MoveTo(onMap);
    PXOverlayWindow* overlay = view->GetDragOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    const auto* cascade = dynamic_cast<const PXOverlayWindowDelegateCascade*>(overlay->GetDelegate());
    ASSERT_NE(cascade, nullptr);
    EXPECT_EQ(cascade->GetKeyWindow(), mapView);
    const auto geometry = PXOverlayWindowDelegateCascade::Measure();
    EXPECT_EQ(overlay->geometry(),
              QRect(window.mapFromGlobal(view->viewport()->mapToGlobal(onMap)),
                    QSize(geometry.card.width() + 2 * geometry.step, geometry.card.height() + 2 * geometry.step)))
        << "three cards, each a step below and right of the one before";
    // The overlay is the staircase of the cards, not the rectangle around it: the corners beside it let the board
    // under them through.
    QRegion stairs;
    for (int k = 0; k < 3; ++k)
        stairs += geometry.card.translated(k * geometry.step, k * geometry.step);
    EXPECT_EQ(overlay->mask(), stairs);
    EXPECT_FALSE(overlay->mask().contains(QPoint(overlay->width() - 1, 0)));
    // A kept shape stays until it is discarded, whatever the next one would be.
    const auto square = [] { return std::optional<QRegion>(QRegion(10, 20, 5, 5)); };
    EXPECT_EQ(overlay->ApplyRegion(square), QPoint(0, 0));
    EXPECT_EQ(overlay->mask(), stairs);
    overlay->DiscardRegion();
    EXPECT_EQ(overlay->ApplyRegion(square), QPoint(-10, -20));
    EXPECT_EQ(overlay->mask(), QRegion(0, 0, 5, 5));

    // Further over the same view the policy stays; back over the Beat Board the overlay goes out of sight.
    MoveTo(OnMap(16));
    EXPECT_EQ(overlay->GetDelegate(), cascade);
    EXPECT_EQ(overlay->geometry().topLeft(), window.mapFromGlobal(view->viewport()->mapToGlobal(OnMap(16))));
    MoveTo(At({300, 200}));
    EXPECT_FALSE(overlay->isVisible());
    MoveTo(onMap);
    EXPECT_TRUE(overlay->isVisible());

    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(view->GetDragOverlay(), nullptr) << "a cancelled drag takes its picture with it";
    for (const auto& beat : beats)
        EXPECT_FALSE(map->ContainsItem(beat->GetUUID()));
}

/// Where two pictures of a view differ; empty where they are the same.
QRect Differing(const QImage& one, const QImage& other) {
    if (one.size() != other.size())
        return one.rect().united(other.rect());
    QRect differing;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            if (one.pixel(x, y) != other.pixel(x, y))
                differing |= QRect(x, y, 1, 1);
    return differing;
}

TEST_F(BetweenTwoBoards, ADragThatEndsWithoutADropOnTheMapLeavesTheMapAsItWas) {
    ASSERT_TRUE(map);
    const auto dragged = AddBeat(Rect::FromSize(100, 60, 240, 100), "Catalyst");
    // Off both boards, in the window's margin.
    const QPoint offBoards = view->viewport()->mapFromGlobal(window.mapToGlobal(QPoint(2, 2)));
    ASSERT_EQ(window.childAt(2, 2), nullptr);
    const std::vector<std::pair<std::string, std::function<void()>>> endings{
        {"off both boards",
         [&] {
             MoveTo(offBoards);
             QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, offBoards);
         }},
        {"released off both boards", [&] { QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, offBoards); }},
        {"cancelled over the map",
         [&] {
             QTest::keyClick(view.get(), Qt::Key_Escape);
             QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, OnMap(8));
         }},
        {"back over its own board",
         [&] {
             MoveTo(At({300, 200}));
             QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, At({300, 200}));
         }},
    };
    const auto shown = [&] {
        for (int turn = 0; turn < 100 && !mapView->GetRecacheManager().IsIdle(); ++turn)
            scheduler.Advance(200);
        QApplication::processEvents();
        return mapView->viewport()->grab().toImage();
    };
    std::shared_ptr<PWListItem> pushed;
    const auto tinted = [&] {
        RecordingGraphics graphics(600, 300);
        const auto item = pushed->GetItem(map->GetListID());
        map->DrawItemOverlay(graphics, *item, item->GetBounds());
        return !graphics.Drawn().shapes.empty();
    };
    // The middle of the pushed beat in the map's picture is darker while the beat is tinted.
    const auto darkerInTheMiddle = [&](const QImage& picture, const QImage& before) {
        const Rect bounds = pushed->GetItem(map->GetListID())->GetBounds();
        const Point middle = mapView->BoardToWindowPoint({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
        const QPoint at(middle.x, middle.y);
        return qGray(ShownAt(picture, at).rgb()) < qGray(ShownAt(before, at).rgb());
    };
    // On the empty map first, which shows its hint, then with a beat under the pointer that a drop would push: one
    // that the map's live box shows, as a beat clicked on the map is, and one drawn from its picture.
    enum class Map { Empty, LiveBeat, PicturedBeat };
    for (const Map state : {Map::Empty, Map::LiveBeat, Map::PicturedBeat}) {
        const bool empty = state == Map::Empty;
        if (state == Map::LiveBeat) {
            pushed = PWListMgr::CreateListItem(kListItemTypeBeat);
            Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(pushed);
            const auto& lane = map->GetLaneInfos().front();
            ASSERT_TRUE(map->AddItemsAt({map->EighthToX(8) + 1, lane.rect.y + 2}, {pushed->GetUUID()}));
            map->SelectOnly(pushed);
        } else if (state == Map::PicturedBeat) {
            map->DeselectAll();
            map->ClearFocus();
        }
        for (const auto& [ending, end] : endings) {
            SCOPED_TRACE((empty                      ? "empty map, "
                          : state == Map::LiveBeat ? "a live beat on the map, "
                                                   : "a pictured beat on the map, ") +
                         ending);
            board->SelectOnly(dragged);
            const QImage before = shown();
            if (!empty) {
                ASSERT_EQ(mapView->GetFocusItemBox() != nullptr, state == Map::LiveBeat);
            }
            const Rect card = BoundsOf(dragged);
            const QPoint from = At({card.x + card.width / 2, card.y + card.height / 2});
            Drag(from, from + QPoint(30, 30), false);
            ASSERT_EQ(board->GetMouseMode(), BoardMouseMode::Move);
            MoveTo(OnMap(8));
            MoveTo(OnMap(9));
            if (!empty) {
                EXPECT_TRUE(tinted()) << "a drop here would push the beat";
                EXPECT_TRUE(darkerInTheMiddle(shown(), before)) << "the map does not show the beat's tint";
            }
            end();
            EXPECT_FALSE(map->ContainsItem(dragged->GetUUID()));
            if (!empty) {
                EXPECT_FALSE(tinted()) << "the beat is still marked as one a drop would push";
            }
            EXPECT_EQ(Differing(shown(), before), QRect()) << "the drag left a mark on the map, or took its hint";
        }
    }
}

TEST_F(BetweenTwoBoards, TheCascadeIsDrawnInEachCardsOwnColours) {
    ASSERT_TRUE(map);
    const auto beat = AddBeat(Rect::FromSize(100, 60, 240, 100));
    beat->FindValue(kColor)->Set(PWColor(0xFFFF, 0, 0));
    board->SelectOnly(beat);
    Drag(At({200, 100}), At({200, 100}) + QPoint(30, 30), false);
    MoveTo(OnMap(8));
    PXOverlayWindow* overlay = view->GetDragOverlay();
    ASSERT_NE(overlay, nullptr);
    const QImage picture = overlay->grab().toImage();
    const QColor middle = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    EXPECT_GT(middle.red(), middle.green() + 40) << "the card's red shows through";
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, OnMap(8));
    EXPECT_EQ(view->GetDragOverlay(), nullptr);
}

// The Story Map asks the other boards to show the beat clicked on it. A read-only Beat Board selected the beat there,
// holding it for this writer on a board that only shows another writer's cards; it reads it instead.
TEST_F(BetweenTwoBoards, AReadOnlyBoardReadsTheBeatThatAnotherBoardShowsAndSelectsNone) {
    ASSERT_TRUE(map);
    AddBeat(Rect::FromSize(100, 60, 240, 100), "Storm");
    const auto letter = AddBeat(Rect::FromSize(400, 60, 240, 100), "Letter");
    board->DeselectAll();
    board->SetEnabled(false);
    const PWUpdateBoardShowBoardItem show({letter->GetUUID()}, map.get());
    pw::Notifications().PostNotification(show, &Script());
    EXPECT_TRUE(board->GetSelectedItems(true).empty());
    EXPECT_EQ(view->GetReadCard(), letter->GetUUID());

    board->SetEnabled(true);
    pw::Notifications().PostNotification(show, &Script());
    EXPECT_THAT(board->GetSelectedItems(true), testing::ElementsAre(letter->GetUUID()));
}

// A view follows the updates that its own board or its script tells; those that another board tells of itself are
// that board's views' to follow.
TEST_F(BetweenTwoBoards, ABoardsUpdatesToldByAnotherBoardLeaveTheViewAlone) {
    ASSERT_TRUE(map);
    const auto letter = AddBeat(Rect::FromSize(400, 60, 240, 100), "Letter");
    board->DeselectAll();
    const PWUpdateBoardShowBoardItem show({letter->GetUUID()}, map.get());
    pw::Notifications().PostNotification(show, map.get());
    EXPECT_TRUE(board->GetSelectedItems(true).empty()) << "told by the Story Map of itself";
    pw::Notifications().PostNotification(show, &Script());
    EXPECT_THAT(board->GetSelectedItems(true), testing::ElementsAre(letter->GetUUID())) << "told through the script";
}

// ---- Drops

TEST_F(BoardViewTest, DroppedScriptTextBecomesABeatAndDamagedBytesChangeNothing) {
    const std::unique_ptr<PWEngineScrapText> copied = Text().CopyToScrap(RangeOf("The harbour at night."));
    ASSERT_TRUE(copied);
    PWMemObject scrap;
    PWOStream(scrap).WriteObject(*copied);
    scrap.SetPosition(0);
    QMimeData text;
    PXClipboard::Write(text, clipboard_formats::Scrap(), scrap);
    ASSERT_TRUE(view->CanAcceptDrop(text));
    EXPECT_TRUE(view->DropData(text, At({800, 800})));
    ASSERT_EQ(board->GetItemCount(), 1);
    const auto beat = board->GetListItem(board->GetItemList().front());
    const Rect made = *board->GetItemBounds(beat->GetUUID());
    EXPECT_TRUE(made.Contains(Point{800, 800}) || made.GetTopLeft() == Point(800, 800));

    QMimeData damaged;
    PWMemObject bytes(std::string_view("\xFF\xFF\xFF\x7F\x01\x02\x03", 7));
    PXClipboard::Write(damaged, clipboard_formats::Scrap(), bytes);
    EXPECT_FALSE(view->DropData(damaged, At({800, 800})));
    EXPECT_EQ(board->GetItemCount(), 1);
}

TEST_F(BoardViewTest, APictureFileBecomesACardAndOtherFilesAreRefused) {
    QTemporaryDir folder;
    const QString picture = folder.filePath("harbour.png");
    QImage(20, 10, QImage::Format_RGB32).save(picture);
    const QString notes = folder.filePath("notes.txt");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("words");
    file.close();

    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(notes)});
    EXPECT_FALSE(view->CanAcceptDrop(other));
    EXPECT_FALSE(view->DropData(other, At({300, 300})));
    EXPECT_EQ(board->GetItemCount(), 0);

    QMimeData pictures;
    pictures.setUrls({QUrl::fromLocalFile(picture)});
    EXPECT_TRUE(view->DropData(pictures, At({300, 300})));
    ASSERT_EQ(board->GetItemCount(), 1);
    const auto card = board->GetListItem(board->GetItemList().front());
    EXPECT_EQ(card->FindValue(kTitle)->Get(), "harbour.png");
}

TEST_F(BoardViewTest, PicturesDroppedTogetherAreOneUndoStep) {
    QTemporaryDir folder;
    QList<QUrl> files;
    for (const char* name : {"harbour.png", "storm.png", "calm.png"}) {
        QImage(20, 10, QImage::Format_RGB32).save(folder.filePath(name));
        files.append(QUrl::fromLocalFile(folder.filePath(name)));
    }
    QMimeData pictures;
    pictures.setUrls(files);
    const int steps = History().GetUndoCount();
    ASSERT_TRUE(view->DropData(pictures, At({300, 300})));
    ASSERT_EQ(board->GetItemCount(), 3);
    EXPECT_EQ(History().GetUndoCount(), steps + 1);
    EXPECT_EQ(History().GetTopUndoObject()->GetName(), "Drop Image");
    History().Undo();
    EXPECT_EQ(board->GetItemCount(), 0);
}

// ---- What a screen reader hears

TEST_F(BoardViewTest, TheAccessibleTreeIsAListOfTheCardsByTitle) {
    const auto first = AddBeat(Rect::FromSize(100, 100, 240, 100), "Opening image");
    AddBeat(Rect::FromSize(400, 100, 240, 100), "Catalyst");
    board->SelectOnly(first);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 2);
    QStringList names;
    for (int index = 0; index < list->childCount(); ++index) {
        QAccessibleInterface* card = list->child(index);
        EXPECT_EQ(card->role(), QAccessible::ListItem);
        EXPECT_EQ(list->indexOfChild(card), index);
        names << card->text(QAccessible::Name);
        if (card->text(QAccessible::Name) == "Opening image") {
            EXPECT_TRUE(card->state().selected);
            EXPECT_FALSE(card->rect().isEmpty());
        }
    }
    EXPECT_THAT(names, testing::UnorderedElementsAre("Opening image", "Catalyst"));
    // A card's item goes with its view, rather than stay on the registry for a reader to reach the view through.
    const QAccessible::Id card = QAccessible::uniqueId(list->child(0));
    view.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(card), nullptr);
}

TEST_F(BoardViewTest, AScreenReaderHearsEachOfAFewSelectionChangesAndOneChangeOfTheListForMany) {
    std::vector<std::pair<PWUUID, bool>> changes;
    for (int card = 0; card < 3; ++card)
        changes.emplace_back(AddBeat(Rect::FromSize(40 + 250 * card, 40, 240, 100))->GetUUID(), card != 1);
    const std::deque<PWUUID> order = board->GetItemList();
    const auto place = [&](const PWUUID& id) { return static_cast<int>(std::ranges::find(order, id) - order.begin()); };
    EXPECT_THAT(PXBoardViewAccessible::SelectionEvents(*view, changes, 3),
                testing::ElementsAre(std::pair(QAccessible::SelectionAdd, place(changes[0].first)),
                                     std::pair(QAccessible::SelectionRemove, place(changes[1].first)),
                                     std::pair(QAccessible::SelectionAdd, place(changes[2].first))));
    EXPECT_THAT(PXBoardViewAccessible::SelectionEvents(*view, changes, 2),
                testing::ElementsAre(std::pair(QAccessible::SelectionWithin, -1)));
}

TEST_F(BoardViewTest, TabChoosesTheCardsInReadingOrderAndReturnOpensTheChosenTitle) {
    // As the program does at its start, so that styled fields, such as the body, read as texts.
    PXTextAreaProvider::Install();
    // Added out of reading order; the last one added stands to the left of the first.
    const auto right = AddBeat(Rect::FromSize(400, 100, 240, 100), "Catalyst");
    const auto below = AddBeat(Rect::FromSize(100, 300, 240, 100), "Debate");
    const auto left = AddBeat(Rect::FromSize(100, 100, 240, 100), "Opening image");
    view->activateWindow();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    const auto chosen = [&] {
        const std::deque<PWUUID>& selected = board->GetSelectedItems(true);
        return selected.size() == 1 ? board->GetListItem(selected.front()) : nullptr;
    };

    for (const auto& expected : {left, right, below}) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        EXPECT_EQ(chosen(), expected) << expected->FindValue(kTitle)->Get();
        EXPECT_TRUE(view->hasFocus());
    }
    QTest::keyClick(view.get(), Qt::Key_Backtab);
    EXPECT_EQ(chosen(), right) << "Shift+Tab goes back, whatever choosing brought to the front";
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->childCount(), 3);
    for (int index = 0; index < list->childCount(); ++index) {
        QAccessibleInterface* card = list->child(index);
        EXPECT_EQ(card->state().focused, card->text(QAccessible::Name) == "Catalyst") << index;
    }

    QTest::keyClick(view.get(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(board->GetCurrentFocusedItem(), right->GetUUID());
    ASSERT_TRUE(view->GetFocusItemBox());
    ASSERT_TRUE(view->GetFocusItemBox()->IsEditing()) << "Return opened no field of the chosen card";
    QWidget* field = QApplication::focusWidget();
    ASSERT_TRUE(field && view->GetFocusItemBox()->isAncestorOf(field)) << "the title takes the typing";
    QTest::keyClicks(field, " call");
    // A screen reader reaches the field that takes the typing through its card, by its name and with its text.
    QStringList fields;
    for (int index = 0; index < list->childCount(); ++index) {
        QAccessibleInterface* card = list->child(index);
        for (int at = 0; at < card->childCount(); ++at) {
            QAccessibleInterface* control = card->child(at);
            ASSERT_TRUE(control) << at;
            EXPECT_EQ(card->indexOfChild(control), at);
            const QAccessibleTextInterface* text = control->textInterface();
            fields << control->text(QAccessible::Name) + (text ? "=" + text->text(0, text->characterCount()) : "");
            if (control->object() == field) {
                EXPECT_TRUE(control->state().focused);
            }
        }
    }
    EXPECT_THAT(fields, testing::UnorderedElementsAre("Beat Title=Catalyst call", "Body=")) << fields.join(", ").toStdString();
    // Escape gives the keyboard back to the board, and the title keeps what was typed.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(right->FindValue(kTitle)->Get(), "Catalyst call");
    // A board that the keyboard has left names none of its cards as focused, so that a screen reader hears of the
    // control that has the keys instead.
    view->clearFocus();
    for (int index = 0; index < list->childCount(); ++index) {
        EXPECT_FALSE(list->child(index)->state().focused) << index;
        EXPECT_EQ(list->child(index)->childCount(), 0) << "a card no longer edited keeps no fields";
    }
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_EQ(chosen(), below);

    // Past the last card Tab leaves the chosen card as it was, for the next control; with none, the board keeps the
    // keys. The chosen card's fields, which come after the board among the window's controls, are not that control.
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_EQ(chosen(), below);
    EXPECT_TRUE(view->hasFocus());
}

TEST_F(BoardViewTest, TabChoosesEachOfCardsStackedAtOnePlaceOnceAndThenLeavesThem) {
    // As New Beat puts every beat when no card is chosen: at the board's first place, one over the other.
    std::vector<std::shared_ptr<PWListItem>> stacked;
    for (const char* title : {"Storm", "Calm", "Dawn"})
        stacked.push_back(AddBeat(Rect::FromSize(5, 5, 240, 100), title));
    view->activateWindow();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    const auto chosen = [&]() -> std::string {
        const std::deque<PWUUID>& selected = board->GetSelectedItems(true);
        const auto item = selected.size() == 1 ? board->GetListItem(selected.front()) : nullptr;
        return item ? item->FindValue(kTitle)->Get() : std::string();
    };

    // Choosing a card brings it to the front, over the others; each is chosen in turn all the same.
    std::vector<std::string> forth;
    for (std::size_t card = 0; card < stacked.size(); ++card) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        forth.push_back(chosen());
    }
    EXPECT_THAT(forth, testing::UnorderedElementsAre("Storm", "Calm", "Dawn"));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_EQ(chosen(), forth.back()) << "past the last of them Tab leaves the board";

    std::vector<std::string> back{forth.back()};
    for (std::size_t card = 1; card < stacked.size(); ++card) {
        QTest::keyClick(view.get(), Qt::Key_Backtab);
        back.push_back(chosen());
    }
    EXPECT_THAT(back, testing::ElementsAreArray(forth.rbegin(), forth.rend())) << "Shift+Tab goes back the same way";
}

// ---- Painting and pictures

TEST_F(BoardViewTest, PicturesFollowTheZoomAndTheQueueFillsTheAreaAroundTheView) {
    AddBeat(Rect::FromSize(100, 100, 240, 100), "Near");
    AddBeat(Rect::FromSize(20000, 9000, 240, 100), "Far");
    view->PrecacheItems(true);
    scheduler.Advance(200);
    EXPECT_EQ(view->GetImageCacheCount(), 1U) << "only the card near the view is drawn ahead";
    const QPixmap* near = view->GetCachedImage(board->GetItemList().back());
    const QPixmap* any = near ? near : view->GetCachedImage(board->GetItemList().front());
    ASSERT_TRUE(any);
    const int width = any->width();

    board->SetZoom(200);
    scheduler.Advance(200);
    QApplication::processEvents();
    std::ignore = view->viewport()->grab();
    for (const PWUUID& id : board->GetItemList()) {
        if (const QPixmap* picture = view->GetCachedImage(id)) {
            EXPECT_NEAR(picture->width(), 2 * width, 2);
        }
    }
}

TEST_F(BoardViewTest, TheQueueListsTheCardsInAndAroundTheViewAndNoneFarFromIt) {
    const Rect visible = view->GetVisibleBoardRect();
    const auto at = [&](int x, int y) { return Rect::FromSize(x, y, 240, 100); };
    const auto in = AddBeat(at(visible.x + 10, visible.y + 10));
    const auto beside = AddBeat(at(visible.GetRight() + visible.width / 2, visible.y + 10));
    const auto below = AddBeat(at(visible.x + 10, visible.GetBottom() + visible.height / 2));
    const auto far = AddBeat(at(visible.GetRight() + 3 * visible.width, visible.GetBottom() + 3 * visible.height));
    // A card as wide as the area, whose frame lies in many cells of the board's grid, is listed once.
    const auto wide = AddBeat(Rect::FromSize(visible.x - visible.width, visible.y - visible.height / 2,
                                             3 * visible.width, 100));
    view->ResetRecacheManager();
    view->ClearItemImageCache();
    view->PrecacheItems(false);
    const PXMassRecacheItemsMgr& queue = view->GetRecacheManager();
    for (const auto& beat : {in, beside, below, wide})
        EXPECT_TRUE(queue.IsQueued(beat->GetUUID()));
    EXPECT_FALSE(queue.IsQueued(far->GetUUID()));
    EXPECT_EQ(queue.GetQueuedCount(), 4U);
}

TEST_F(BoardViewTest, AChangeOfThemeLaysTheCardsOutAgainWithTextThatContrastsWithTheirNewColour) {
    const auto beat = AddBeat(Rect::FromSize(100, 100, 240, 100), "By night");
    scheduler.Advance(200);
    const auto item = board->GetItem(beat->GetUUID());
    const auto titleColor = [&] { return item->GetControlSpecs().at(std::string(kTitle.GetName())).font.GetTextColor(); };
    ASSERT_EQ(titleColor(), PWColor::kBlack);

    struct DayAgain {
        ~DayAgain() { PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kFileMode); }
    } dayAgain;
    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kNightMode);
    pw::Notifications().PostGenericNotification(notifications::kThemeChanged);
    scheduler.Advance(200);
    EXPECT_EQ(titleColor(), PWColor::kWhite);
    EXPECT_TRUE(view->GetCachedImage(beat->GetUUID())) << "and its picture is made again";
}

TEST_F(BoardViewTest, ANewOrderOfTheCastDrawsTheCardsAgainAndNothingReachesTheViewWhileTheBoardLoads) {
    const auto beat = AddBeat(Rect::FromSize(100, 100, 240, 100), "TOBY waits");
    SettlePictures();
    const QPixmap* before = view->GetCachedImage(beat->GetUUID());
    ASSERT_TRUE(before);
    const qint64 first = before->cacheKey();

    // A renamed character reorders the cast, and the cards that name it are drawn anew.
    Script().Post(notifications::kCastListSortOrderChanged);
    EXPECT_FALSE(view->GetCachedImage(beat->GetUUID())) << "the old picture is dropped";
    SettlePictures();
    const QPixmap* after = view->GetCachedImage(beat->GetUUID());
    ASSERT_TRUE(after);
    EXPECT_NE(after->cacheKey(), first);

    struct Listener : PWObserver {
        void Notify(const PWNotification&) override { ++heard; }
        int heard = 0;
    } listener;
    pw::Notifications().AddObserver(&listener, notifications::kThemeChanged);
    view->GetDelegate().WillLoadScript(*board, Script());
    pw::Notifications().PostGenericNotification(notifications::kThemeChanged);
    view->GetDelegate().DidLoadScript(*board, Script());
    EXPECT_EQ(listener.heard, 0);
    pw::Notifications().PostGenericNotification(notifications::kThemeChanged);
    EXPECT_EQ(listener.heard, 1);
    pw::Notifications().RemoveObserver(&listener);
}

TEST_F(BoardViewTest, ACardsPictureIsThePictureOfItsFaceDrawnOnTransparency) {
    const auto plain = AddBeat(Rect::FromSize(100, 100, 240, 100), "Plain");
    const auto chosen = AddBeat(Rect::FromSize(400, 100, 241, 101), "Chosen");
    const auto seeThrough = AddBeat(Rect::FromSize(100, 300, 240, 100), "See-through");
    board->SelectOnly(chosen);
    seeThrough->FindValue(kColor)->Set(PWColor(65535, 20000, 20000, 0.5));
    const auto drawnOnTransparency = [](PWItem& item, double scale, double ratio) {
        const PWGenericRect<int> bounds = item.GetBounds();
        const int width = std::max(1, static_cast<int>(std::lround(bounds.width * scale)));
        const int height = std::max(1, static_cast<int>(std::lround(bounds.height * scale)));
        QPixmap picture(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio)));
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.scale(scale, scale);
            PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
            PXItemFacePainter::Paint(graphics, item);
        }
        return picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    for (const auto& beat : {plain, chosen, seeThrough}) {
        const auto item = board->GetItem(beat->GetUUID());
        ASSERT_TRUE(item);
        for (const double scale : {0.07, 0.37, 1.0, 4.0 / 3, 3.0}) {
            for (const double ratio : {1.0, 1.5, 2.0}) {
                SCOPED_TRACE(testing::Message()
                             << beat->FindValue(kTitle)->Get() << " at " << scale << ", ratio " << ratio);
                const QPixmap made = PXItemFacePainter::Render(*item, scale, ratio);
                EXPECT_TRUE(made.hasAlphaChannel()) << "text is drawn on it as on a transparent picture";
                EXPECT_EQ(made.devicePixelRatio(), ratio);
                const QImage expected = drawnOnTransparency(*item, scale, ratio);
                EXPECT_EQ(made.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
            }
        }
    }
}

TEST_F(BoardViewTest, ACardsPictureHoldsItsFrameOnAllFourSides) {
    const auto beat = AddBeat(Rect::FromSize(100, 100, 240, 100), "Framed");
    const auto item = board->GetItem(beat->GetUUID());
    for (const double scale : {1.0, 3.0}) {
        SCOPED_TRACE(scale);
        const QImage picture = PXItemFacePainter::Render(*item, scale, 1).toImage();
        const QColor frame = ToQColor(item->GetFrameColor());
        const QPoint middle(picture.width() / 2, picture.height() / 2);
        EXPECT_EQ(picture.pixelColor(0, middle.y()), frame);
        EXPECT_EQ(picture.pixelColor(picture.width() - 1, middle.y()), frame);
        EXPECT_EQ(picture.pixelColor(middle.x(), 0), frame);
        EXPECT_EQ(picture.pixelColor(middle.x(), picture.height() - 1), frame);
        EXPECT_EQ(picture.pixelColor(middle.x(), picture.height() - 1 - std::lround(scale)), ToQColor(item->GetBackgroundColor()));
    }
}

TEST_F(BoardViewTest, PaintingDrawsOnlyTheCardsThatMeetTheDamage) {
    for (int column = 0; column < 3; ++column)
        AddBeat(Rect::FromSize(40 + 250 * column, 40, 240, 100));
    // One far off, which no paint of the view meets.
    AddBeat(Rect::FromSize(5000, 5000, 240, 100));
    std::ignore = view->viewport()->grab();
    EXPECT_EQ(view->GetItemsPaintedLastTime(), 3);
    const QPoint corner = At({40, 40});
    std::ignore = view->viewport()->grab(QRect(corner, QSize(20, 20)));
    EXPECT_EQ(view->GetItemsPaintedLastTime(), 1);
}

TEST_F(BoardViewTest, TheStartOfTheBoardsOrderIsDrawnOnTopAsTheOrderChanges) {
    const auto back = AddBeat(Rect::FromSize(100, 100, 240, 100));
    const auto front = AddBeat(Rect::FromSize(150, 120, 240, 100));
    board->BringItemToFront(front->GetUUID());
    // The front card's left edge crosses the back card's empty lower part; a paint of the whole view and one of a
    // small damage there find their cards in different ways.
    const auto frontEdgeShows = [&] {
        const QImage whole = view->viewport()->grab().toImage();
        const QPoint corner = At({140, 175});
        const QImage part = view->viewport()->grab(QRect(corner, At({330, 195}) - corner)).toImage();
        const QColor body = ShownAt(whole, At({320, 185}));
        int inWhole = 0, inPart = 0;
        for (int dx = -3; dx <= 3; ++dx) {
            inWhole += ShownAt(whole, At({150, 185}) + QPoint(dx, 0)) != body ? 1 : 0;
            inPart += ShownAt(part, At({150, 185}) - corner + QPoint(dx, 0)) != body ? 1 : 0;
        }
        EXPECT_EQ(inWhole > 0, inPart > 0);
        return inWhole > 0;
    };
    EXPECT_TRUE(frontEdgeShows()) << "the card in front is drawn over the other";
    EXPECT_EQ(board->HitTest({200, 150}), front) << "and is the one a click finds";
    board->BringItemToFront(back->GetUUID());
    EXPECT_FALSE(frontEdgeShows()) << "brought to the front, the other card covers it";
    EXPECT_EQ(board->HitTest({200, 150}), back);
}

TEST_F(BoardViewTest, APaintOfTheWholeBoardAndOneOfASmallDamageDrawTheSameCardsInTheSameOrder) {
    board->SetZoom(5);
    for (int card = 0; card < 30; ++card)
        AddBeat(Rect::FromSize(100 + 60 * card, 100 + 30 * card, 240, 100), "Beat " + std::to_string(card));
    board->BringItemToFront(board->GetItemList().back());
    scheduler.Advance(200);
    const QImage whole = view->viewport()->grab().toImage();
    const QRect cascade(At({80, 80}), At({2100, 1100}));
    EXPECT_EQ(view->viewport()->grab(cascade).toImage(), ShownIn(whole, cascade));
}

TEST_F(BoardViewTest, CardsPastAPaintsTimeForPicturesStandInUntilTheQueueHasMadeThem) {
    for (int column = 0; column < 3; ++column)
        AddBeat(Rect::FromSize(40 + 250 * column, 40, 240, 100), "Beat " + std::to_string(column));
    scheduler.Advance(200);
    const QImage pictured = view->viewport()->grab().toImage();

    view->ClearItemImageCache();
    view->SetPictureTimePerPaint(0);
    const QImage standing = view->viewport()->grab().toImage();
    EXPECT_EQ(view->GetItemsPaintedLastTime(), 3);
    EXPECT_EQ(view->GetImageCacheCount(), 0U) << "no picture is made inside the paint";
    EXPECT_NE(standing, pictured) << "the titles wait for the pictures";

    // A paint of a corner without cards, so that the next paint's count is that of what the queue damaged.
    std::ignore = view->viewport()->grab(QRect(0, view->viewport()->height() - 10, 10, 10));
    ASSERT_EQ(view->GetItemsPaintedLastTime(), 0);
    scheduler.Advance(200);
    EXPECT_EQ(view->GetImageCacheCount(), 3U);
    QApplication::processEvents();
    EXPECT_EQ(view->GetItemsPaintedLastTime(), 3) << "each stand-in's place is painted again";
    EXPECT_EQ(view->viewport()->grab().toImage(), pictured);
}

TEST_F(BoardViewTest, ZoomedFarOutCardsStandInAtOnceAndSettleToThePicturesOfThemAll) {
    board->SetZoom(5);
    for (int card = 0; card < 120; ++card)
        AddBeat(Rect::FromSize(40 + (card % 20) * 260, 40 + (card / 20) * 120, 240, 100), "Beat " + std::to_string(card));
    scheduler.Advance(200);
    // What a paint shows with every picture made beforehand.
    view->ClearItemImageCache();
    for (const PWUUID& id : board->GetItemList())
        view->CacheItemById(id);
    const QImage pictured = view->viewport()->grab().toImage();
    ASSERT_EQ(view->GetItemsPaintedLastTime(), 120);

    view->ClearItemImageCache();
    view->ResetRecacheManager();
    const QImage standing = view->viewport()->grab().toImage();
    EXPECT_EQ(view->GetImageCacheCount(), 0U) << "zoomed out this far the paint makes no picture";
    EXPECT_NE(standing, pictured);
    for (int turn = 0; turn < 100 && !view->GetRecacheManager().IsIdle(); ++turn)
        scheduler.Advance(200);
    QApplication::processEvents();
    EXPECT_EQ(view->GetImageCacheCount(), 120U);
    EXPECT_EQ(view->viewport()->grab().toImage(), pictured);

    // Zoomed in far enough for the titles to show, the paint makes its pictures itself, as before.
    board->SetZoom(25);
    scheduler.Advance(200);
    view->ClearItemImageCache();
    view->ResetRecacheManager();
    std::ignore = view->viewport()->grab();
    ASSERT_GT(view->GetItemsPaintedLastTime(), 0);
    EXPECT_EQ(view->GetImageCacheCount(), static_cast<std::size_t>(view->GetItemsPaintedLastTime()));
}

TEST_F(BoardViewTest, AfterANotchOfZoomThePicturesOfTheOldZoomStandInAndTheQueuePaintsTheNewOnesInTheirPlace) {
    board->SetZoom(25);
    AddRowsOfBeats(120, 20);
    SettlePictures();
    std::ignore = view->viewport()->grab();
    ASSERT_EQ(view->GetImageCacheCount(), 120U);

    for (const int delta : {-120, -120, 120}) {
        Wheel(delta, Qt::ControlModifier);
        const std::size_t kept = view->GetImageCacheCount();
        const QImage stretched = view->viewport()->grab().toImage();
        const int shown = view->GetItemsPaintedLastTime();
        ASSERT_GT(shown, 0);
        EXPECT_EQ(view->GetImageCacheCount(), kept) << "the paint after a notch makes no picture";
        for (const PWUUID& id : board->GetItemList())
            EXPECT_FALSE(view->GetCachedImage(id)) << "no picture is of the new zoom yet";

        // The notch's own damage is painted first; then a paint of a corner without cards, so that the next
        // paint's count is that of what the queue damaged.
        QApplication::processEvents();
        std::ignore = view->viewport()->grab(QRect(0, view->viewport()->height() - 10, 10, 10));
        ASSERT_EQ(view->GetItemsPaintedLastTime(), 0);
        SettlePictures();
        EXPECT_EQ(view->GetItemsPaintedLastTime(), shown) << "each card shown stretched is painted again";
        const QImage settled = view->viewport()->grab().toImage();
        EXPECT_NE(settled, stretched);

        // What a paint at this zoom shows with every picture made beforehand.
        view->ClearItemImageCache();
        for (const PWUUID& id : board->GetItemList())
            view->CacheItemById(id);
        EXPECT_EQ(view->viewport()->grab().toImage(), settled) << "at " << board->GetZoom() << "%";
    }
}

TEST_F(BoardViewTest, ANotchBackFindsThePicturesOfTheZoomBeforeAndTheQueueMakesNone) {
    board->SetZoom(25);
    AddRowsOfBeats(60, 10);
    SettlePictures();
    const QImage at25 = view->viewport()->grab().toImage();
    Wheel(-120, Qt::ControlModifier);
    SettlePictures();
    ASSERT_EQ(board->GetZoom(), 15);
    const std::size_t bothZooms = view->GetImageCacheBytes();

    Wheel(120, Qt::ControlModifier);
    ASSERT_EQ(board->GetZoom(), 25);
    for (const PWUUID& id : board->GetItemList())
        EXPECT_TRUE(view->GetCachedImage(id)) << "each card has its picture of 25% at once";
    EXPECT_EQ(view->viewport()->grab().toImage(), at25);
    SettlePictures();
    EXPECT_EQ(view->GetImageCacheBytes(), bothZooms) << "and the queue made no picture again";
    EXPECT_EQ(view->viewport()->grab().toImage(), at25);
}

TEST_F(BoardViewTest, BetweenANotchAndTheQueueEachCardIsStretchedOnceAndCopiedFromThen) {
    board->SetZoom(25);
    for (int card = 0; card < 60; ++card)
        AddBeat(Rect::FromSize(40 + (card % 10) * 260, 40 + (card / 10) * 120, 240, 100),
                "Beat " + std::to_string(card));
    for (int turn = 0; turn < 100 && !view->GetRecacheManager().IsIdle(); ++turn)
        scheduler.Advance(200);
    std::ignore = view->viewport()->grab();
    const std::size_t made = view->GetImageCacheBytes();

    Wheel(-120, Qt::ControlModifier);
    const QImage first = view->viewport()->grab().toImage();
    const std::size_t withStretched = view->GetImageCacheBytes();
    EXPECT_GT(withStretched, made) << "the stretched pictures are kept beside those of 25%";
    EXPECT_EQ(view->viewport()->grab().toImage(), first) << "a second paint copies them, to the same pixels";
    EXPECT_EQ(view->GetImageCacheBytes(), withStretched);
}

TEST_F(BoardViewTest, AfterNotchesOutAndBackTheWindowShowsItsScrollBarsAsFusionDrawsThem) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
    ASSERT_TRUE(fusion);
    // In the program's own look, whose scroll bars keep the pictures of their last looks, for this test alone.
    struct ProgramLook {
        ProgramLook() { PXAppearance::Apply(); }
        ~ProgramLook() {
            QApplication::setStyle(style);
            QApplication::setPalette(palette);
            QIcon::setThemeSearchPaths(iconFolders);
            QIcon::setFallbackThemeName(fallbackIcons);
            QIcon::setThemeName(icons);
        }
        QString style = QApplication::style()->name();
        QPalette palette = QApplication::palette();
        QStringList iconFolders = QIcon::themeSearchPaths();
        QString fallbackIcons = QIcon::fallbackThemeName();
        QString icons = QIcon::themeName();
    } look;
    board->SetZoom(25);
    AddRowsOfBeats(120, 20);
    SettlePictures();
    std::set<std::pair<int, int>> ranges;
    for (const int delta : {-120, -120, 120, 120, -120}) {
        Wheel(delta, Qt::ControlModifier);
        SettlePictures();
        SCOPED_TRACE(testing::Message() << "at " << board->GetZoom() << "%");
        ranges.emplace(view->horizontalScrollBar()->maximum(), view->verticalScrollBar()->maximum());
        const QImage shown = Shown(*view);
        // The same window painted whole, its bars drawn by Fusion itself.
        for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
            bar->setStyle(fusion.get());
        const QImage fusions = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
            bar->setStyle(nullptr);
        EXPECT_EQ(shown, fusions);
    }
    EXPECT_EQ(ranges.size(), 3U) << "the bars change with each zoom";
}

TEST(StretchedPicture, CopiedOntoTheBoardIsThePixelsOfThePictureStretchedOntoIt) {
    // What the view keeps: a picture drawn stretched onto nothing, later laid at its place. It must leave what a
    // picture drawn stretched straight onto the board leaves, for faces with soft edges as for plain ones.
    QPixmap face(80, 34);
    face.fill(Qt::transparent);
    {
        QPainter painter(&face);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(30, 30, 90));
        painter.setBrush(QColor(250, 240, 200, 230));
        painter.drawRoundedRect(QRectF(0.5, 0.5, 79, 33), 4, 4);
        painter.drawText(QRect(6, 4, 70, 20), "Beat 12");
    }
    QImage ground(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            ground.setPixel(x, y, qRgb(x % 7 * 30, y % 5 * 50, (x + y) % 11 * 20));
    for (const QRect& place : {QRect(13, 21, 48, 20), QRect(100, 7, 53, 23), QRect(201, 150, 97, 41)}) {
        SCOPED_TRACE(testing::Message() << place.width() << "x" << place.height());
        QImage straight = ground;
        {
            QPainter painter(&straight);
            painter.drawPixmap(QRectF(place), face, QRectF(face.rect()));
        }
        QPixmap stretched(place.size());
        stretched.fill(Qt::transparent);
        {
            QPainter painter(&stretched);
            painter.drawPixmap(QRectF(QPointF(), QSizeF(place.size())), face, QRectF(face.rect()));
        }
        QImage copied = ground;
        {
            QPainter painter(&copied);
            painter.drawPixmap(QPointF(place.topLeft()), stretched);
        }
        EXPECT_EQ(copied, straight);
    }
}

/// Draws each card's body and frame through the item's own drawing, placed as the view places it.
void PaintBlanks(QPainter& painter, const std::vector<std::shared_ptr<PWItem>>& items, double scale,
                 const std::function<PWGenericRect<int>(const PWItem&)>& place) {
    for (const auto& item : items) {
        const PWGenericRect<int> device = place(*item);
        painter.save();
        painter.translate(device.x, device.y);
        painter.scale(scale, scale);
        PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
        PXItemFacePainter::PaintBlank(graphics, *item);
        painter.restore();
    }
}

TEST_F(BoardViewTest, BatchedFillsCoverThePixelsOfTheItemsOwnDrawing) {
    const std::vector<std::shared_ptr<PWListItem>> beats = {
        AddBeat(Rect::FromSize(10, 10, 240, 100)), AddBeat(Rect::FromSize(137, 61, 241, 97)),
        AddBeat(Rect::FromSize(403, 23, 17, 3)), AddBeat(Rect::FromSize(55, 170, 300, 120))};
    beats[1]->FindValue(kColor)->Set(PWColor(65535, 20000, 20000));
    board->SelectItem(beats[3]->GetUUID());
    std::vector<std::shared_ptr<PWItem>> items;
    for (const auto& beat : beats)
        items.push_back(board->GetItem(beat->GetUUID()));

    for (const double ratio : {1.0, 1.5, 2.0})
        for (const double scale : {0.05 * 4 / 3, 0.1 * 4 / 3, 0.35 * 4 / 3, 4.0 / 3, 4.0}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", scale " << scale);
            const auto place = [&](const PWItem& item) {
                const Rect frame = item.GetBounds();
                return Rect::FromSize(std::lround(frame.x * scale) + 3, std::lround(frame.y * scale) + 5,
                                      std::lround(frame.width * scale), std::lround(frame.height * scale));
            };
            QImage own(QSize(1900, 1300) * ratio, QImage::Format_ARGB32_Premultiplied);
            own.setDevicePixelRatio(ratio);
            own.fill(Qt::magenta);
            const QImage blank = own;
            QImage batched = own;
            {
                QPainter painter(&own);
                painter.translate(-7, -2);
                PaintBlanks(painter, items, scale, place);
            }
            {
                QPainter painter(&batched);
                painter.translate(-7, -2);
                PXFillBatch fills(painter);
                for (const auto& item : items)
                    ASSERT_TRUE(fills.Record(place(*item), scale,
                                             [&](PWGraphics& graphics) { PXItemFacePainter::PaintBlank(graphics, *item); }));
                EXPECT_EQ(batched, blank) << "nothing is filled before the flush";
                fills.Flush();
                EXPECT_TRUE(fills.IsEmpty());
            }
            EXPECT_EQ(batched, own);
        }
}

TEST_F(BoardViewTest, TheGroundAndGridFilledInOneBatchAreThePixelsOfTheBoardsOwnDrawing) {
    // Far out the grid is hundreds of lines, filled in bands of rows; near, a few dozen, filled one by one; at a
    // pixel ratio other than 1 always one by one. Each is held against the board's drawing through the painter.
    struct Case {
        double ratio;
        double zoom;
        QPoint origin;
        QImage::Format format;
        bool inBands;
    };
    const Case cases[] = {
        {1, 15, {0, 0}, QImage::Format_ARGB32_Premultiplied, true},
        {1, 25, {437, 1213}, QImage::Format_RGB32, true},
        {1, 10, {3, 7}, QImage::Format_RGB32, true},
        {1, 100, {50, 80}, QImage::Format_ARGB32_Premultiplied, false},
        {1.5, 15, {20, 10}, QImage::Format_ARGB32_Premultiplied, false},
        {2, 25, {0, 31}, QImage::Format_ARGB32_Premultiplied, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << test.ratio << ", " << test.zoom << "%, from " << test.origin.x()
                                        << "," << test.origin.y());
        board->SetZoom(test.zoom);
        // A clip off the view's corner, as a paint of part of the view has, and the board's part of it.
        const QRect clip(11, 17, 1203, 797);
        const Rect deviceClip =
            Rect::FromSize(clip.x() + test.origin.x(), clip.y() + test.origin.y(), clip.width(), clip.height() - 40);
        QImage own(QSize(1300, 900) * test.ratio, test.format);
        own.setDevicePixelRatio(test.ratio);
        own.fill(Qt::magenta);
        QImage batched = own;
        const auto begin = [&](QPainter& painter) {
            painter.setClipRect(clip);
            painter.translate(-test.origin.x(), -test.origin.y());
        };
        {
            QPainter painter(&own);
            begin(painter);
            PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
            board->DrawBackground(graphics, deviceClip);
        }
        {
            QPainter painter(&batched);
            begin(painter);
            PXFillBatch fills(painter);
            ASSERT_TRUE(
                fills.Record(Rect(), 1, [&](PWGraphics& graphics) { board->DrawBackground(graphics, deviceClip); }));
            fills.Flush();
            EXPECT_EQ(fills.FilledInBands(), test.inBands);
        }
        EXPECT_EQ(batched, own);
    }
}

TEST_F(BoardViewTest, ABatchKeepsNothingOfDrawingThatDoesMoreThanFillRectangles) {
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    PXFillBatch fills(painter);
    EXPECT_TRUE(fills.Record(Rect::FromSize(0, 0, 50, 50), 1, [](PWGraphics& graphics) {
        graphics.FillRect(Rect::FromSize(0, 0, 10, 10), PWColor(0, 0, 65535));
    }));
    EXPECT_FALSE(fills.Record(Rect::FromSize(60, 0, 50, 50), 1, [](PWGraphics& graphics) {
        graphics.FillRect(Rect::FromSize(0, 0, 10, 10), PWColor(65535, 0, 0));
        graphics.DrawLine({0, 0}, {20, 20}, PWPenSpec(1, 1, PWColor(0, 0, 0)));
    }));
    EXPECT_THROW(fills.Record(Rect::FromSize(120, 0, 50, 50), 1,
                              [](PWGraphics& graphics) {
                                  graphics.FillRect(Rect::FromSize(0, 0, 10, 10), PWColor(0, 65535, 0));
                                  throw std::runtime_error("cannot draw");
                              }),
                 std::runtime_error);
    fills.Flush();
    painter.end();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(65, 5), QColor(Qt::white)) << "a refused item leaves no fill behind";
    EXPECT_EQ(image.pixelColor(125, 5), QColor(Qt::white)) << "nor does one that threw";
}

TEST_F(BoardViewTest, CardsStandingInAt5PercentAreThePixelsOfTheirOwnBodyAndFrame) {
    board->SetZoom(5);
    for (int card = 0; card < 300; ++card)
        AddBeat(Rect::FromSize(40 + (card % 30) * 230 + card / 30 * 7, 40 + (card / 30) * 90 + card % 3, 240, 100));
    board->SelectItem(board->GetItemList()[4]);
    scheduler.Advance(200);
    view->ClearItemImageCache();
    view->SetPictureTimePerPaint(0);
    const QImage standing = view->viewport()->grab().toImage();
    ASSERT_EQ(view->GetItemsPaintedLastTime(), 300);
    ASSERT_EQ(view->GetImageCacheCount(), 0U);

    // Drawn again over the stand-ins in the same order, each card's own drawing changes no pixel.
    QImage redrawn = standing;
    {
        QPainter painter(&redrawn);
        const Point origin = view->GetScrollOrigin();
        painter.translate(-origin.x, -origin.y);
        std::vector<std::shared_ptr<PWItem>> items;
        for (auto key = board->GetItemOrder().rbegin(); key != board->GetItemOrder().rend(); ++key)
            items.push_back(board->GetItem(key->listItemId));
        PaintBlanks(painter, items, view->GetViewScale(),
                    [&](const PWItem& item) { return view->ScaleToDevice(item.GetBounds()); });
    }
    EXPECT_EQ(redrawn, standing);
}

// ---- The queue of pictures

TEST(MassRecacheItemsMgrTest, RunsEachItemOnceRetiresAFailureAndThenWhatWaitsForTheEnd) {
    DrivenScheduler scheduler;
    std::vector<std::string> reported;
    const pw::UnhandledExceptionHandler previous = pw::SetUnhandledExceptionHandler([&](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& exception) {
            reported.emplace_back(exception.what());
        }
    });
    const PWScopedHandler restore([&] { pw::SetUnhandledExceptionHandler(previous); });
    PXMassRecacheItemsMgr queue;
    const PWUUID first = PWUUIDTools::CreateUUID(), second = PWUUIDTools::CreateUUID();
    int ran = 0, done = 0;
    queue.Enqueue(first, [&] { ++ran; });
    queue.Enqueue(first, [&] { ran += 100; });
    queue.Enqueue(second, [] { throw std::runtime_error("cannot draw"); });
    queue.RunWhenDone([&] { ++done; });
    EXPECT_EQ(done, 0);
    scheduler.Advance(100);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(queue.IsIdle());
    EXPECT_TRUE(scheduler.IsAsleep()) << "an empty queue runs no timer";
    EXPECT_THAT(reported, testing::ElementsAre("cannot draw")) << "the failure is reported, once";

    queue.RunWhenDone([&] { ++done; });
    EXPECT_EQ(done, 2) << "with nothing queued it runs at once";
}

// ---- The board as a PDF page

TEST_F(BoardViewTest, ExportWritesOnePageAndAFailedSaveKeepsTheOldFile) {
    AddBeat(Rect::FromSize(100, 100, 240, 100), "Opening image");
    AddBeat(Rect::FromSize(600, 300, 240, 100), "Catalyst");
    QTemporaryDir folder;
    const std::string path = folder.filePath("board.pdf").toStdString();
    EXPECT_EQ(view->ExportToPDF(path), std::nullopt);
    QFile written(QString::fromStdString(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF"));
    EXPECT_EQ(board->GetZoom(), 100);

    const std::string unwritable = folder.filePath("missing/board.pdf").toStdString();
    const std::optional<std::string> failure = view->ExportToPDF(unwritable);
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, testing::HasSubstr("missing/board.pdf"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(unwritable)));
}

TEST_F(BoardViewTest, TheExportedPageRasterisedShowsEveryCardInItsColourWhereItLies) {
    struct Card {
        Rect frame;
        PWColor color;
    };
    const std::vector<Card> cards = {{Rect::FromSize(100, 100, 240, 100), PWColor(65535, 30000, 30000)},
                                     {Rect::FromSize(600, 300, 240, 100), PWColor(30000, 30000, 65535)},
                                     {Rect::FromSize(350, 500, 240, 100), PWColor(30000, 60000, 30000)}};
    for (const Card& card : cards)
        AddBeat(card.frame, "Card")->FindValue(kColor)->Set(card.color);
    const QImage page = ExportedPage();
    ASSERT_FALSE(page.isNull());

    // At 72 pixels to the inch a pixel is a board unit, the page starting a margin above and left of the cards.
    const int margin = PXBoardView::kPDFPageMargin;
    const PWGenericPoint<int> corner{100 - margin, 100 - margin};
    EXPECT_EQ(page.size(), QSize(840 - 100 + 2 * margin, 600 - 100 + 2 * margin));
    const auto near = [](const QColor& one, const QColor& other) {
        return std::abs(one.red() - other.red()) <= 2 && std::abs(one.green() - other.green()) <= 2 &&
               std::abs(one.blue() - other.blue()) <= 2;
    };
    for (const Card& card : cards) {
        // The lower right of the body, clear of the title and of the frame.
        const QPoint inside(card.frame.GetRight() - 20 - corner.x, card.frame.GetBottom() - 15 - corner.y);
        EXPECT_TRUE(near(page.pixelColor(inside), ToQColor(card.color))) << page.pixelColor(inside).name().toStdString();
    }
    EXPECT_TRUE(near(page.pixelColor(QPoint(500, 150) - QPoint(corner.x, corner.y)), Qt::white)) << "nothing between the cards";
}

TEST_F(BoardViewTest, TheExportsBarRunsToFourStepsACardAndAConnectorsGroundIsFarFromItsColourInEachChannel) {
    struct Shown {
        int maximum = 0;
        std::vector<int> positions;
        bool stopped = false;
    };
    struct Bar : PWProgressUpdaterImp {
        explicit Bar(Shown& shown) : shown(shown) {}
        void DoStart(const std::string& /*title*/, int most, bool /*hidden*/) override { shown.maximum = most; }
        void DoSetPosition(int position) override { shown.positions.push_back(position); }
        void DoStop() override { shown.stopped = true; }
        Shown& shown;
    };
    struct Dialogs : PWHeadlessDialogFactory {
        std::unique_ptr<PWProgressUpdaterImp> CreateProgressUpdater() override { return std::make_unique<Bar>(bar); }
        Shown bar;
    };
    auto dialogs = std::make_unique<Dialogs>();
    Dialogs& shown = *dialogs;
    const PWScopedInstance<PWDialogFactory> installed(std::move(dialogs));
    AddBeat(Rect::FromSize(100, 100, 240, 100), "Opening image");
    AddBeat(Rect::FromSize(600, 300, 240, 100), "Catalyst");
    QTemporaryDir folder;
    ASSERT_EQ(view->ExportToPDF(folder.filePath("board.pdf").toStdString()), std::nullopt);
    EXPECT_EQ(shown.bar.maximum, 8);
    EXPECT_THAT(shown.bar.positions, testing::ElementsAre(2, 3, 4, 6, 8));
    EXPECT_TRUE(shown.bar.stopped);

    const struct {
        PWColor fill;
        PWColor key;
    } keys[] = {
        {PWColor(0xFFFF, 0xFFFF, 0xFFFF), PWColor(0, 0, 0)},
        {PWColor(0, 0, 0), PWColor(0xFFFF, 0xFFFF, 0xFFFF)},
        {PWColor(0xFFFF, 0x2000, 0x7FFF), PWColor(0, 0xFFFF, 0)},
        {PWColor(0x7FFE, 0xC000, 0x1000), PWColor(0xFFFF, 0, 0xFFFF)},
    };
    for (const auto& [fill, key] : keys)
        EXPECT_EQ(PXBoardView::GetExportKeyColor(fill), key) << fill.GetRed() << " " << fill.GetGreen();
}

TEST_F(BoardViewTest, ACardAtTheBoardsCornerIsPrintedWholeInsideThePagesMargins) {
    const auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    board->AddListItem(beat, nullptr);
    const Rect frame = BoundsOf(beat);
    ASSERT_EQ(Point(frame.x, frame.y), Point(0, 0)) << "a new beat lands at the corner";
    const PWColor color(30000, 30000, 65535);
    beat->FindValue(kColor)->Set(color);
    const QImage page = ExportedPage();
    ASSERT_FALSE(page.isNull());

    const int margin = PXBoardView::kPDFPageMargin;
    ASSERT_GT(margin, 0);
    EXPECT_EQ(page.size(), QSize(frame.width + 2 * margin, frame.height + 2 * margin));
    const auto white = [&](int x, int y) { return page.pixelColor(x, y) == QColor(Qt::white); };
    const int middle = margin + frame.width / 2;
    // The rasteriser may blend the pixel after a picture's far edge; the rest of the margin is white.
    for (int y = 0; y < margin; ++y)
        EXPECT_TRUE(white(middle, y)) << "above the card, row " << y;
    for (int y = 1; y < margin; ++y)
        EXPECT_TRUE(white(middle, margin + frame.height + y)) << "below the card, row " << y;
    EXPECT_TRUE(white(margin - 1, margin + frame.height / 2));
    EXPECT_TRUE(white(margin + frame.width + 1, margin + frame.height / 2));
    // The card's top edge, its frame, and its ground beside it.
    EXPECT_FALSE(white(middle, margin)) << "the top of the card is on the page";
    EXPECT_FALSE(white(margin, margin + frame.height / 2));
    const QColor inside = page.pixelColor(margin + frame.width - 20, margin + frame.height - 15);
    const QColor expected = ToQColor(color);
    EXPECT_TRUE(std::abs(inside.red() - expected.red()) <= 2 && std::abs(inside.green() - expected.green()) <= 2 &&
                std::abs(inside.blue() - expected.blue()) <= 2)
        << inside.name().toStdString();
}

} // namespace

// ---- Commands

TEST_F(BoardViewTest, TheScriptsCommandsAreGreyedAndUncheckedOnTheBoardWhileItsOwnStayEnabled) {
    using enum CommandId;
    PWScopedInstance<PXCommandRouter> router{std::make_unique<PXCommandRouter>()};
    // Further along the route, as the script's document and its text would, everything is enabled and checked.
    PXCommandMap script;
    const auto enableAndCheck = [](PWCommandUIObject& ui) {
        ui.Enable(true);
        ui.SetCheck(true);
    };
    script.OnRange({1, 70000}, [](int) {}, enableAndCheck);
    PXCommandRouter::Get().SetRouteSource([&] { return PXCommandRoute{&view->GetCommands(), &script}; });
    AddBeat(Rect::FromSize(40, 40, 240, 100), "Storm");

    const CommandId greyed[] = {
        Font, SaveAsPDF, Print, Spelling, Thesaurus, ElementList, NewScriptNote, AddAlt, RemoveAlt, Bold, Italic,
        Underline, Strikeout, ElementSettings, CastListOptions, HighlightCharacters, AlignLeft, AlignCenter,
        AlignRight, AlignJustified, SpacingSingle, SpacingOneAndAHalf, SpacingDouble, SpaceBefore0, SpaceBefore1,
        SpaceBefore2, SpaceBefore3, SpaceBeforeOther, LeadingVeryTight, LeadingTight, LeadingRegular, LeadingLoose,
        RevertParagraph, PageBreak, HeaderLabel, NonSpeakingCharacter, NewBookmark, NewScene, HeaderAndFooter,
        MoresAndContinueds, PageLayout, Watermark, Typewise, Macros, EditBookmarks, StartReading, StopReading,
        PreviousParagraph, NextParagraph, CombineFiles, AssignVoices, SceneReport, LocationReport, CharacterReport,
        CastReport, ScriptReport, ScriptNoteReport, StatisticsReport, TagsReport, Reformat, FormatAssistant,
        ScriptCompare, SceneNumbers, EditSceneNumber, OmitScene, Revisions, RevisionMode, MarkRevised, ClearRevised,
        LockPages, UnlockAPages, UnlockAllPages, RelockPages, AdjustLockedPage, EditLockedPageNumber, LockNewPage,
        UnlockPage, SpeechControl, PrintPreview, TagsMode, TagAllCharacters, ShowImages,
        // No field of a card is being edited.
        AllCaps,
    };
    ASSERT_EQ(std::size(greyed), 83U);
    for (const CommandId id : greyed) {
        const PXCommandState state = PXCommandRouter::Get().GetState(id);
        EXPECT_FALSE(state.enabled) << static_cast<int>(id);
        EXPECT_NE(state.checked, std::optional(true)) << static_cast<int>(id);
    }
    // 1.5 spacing lies among the zoom steps, which stay the board's; so do its own commands and what it leaves alone.
    for (const CommandId id : {Zoom175, Zoom200, NewBeat, SelectAll, Save, Export})
        EXPECT_TRUE(PXCommandRouter::Get().GetState(id).enabled) << static_cast<int>(id);
}

/// The view of a script document's own Beat Board, first on a route whose rest, as the document and the windows
/// further along would, enables, checks and names every command, and notes each one that it carries out.
class BoardViewCommands : public BoardViewTest {
protected:
    static constexpr char kRouteText[] = "As the route says";
    static constexpr CommandId kConnectGroup{35163};

    BoardViewCommands() {
        board = std::dynamic_pointer_cast<PWBeatDisplayBoard>(
            document->GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
        view = std::make_unique<PXBoardView>(document.get());
        view->resize(800, 600);
        view->show();
        view->AttachBoard(board);
        rest.OnRange({1, 70000}, [this](int index) { ran.push_back(CommandId{index + 1}); },
                     [](PWCommandUIObject& ui) {
                         ui.Enable(true);
                         ui.SetCheck(true);
                         ui.SetText(kRouteText);
                     });
        PXCommandRouter::Get().SetRouteSource([this] { return PXCommandRoute{&view->GetCommands(), &rest}; });
    }
    // The view and the board go before the document whose script they show.
    ~BoardViewCommands() override {
        view.reset();
        board.reset();
    }

    [[nodiscard]] static PXCommandState State(CommandId id) { return PXCommandRouter::Get().GetState(id); }
    [[nodiscard]] static bool FromRoute(CommandId id) { return State(id).text == kRouteText; }
    [[nodiscard]] bool RanOnRoute(CommandId id) const { return std::ranges::find(ran, id) != ran.end(); }

    /// Opens the beat's title for typing, as Return on the chosen card does.
    QLineEdit* EditTitle(const std::shared_ptr<PWListItem>& beat) {
        EXPECT_TRUE(FocusTheView());
        board->SelectOnly(beat);
        QTest::keyClick(view.get(), Qt::Key_Return);
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }

    /// The picker of emoji and symbols that is open, if one is.
    [[nodiscard]] static QListWidget* OpenEmojiPicker() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (auto* list : window->findChildren<QListWidget*>()) {
                if (list->accessibleName() == "Emoji and Symbols" && list->isVisible())
                    return list;
            }
        }
        return nullptr;
    }

    PWScopedInstance<PXCommandRouter> router{std::make_unique<PXCommandRouter>()};
    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
    PXCommandMap rest;
    std::vector<CommandId> ran;
};

TEST_F(BoardViewCommands, TheBoardDecidesTheStateOfWhatItKnowsAndTheRouteOfTheRest) {
    using enum CommandId;
    AddBeat(Rect::FromSize(40, 40, 240, 100), "Storm");
    board->DeselectAll();
    struct Row {
        CommandId id;
        bool fromRoute;
    };
    // Nothing is chosen, so the board greys what works on a selection, where the route would enable it.
    const Row rows[] = {
        {Copy, false},
        {Cut, false},
        {Clear, false},
        {SelectAll, false},
        {NewBeat, false},
        {Zoom175, false},
        {Zoom200, false},
        {AlignToGrid, false},
        {Connect, false},
        {Disconnect, false},
        {InsertImage, false},
        {SendToScript, false},
        {CommandId::AlignSelected, false},
        {CommandId::ConnectionColor, false},
        {Find, false},
        {Collaborate, true},
        {RenameCharacter, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FromRoute(row.id), row.fromRoute) << static_cast<int>(row.id);
    // Find is offered by the board and opens the find window further along the route.
    EXPECT_TRUE(State(Find).enabled);
    EXPECT_TRUE(PXCommandRouter::Get().Execute(Find));
    EXPECT_TRUE(RanOnRoute(Find));
    EXPECT_FALSE(State(Copy).enabled);
    EXPECT_FALSE(State(SendToScript).enabled);
    EXPECT_TRUE(State(NewBeat).enabled);
    // The ribbon's group of the connect commands is always open, and says nothing more.
    EXPECT_TRUE(State(kConnectGroup).enabled);
    EXPECT_FALSE(State(kConnectGroup).checked || State(kConnectGroup).text);

    // Without a board every one of them keeps what the route gives it; the script's own commands stay greyed.
    view->AttachBoard(std::shared_ptr<PWDisplayBoard>());
    for (const Row& row : rows)
        EXPECT_TRUE(FromRoute(row.id)) << static_cast<int>(row.id);
    EXPECT_FALSE(State(SpacingOneAndAHalf).enabled);
    EXPECT_TRUE(State(kConnectGroup).enabled);
}

TEST_F(BoardViewCommands, TheBoardRunsItsCommandsAndTheRouteThoseThatTheViewOnlyDecides) {
    using enum CommandId;
    const auto first = AddBeat(Rect::FromSize(40, 40, 240, 100), "Storm");
    const auto second = AddBeat(Rect::FromSize(400, 40, 240, 100), "Calm");
    board->SelectAll();

    // 1.5 spacing lies among the zoom steps; the steps either side of it zoom the board.
    EXPECT_FALSE(PXCommandRouter::Get().Execute(SpacingOneAndAHalf));
    for (const CommandId id : {Zoom175, Zoom200}) {
        const int before = board->GetZoom();
        EXPECT_TRUE(PXCommandRouter::Get().Execute(id));
        EXPECT_NE(board->GetZoom(), before) << static_cast<int>(id);
        EXPECT_EQ(State(id).checked, std::optional(true)) << "the board's step of the id is checked";
    }

    // Connecting draws the new line over the whole view.
    {
        PaintedRegion painted(*view->viewport());
        QApplication::processEvents();
        painted.region = {};
        const int items = board->GetItemCount();
        EXPECT_TRUE(PXCommandRouter::Get().Execute(ConnectWithArrow));
        EXPECT_EQ(board->GetItemCount(), items + 1) << "the two beats are connected";
        QApplication::processEvents();
        EXPECT_TRUE(Covers(painted.region, view->viewport()->rect())) << "the whole board is painted again";
    }

    for (const CommandId id : {ConnectWithArrow, Zoom175, Zoom200, SpacingOneAndAHalf})
        EXPECT_FALSE(RanOnRoute(id)) << static_cast<int>(id);
    // The view decides whether these may run; the script's window, further along, runs them.
    for (const CommandId id : {Find, Collaborate, RenameCharacter}) {
        EXPECT_TRUE(PXCommandRouter::Get().Execute(id));
        EXPECT_TRUE(RanOnRoute(id)) << static_cast<int>(id);
    }
    ASSERT_TRUE(board->GetItem(first->GetUUID()) && board->GetItem(second->GetUUID()));
}

TEST_F(BoardViewCommands, WhileATitleIsEditedTheMenusAndShortcutsWorkOnItsTextAndNotOnTheChosenBeats) {
    using enum CommandId;
    const auto beat = AddBeat(Rect::FromSize(40, 40, 240, 100), "Storm at sea");
    AddBeat(Rect::FromSize(400, 40, 240, 100), "Calm");
    PXCommandActions::InstallShortcuts(*view);
    QAction* copy = PXCommandActions::Create(Copy, PXCommandActions::Place::Menu, view.get());
    QAction* selectAll = PXCommandActions::Create(SelectAll, PXCommandActions::Place::Menu, view.get());
    QLineEdit* title = EditTitle(beat);
    ASSERT_TRUE(title && view->GetFocusItemBox() && view->GetFocusItemBox()->isAncestorOf(title));
    ASSERT_EQ(board->GetSelectedItemCount(), 1);

    // The beat is chosen, but with nothing selected in its title there is nothing to copy.
    title->deselect();
    EXPECT_FALSE(State(Copy).enabled);
    title->setSelection(0, 5);
    EXPECT_TRUE(State(Copy).enabled);
    QApplication::clipboard()->setText("before");
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Storm");

    selectAll->trigger();
    EXPECT_EQ(title->selectedText(), "Storm at sea");
    EXPECT_EQ(board->GetSelectedItemCount(), 1) << "Select All chose the other beat too";

    // Ctrl+X through the window's shortcuts, as the menu's key.
    title->setSelection(5, 3);
    QTest::keyClick(title, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(title->text(), "Storm sea");
    EXPECT_EQ(QApplication::clipboard()->text(), " at");
    EXPECT_EQ(board->GetItemCount(), 2) << "the beat was cut";

    EXPECT_FALSE(PWClipboard::IsFormatAvailable(clipboard_formats::BoardItems())) << "a beat was copied";

    // Once the board has the keys again, Copy copies the chosen beat.
    view->setFocus();
    ASSERT_FALSE(view->GetFocusItemBox() && view->GetFocusItemBox()->IsEditing());
    EXPECT_TRUE(State(Copy).enabled);
    copy->trigger();
    EXPECT_TRUE(PWClipboard::IsFormatAvailable(clipboard_formats::BoardItems()));
}

TEST_F(BoardViewCommands, UndoAndRedoAreTheScriptDocumentsWithOrWithoutABoard) {
    using enum CommandId;
    ASSERT_EQ(board->GetUndoMgr(), document->GetUndoMgr()) << "the board's edits are steps of the script's history";
    ASSERT_TRUE(PXCommandRouter::Get().Execute(NewBeat));
    view->setFocus();
    ASSERT_EQ(board->GetItemCount(), 1);
    EXPECT_TRUE(State(Undo).enabled);
    PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
    const bool ribbonWasShown = prefs.GetRibbonShown();
    prefs.SetRibbonShown(false);
    EXPECT_EQ(State(Undo).text, document->GetUndoMenuText()) << "the menu item names the step";
    prefs.SetRibbonShown(ribbonWasShown);
    EXPECT_FALSE(RanOnRoute(Undo) || RanOnRoute(NewBeat));

    EXPECT_TRUE(PXCommandRouter::Get().Execute(Undo));
    EXPECT_EQ(board->GetItemCount(), 0);
    EXPECT_TRUE(PXCommandRouter::Get().Execute(Redo));
    EXPECT_EQ(board->GetItemCount(), 1);

    view->AttachBoard(std::shared_ptr<PWDisplayBoard>());
    EXPECT_TRUE(State(Undo).enabled);
    EXPECT_TRUE(PXCommandRouter::Get().Execute(Undo));
    EXPECT_EQ(board->GetItemCount(), 0) << "the script's history is undone with no board shown";
    EXPECT_FALSE(State(Undo).enabled);
    EXPECT_FALSE(RanOnRoute(Undo) || RanOnRoute(Redo));
}

TEST_F(BoardViewCommands, EmojiAndSymbolsTypesIntoTheTitleBeingEditedOrOpensOverTheBoard) {
    const auto beat = AddBeat(Rect::FromSize(40, 40, 240, 100), "Storm");
    QLineEdit* title = EditTitle(beat);
    ASSERT_TRUE(title);
    ASSERT_TRUE(PXCommandRouter::Get().Execute(CommandId::EmojiPicker));
    QListWidget* list = OpenEmojiPicker();
    ASSERT_TRUE(list);
    const QString chosen = list->currentItem()->text();
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(title->text(), "Storm" + chosen);
    EXPECT_FALSE(RanOnRoute(CommandId::EmojiPicker));

    view->setFocus();
    QTest::qWait(400);
    ASSERT_TRUE(PXCommandRouter::Get().Execute(CommandId::EmojiPicker));
    EXPECT_TRUE(OpenEmojiPicker()) << "with no field being edited the picker opens over the board";
}

// ---- Selection frames, the live box's colour and the keyboard's menu

class BoardViewFrames : public BoardViewTest {
protected:
    /// The colour in the middle of the card's top edge, where its frame lies, as the view shows it.
    [[nodiscard]] QRgb TopEdgeOf(const std::shared_ptr<PWListItem>& beat) const {
        const Rect bounds = BoundsOf(beat);
        const QImage shown = view->viewport()->grab().toImage();
        return ShownAt(shown, At({bounds.x + bounds.width / 2, bounds.y})).rgb();
    }
    [[nodiscard]] QRgb SelectionBlue(const std::shared_ptr<PWListItem>& beat) const {
        const auto item = board->GetItem(beat->GetUUID());
        EXPECT_TRUE(item->IsSelected());
        return ToQColor(item->GetFrameColor()).rgb();
    }
};

TEST_F(BoardViewFrames, ACardShowsItsSelectionFrameExactlyWhileItIsSelected) {
    std::vector<std::shared_ptr<PWListItem>> beats;
    for (int card = 0; card < 3; ++card)
        beats.push_back(AddBeat(Rect::FromSize(40 + 250 * card, 40, 240, 100), "Beat " + std::to_string(card)));
    // Every picture is made before the selection changes, as on a board that has been shown a while.
    scheduler.Advance(200);
    const QRgb unselected = TopEdgeOf(beats[0]);
    board->SelectAll();
    const QRgb blue = SelectionBlue(beats[0]);
    ASSERT_NE(unselected, blue);
    for (const auto& beat : beats)
        EXPECT_EQ(TopEdgeOf(beat), blue) << "every card chosen by Select All shows it";

    ASSERT_TRUE(FocusTheView());
    const Rect first = BoundsOf(beats[1]);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At({first.x + 20, first.y + first.height - 8}));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At({1200, 900}));
    QApplication::processEvents();
    ASSERT_TRUE(board->GetSelectedItems(true).empty());
    for (const auto& beat : beats)
        EXPECT_EQ(TopEdgeOf(beat), unselected) << "no card keeps the frame once the board has none chosen";
}

TEST_F(BoardViewFrames, AColourGivenToTheCardWithTheLiveBoxShowsInItsFields) {
    const auto beat = AddBeat(Rect::FromSize(200, 200, 240, 120), "Storm");
    ASSERT_TRUE(FocusTheView());
    board->SelectOnly(beat);
    PXItemBox* box = view->GetFocusItemBox();
    ASSERT_TRUE(box);
    // The box is on the screen in the card's first colour before it changes.
    QApplication::processEvents();
    const PWColor rose(65535, 40000, 40000);
    board->SetListItemColor(beat->GetUUID(), rose, 1);
    QApplication::processEvents();
    const auto item = board->GetItem(beat->GetUUID());
    ASSERT_EQ(item->GetBackgroundColor(), rose);
    // What the window system was given, not a fresh paint: a field that was never told of the colour keeps its old
    // pixels there.
    QWidget& window = *view->window();
    const QPoint corner = view->viewport()->mapTo(&window, QPoint());
    const QImage shown = view->screen()
                             ->grabWindow(window.winId(), corner.x(), corner.y(), view->viewport()->width(),
                                          view->viewport()->height())
                             .toImage();
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
               std::abs(qBlue(a) - qBlue(b)) <= 1;
    };
    for (const char* field : {"Title", "Content"}) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(item->FindControlSpec(field));
        const Rect rect = item->FindControlSpec(field)->rect;
        // The far end of the field, past its text or placeholder.
        const QPoint inField = At({200 + rect.x + rect.width - 4, 200 + rect.y + rect.height / 2});
        ASSERT_TRUE(box->childAt(box->mapFrom(view->viewport(), inField)));
        EXPECT_TRUE(near(ShownAt(shown, inField).rgb(), ToQColor(rose).rgb()))
            << std::hex << ShownAt(shown, inField).rgb();
    }
}

TEST_F(BoardViewFrames, TheLiveBoxOfTheChosenCardFollowsItsArrowKeyMovesAndTheirUndo) {
    const auto beat = AddBeat(Rect::FromSize(200, 200, 240, 120), "Storm");
    ASSERT_TRUE(FocusTheView());
    board->SelectOnly(beat);
    ASSERT_TRUE(view->GetFocusItemBox());
    const auto boxLiesOnTheCard = [&] {
        const Rect bounds = BoundsOf(beat);
        const Rect window = view->BoardToWindowRect(bounds);
        return view->GetFocusItemBox() &&
               view->GetFocusItemBox()->geometry() == QRect(window.x, window.y, window.width, window.height);
    };
    const Rect start = BoundsOf(beat);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
        QTest::keyClick(view.get(), key);
        ASSERT_NE(BoundsOf(beat), start);
        EXPECT_TRUE(boxLiesOnTheCard()) << "after the key " << key;
        History().Undo();
        ASSERT_EQ(BoundsOf(beat), start);
        EXPECT_TRUE(boxLiesOnTheCard()) << "after undoing the key " << key;
        History().Redo();
        EXPECT_TRUE(boxLiesOnTheCard()) << "after redoing the key " << key;
        History().Undo();
    }
}

TEST_F(BoardViewFrames, TheMenuKeyAndShiftF10OpenTheChosenCardsMenuOrTheBoards) {
    std::optional<QPoint> shownAt;
    const PWScopedInstance<PWContextMenuFactory> menus(std::make_unique<MenuAtPoint>(shownAt));
    const auto beat = AddBeat(Rect::FromSize(300, 250, 240, 120), "Storm");
    ASSERT_TRUE(FocusTheView());
    board->SelectOnly(beat);
    // The pointer rests far from the card, where the keyboard's menu must not go.
    const QPoint pointer = view->viewport()->mapToGlobal(QPoint(5, 5));
    const QRect card(view->viewport()->mapToGlobal(At({300, 250})), QSize(240, 120));
    // The menu key, as Qt delivers it, and Shift+F10, which a keyboard without that key offers.
    const std::function<void()> ways[] = {
        [&] {
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), pointer);
            QApplication::sendEvent(view.get(), &key);
        },
        [&] { QTest::keyClick(view.get(), Qt::Key_F10, Qt::ShiftModifier); },
    };
    for (const auto& press : ways) {
        shownAt.reset();
        board->SelectOnly(beat);
        press();
        ASSERT_TRUE(shownAt);
        EXPECT_TRUE(card.contains(*shownAt)) << shownAt->x() << "," << shownAt->y();
        // With no card chosen, the board's own menu opens in its corner.
        shownAt.reset();
        board->DeselectAll();
        press();
        ASSERT_TRUE(shownAt);
        EXPECT_FALSE(card.contains(*shownAt));
    }
}

TEST_F(BoardViewFrames, ARightClickOpensTheMenuWhereThePointerIsOnAZoomedScrolledBoard) {
    std::optional<QPoint> shownAt;
    const PWScopedInstance<PWContextMenuFactory> menus(std::make_unique<MenuAtPoint>(shownAt));
    view->move(120, 90);
    board->SetZoom(50.0);
    const auto beat = AddBeat(Rect::FromSize(900, 700, 240, 120), "Storm");
    view->ScrollToDevicePoint(view->ScaleToDevice(Point{400, 300}));
    QApplication::processEvents();
    ASSERT_TRUE(FocusTheView());
    // On the card and on the bare board, which open different menus.
    const QPoint onCard = At({960, 760});
    for (const QPoint at : {onCard, QPoint(30, 40)}) {
        SCOPED_TRACE(at.x());
        shownAt.reset();
        ASSERT_TRUE(view->viewport()->rect().contains(at));
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, at);
        ASSERT_TRUE(shownAt);
        EXPECT_EQ(*shownAt, view->viewport()->mapToGlobal(at));
    }
    // The commands still run at the board point under the pointer.
    const Point context = board->GetContextPoint();
    EXPECT_EQ(context.x, 60 + view->GetScrollOrigin().x * 2);
}

TEST_F(BoardViewFrames, ARightClickBesideABoardSmallerThanTheViewOpensNoMenu) {
    std::optional<QPoint> shownAt;
    const PWScopedInstance<PWContextMenuFactory> menus(std::make_unique<MenuAtPoint>(shownAt));
    // The Beat Board keeps its own size; a board smaller than the view is set through the common board's.
    board->PWDisplayBoard::SetBounds(Rect::FromSize(0, 0, 200, 150));
    QApplication::processEvents();
    ASSERT_TRUE(FocusTheView());
    const QPoint beside = At({260, 60});
    ASSERT_TRUE(view->viewport()->rect().contains(beside));
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, beside);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, beside);
    EXPECT_FALSE(shownAt);
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, At({100, 60}));
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, At({100, 60}));
    EXPECT_TRUE(shownAt) << "on the board the menu opens";
}

TEST_F(BoardViewFrames, ATitleInItsLiveFieldLiesWhereTheCardsPictureDrawsIt) {
    // One that fits, and one that both shorten to fit.
    for (const std::string text : {"MARA FINDS THE GUN", "MARA FINDS THE GUN UNDER THE FLOOR OF THE OLD WAREHOUSE"}) {
        SCOPED_TRACE(text);
        view->ReleaseFocusBox(true);
        board->DeselectAll();
        const auto beat = AddBeat(Rect::FromSize(200, 200, 240, 120), text);
        const auto item = board->GetItem(beat->GetUUID());
        const Rect title = item->FindControlSpec("Title")->rect;
        const QRect band(At({200 + title.x, 200 + title.y}),
                         At({200 + title.x + title.width, 200 + title.y + title.height}));
        // The first and last columns of the title's ink, as the view shows the card.
        const auto inkColumns = [&] {
            const QImage shown = view->viewport()->grab(band).toImage();
            const int ground = qGray(ToQColor(item->GetBackgroundColor()).rgb());
            int first = -1, last = -1;
            for (int x = 0; x < shown.width(); ++x)
                for (int y = 0; y < shown.height(); ++y)
                    if (qGray(shown.pixel(x, y)) < ground - 96) {
                        first = first < 0 ? x : first;
                        last = x;
                    }
            return std::pair(first, last);
        };
        scheduler.Advance(200);
        const auto pictured = inkColumns();
        ASSERT_GE(pictured.first, 0);
        ASSERT_TRUE(FocusTheView());
        board->SelectOnly(beat);
        ASSERT_TRUE(view->GetFocusItemBox());
        QApplication::processEvents();
        const auto live = inkColumns();
        EXPECT_LE(std::abs(live.first - pictured.first), 1) << live.first << " against " << pictured.first;
        EXPECT_LE(std::abs(live.second - pictured.second), 1) << live.second << " against " << pictured.second;
        board->RemoveItem(beat->GetUUID());
    }
}
