// The Beat Board's window on boards of many cards: opening to the first full paint, dragging and lassoing a move at
// a time, and a Ctrl+wheel zoom, each against a small board and, where one compares, a QGraphicsView of as many
// cached items. The counters say how many cards a move painted. Keys typed in a card's body cost the same with the
// spelling checked as they type and without.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "boards/qt/PXMassRecacheItemsMgr.h"
#include "core/PWAbstractSingleton.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/ranges/RangeSpecs.h"
#include "document/PWSPDocument.h"
#include "platform/linux/spelling/PXSpellCheckEngineImp.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "spelling/PWAutoSpellChecker.h"
#include "spelling/PWAutoSpellCheckerProvider.h"
#include "text/PWStyledText.h"
#include "text/styled/PWStyleWalker.h"
#include "views/controls/PXAppearance.h"
#include "views/fields/PXStyledTextEditControl.h"

#include "OffscreenMain.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kColumns = 40;
constexpr int kStepX = 260;
constexpr int kStepY = 120;

/// A script whose Beat Board holds that many titled cards in rows, with a view on it.
struct Board {
    explicit Board(int cards, double zoom = 100) {
        board = std::dynamic_pointer_cast<PWBeatDisplayBoard>(
            document->GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
        for (int card = 0; card < cards; ++card) {
            auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
            beat->FindValue(attributes::kTitle)->Set("Beat " + std::to_string(card));
            const auto rect = PWGenericRect<int>::FromSize(40 + (card % kColumns) * kStepX,
                                                           40 + (card / kColumns) * kStepY, 240, 100);
            board->AddListItem(beat, &rect);
        }
        board->SetZoom(zoom);
    }

    void Open() {
        view = std::make_unique<PXBoardView>(document.get());
        view->resize(1400, 1000);
        view->show();
        view->AttachBoard(board);
        view->viewport()->repaint();
    }

    /// Lets the view make the pictures it queued, as it does while the writer looks. The view is painted first:
    /// zoomed far out, its paint makes no pictures but queues those of the cards it shows. The queue's turns are
    /// taken here, since this program runs no timers for it.
    void MakePictures() {
        std::ignore = view->viewport()->grab();
        for (int turn = 0; turn < 100000 && !view->GetRecacheManager().IsIdle(); ++turn)
            view->GetRecacheManager().PerformAction();
        QApplication::processEvents();
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, {});
        QApplication::sendEvent(view->viewport(), &event);
    }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
    std::shared_ptr<PWBeatDisplayBoard> board;
    std::unique_ptr<PXBoardView> view;
};

void OpenAndPaint(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)));
    for (auto _ : state) {
        board.Open();
        QApplication::processEvents();
    }
    state.counters["painted"] = board.view->GetItemsPaintedLastTime();
}
BENCHMARK(OpenAndPaint)->Args({50, 100})->Args({500, 100})->Args({200, 100})->Args({2000, 100})->Args({200, 5})->Args({2000, 5})->Unit(benchmark::kMillisecond);

/// Cards laid out as the board's, each a white rectangle and its title, cached as pictures; the items, in order.
std::vector<QGraphicsItem*> AddCachedCards(QGraphicsScene& scene, int cards) {
    std::vector<QGraphicsItem*> items;
    for (int card = 0; card < cards; ++card) {
        auto* item = scene.addRect(40 + (card % kColumns) * kStepX, 40 + (card / kColumns) * kStepY, 240, 100);
        item->setBrush(Qt::white);
        item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        auto* title = scene.addSimpleText(QString("Beat %1").arg(card));
        title->setPos(item->rect().topLeft() + QPointF(10, 12));
        title->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        items.push_back(item);
        items.push_back(title);
    }
    return items;
}

/// The same cards as items of a scene, cached as pictures, all in view.
void GraphicsViewPaint(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    QGraphicsScene scene;
    AddCachedCards(scene, cards);
    QGraphicsView view(&scene);
    view.resize(1400, 1000);
    view.scale(0.05 * 4 / 3, 0.05 * 4 / 3);
    view.show();
    std::ignore = view.viewport()->grab();
    for (auto _ : state)
        benchmark::DoNotOptimize(view.viewport()->grab());
}
BENCHMARK(GraphicsViewPaint)->Arg(2000)->Unit(benchmark::kMillisecond);

/// A view opened on the same scene of cached items and painted whole, as OpenAndPaint opens ours: the first paint
/// fills the items' caches, as ours makes its first pictures.
void GraphicsViewOpen(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    QGraphicsScene scene;
    const std::vector<QGraphicsItem*> items = AddCachedCards(scene, cards);
    for (auto _ : state) {
        // A cache outlives its view, so each opening starts without one, as a board view's pictures do.
        state.PauseTiming();
        for (QGraphicsItem* item : items) {
            item->setCacheMode(QGraphicsItem::NoCache);
            item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        }
        state.ResumeTiming();
        QGraphicsView view(&scene);
        view.resize(1400, 1000);
        view.scale(0.05 * 4 / 3, 0.05 * 4 / 3);
        view.show();
        view.viewport()->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(GraphicsViewOpen)->Arg(2000)->Unit(benchmark::kMillisecond);

/// A full paint of a board already open, its pictures made. At 25% and at 15% it is what a notch of Ctrl+wheel
/// between them paints, each time at the other zoom, with the cards that each zoom shows.
void RepaintAll(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)));
    board.Open();
    board.MakePictures();
    std::ignore = board.view->viewport()->grab();
    for (auto _ : state)
        benchmark::DoNotOptimize(board.view->viewport()->grab());
    state.counters["painted"] = board.view->GetItemsPaintedLastTime();
}
BENCHMARK(RepaintAll)->Args({2000, 5})->Args({1000, 25})->Args({1000, 15})->Unit(benchmark::kMillisecond);

/// Two boards of a thousand cards, at 15% and at 25%, their pictures made, each painted in its turn: the paints of a
/// notch of Ctrl+wheel between those zooms without the zoom's change, each finding in the caches what the other
/// paint left there rather than its own pictures.
void RepaintInTurns(benchmark::State& state) {
    Board out(1000, 15);
    out.Open();
    out.MakePictures();
    Board in(1000, 25);
    in.Open();
    in.MakePictures();
    bool outward = false;
    for (auto _ : state) {
        outward = !outward;
        Board& board = outward ? out : in;
        board.view->viewport()->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(RepaintInTurns)->Unit(benchmark::kMillisecond);

/// One card dragged to and fro among the others, a move at a time, each painted.
void DragOneCard(benchmark::State& state) {
    Board board(static_cast<int>(state.range()));
    board.Open();
    board.MakePictures();
    const QPoint from = [&] {
        const PWGenericPoint<int> at = board.view->BoardToWindowPoint({160, 90});
        return QPoint(at.x, at.y);
    }();
    board.Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    int step = 0;
    int painted = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        board.Send(QEvent::MouseMove, from + QPoint(10 + step * 8, 5 + step * 4), Qt::LeftButton);
        QApplication::processEvents();
        painted = board.view->GetItemsPaintedLastTime();
    }
    board.Send(QEvent::MouseButtonRelease, from, Qt::NoButton);
    state.counters["painted"] = painted;
}
BENCHMARK(DragOneCard)->Arg(50)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

void LassoMove(benchmark::State& state) {
    Board board(static_cast<int>(state.range()));
    board.Open();
    board.MakePictures();
    const PWGenericPoint<int> empty = board.view->BoardToWindowPoint({20, 20});
    const QPoint from(empty.x, empty.y);
    board.Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        board.Send(QEvent::MouseMove, from + QPoint(20 + step * 10, 20 + step * 6), Qt::LeftButton);
        QApplication::processEvents();
    }
    board.Send(QEvent::MouseButtonRelease, from, Qt::NoButton);
}
BENCHMARK(LassoMove)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// A lasso drawn across every card of a board seen whole, painted, and let go; the press deselects the cards that
/// the lasso before selected.
void LassoAcrossAll(benchmark::State& state) {
    const int cards = static_cast<int>(state.range());
    Board board(cards, 5);
    board.Open();
    board.MakePictures();
    const PWGenericPoint<int> corner = board.view->BoardToWindowPoint(
        {40 + kColumns * kStepX, 40 + (cards / kColumns + 1) * kStepY});
    const QPoint from(corner.x, corner.y);
    const QPoint to(1, 1);
    for (auto _ : state) {
        board.Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        board.Send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        board.Send(QEvent::MouseMove, to, Qt::LeftButton);
        QApplication::processEvents();
        board.Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        QApplication::processEvents();
    }
    state.counters["selected"] = board.board->GetSelectedItemCount();
}
BENCHMARK(LassoAcrossAll)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

/// A notch of Ctrl+wheel on a thousand cards, out to 15% and back to 25% in turns, until it is painted: 900 cards
/// in view at 15%, drawn from their pictures of 25% stretched, and 550 at 25%.
void ControlWheel(benchmark::State& state) {
    Board board(1000, 25);
    board.Open();
    board.MakePictures();
    int direction = 1;
    for (auto _ : state) {
        direction = -direction;
        QWheelEvent wheel(QPointF(200, 200), board.view->viewport()->mapToGlobal(QPointF(200, 200)), {},
                          {0, 120 * direction}, Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(board.view->viewport(), &wheel);
        board.view->viewport()->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(ControlWheel)->Unit(benchmark::kMillisecond);

} // namespace

/// A key typed in a card's body and taken back, each painted, with the spelling checked as it is typed (1, and 2 for
/// a body without faults) or not (0). A key only makes its paragraph dirty for the checker, whose check waits for a
/// pause in typing; the counter says how many words the checker had marked in the body before the keys, whose waves
/// each paint draws.
void TypeInACard(benchmark::State& state) {
    const bool checked = state.range() != 0;
    const PWScopedInstance<PWSpellCheckEngineImp> engine(std::make_unique<PXSpellCheckEngineImp>(
        PXSpellCheckEngineImp::Locations::InDataFolders(PXSpellCheckEngineImp::Locations::GetSystemDataFolders(), "")));
    Board board(50);
    if (!checked)
        board.board->SetAutoSpellCheckerProvider(nullptr);
    board.Open();
    board.MakePictures();
    board.view->activateWindow();
    QApplication::processEvents();
    // A new card on the empty board below the others, its title taking the keys, then its body.
    const PWGenericPoint<int> empty = board.view->BoardToWindowPoint({300, 700});
    const QPoint at(empty.x, empty.y);
    board.Send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    board.Send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    board.Send(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    board.Send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    QApplication::processEvents();
    PXItemBox* box = board.view->GetFocusItemBox();
    auto* body = box ? dynamic_cast<PXStyledTextEditControl*>(box->FindControlByKey("Content")) : nullptr;
    if (!body) {
        state.SkipWithError("no card's body to type in");
        return;
    }
    body->setFocus();
    QApplication::processEvents();
    const auto type = [&](Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(body, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(body, &release);
    };
    const QString sentence = state.range() == 2 ? QString("They receive the boat at dawn, and the harbor is quiet. ")
                                               : QString("They recieve the boat at dawn, and the harbour is quiet. ");
    for (const QChar letter : sentence)
        type(letter == ' ' ? Qt::Key_Space : Qt::Key_A, letter);
    QApplication::processEvents();
    int marked = 0;
    if (PWAutoSpellCheckerProvider* provider = board.board->GetAutoSpellCheckerProvider()) {
        const std::shared_ptr<PWStyledText> text = PXStyledTextEditControl::GetValueText(body->GetValue());
        if (const std::shared_ptr<PWAutoSpellChecker> checker = text ? provider->Attach(text) : nullptr)
            checker->ProcessStep(PWTextProcessor::kDefaultStepBudget);
        for (PWStyleWalker run(*body->GetStyledText(), PWDocumentRangeSpec()); run.Current();)
            marked += run.GetAdornmentStyle() == PWFontSpec::kMisspeltAdornment ? 1 : 0;
    }
    for (auto _ : state) {
        type(Qt::Key_S, "s");
        QApplication::processEvents();
        type(Qt::Key_Backspace, {});
        QApplication::processEvents();
    }
    state.counters["marked"] = marked;
}
BENCHMARK(TypeInACard)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // The windows in the program's own style and colours, scroll bars and all.
    return bench::RunOffscreenBenchmarks<QApplication>(argc, argv, [] { PXAppearance::Apply(); });
}
