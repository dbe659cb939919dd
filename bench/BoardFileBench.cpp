// What a board's cards cost on their way to the file and the clipboard, and back, and under the keys that move and
// delete a selection. Each runs at full size and at a tenth of it: the full size should cost at most fifteen times
// the tenth.

#include "boards/beatboard/PWBeatBoardFindReplace.h"
#include "boards/board/PWDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "core/input/PWKeyEvent.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "document/PWSPDocument.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "script/PWScript.h"
#include "script/boards/PWListItemsStream.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "text/PWStyledText.h"
#include "text/undo/PWUndoMgr.h"
#include "xml/document/PWXMLDocumentFactory.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace attributes;

constexpr int kColumns = 40;
constexpr int kStep = 280;
constexpr int kRowStep = 140;
/// One connector for every four cards, unless a benchmark says how many.
constexpr int kCardsPerConnector = 4;

/// A new script whose Beat Board holds that many cards in a grid, neighbours joined by that many connectors (fewer
/// than the cards), spread evenly along them.
struct ScriptWithCards {
    explicit ScriptWithCards(std::int64_t cards, std::int64_t connectors = -1) {
        if (connectors < 0)
            connectors = cards / kCardsPerConnector;
        document->InitializeNew();
        board = std::dynamic_pointer_cast<PWDisplayBoard>(
            document->GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
        // Tall enough for a column of every card.
        board->SetBounds(0, 0, kColumns * kStep, static_cast<int>(cards + 1) * kRowStep);
        std::shared_ptr<PWListItem> previous;
        for (std::int64_t i = 0; i < cards; ++i) {
            const auto rect = PWGenericRect<int>::FromSize(static_cast<int>(i % kColumns) * kStep,
                                                           static_cast<int>(i / kColumns) * kRowStep, 240, 100);
            auto card = PWListMgr::CreateListItem(kListItemTypeBeat);
            card->FindValue(kTitle)->Set("Card " + std::to_string(i));
            board->AddListItem(card, &rect);
            cards_.push_back(card);
            if (previous && (i + 1) * connectors / cards > i * connectors / cards) {
                auto link = PWListMgr::CreateListItem(kListItemTypePeerLink);
                link->FindValue(kPeerLinks)->Set({previous->GetUUID(), card->GetUUID()});
                board->AddListItem(link);
                cards_.push_back(link);
            }
            previous = card;
        }
    }

    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
    std::shared_ptr<PWDisplayBoard> board;
    std::list<std::shared_ptr<PWListItem>> cards_;
};

std::string Serialize(PWDocument& document) {
    return PWXMLDocumentFactory::GetInstance()->CreateWriterFor(document)->Serialize();
}

/// Cards and connectors, at the sizes the rows compare, and before them those of the older rows.
void CardsAndConnectors(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({200, 50})->Args({2000, 500})->Args({50, 40})->Args({500, 400});
}

void SaveBoard(benchmark::State& state) {
    ScriptWithCards setup(state.range(0), state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(Serialize(*setup.document));
}
BENCHMARK(SaveBoard)->Apply(CardsAndConnectors)->Unit(benchmark::kMillisecond);

void OpenBoard(benchmark::State& state) {
    const std::string file = Serialize(*ScriptWithCards(state.range(0), state.range(1)).document);
    for (auto _ : state) {
        const auto document = std::make_shared<PWSPDocument>();
        document->ReadFromXML(*PWXMLDocumentFactory::GetInstance()->ParseFromString(file), "Boards");
        benchmark::DoNotOptimize(document->GetScript());
    }
}
BENCHMARK(OpenBoard)->Apply(CardsAndConnectors)->Unit(benchmark::kMillisecond);

/// The file of a board whose cards were saved without places, as a file written elsewhere may have them.
std::string WithoutPlaces(std::string file) {
    for (const std::string_view name : {" Left=\"", " Top=\"", " Width=\"", " Height=\""}) {
        for (std::size_t at = file.find(name); at != std::string::npos; at = file.find(name, at))
            file.erase(at, file.find('"', at + name.size()) + 1 - at);
    }
    return file;
}

/// Opening a Beat Board whose cards have no places: each takes the next free corner of the cascade as it is read.
void OpenBoardWithoutPlaces(benchmark::State& state) {
    const std::string file = WithoutPlaces(Serialize(*ScriptWithCards(state.range(0), 0).document));
    std::size_t cards = 0;
    for (auto _ : state) {
        auto document = std::make_shared<PWSPDocument>();
        document->ReadFromXML(*PWXMLDocumentFactory::GetInstance()->ParseFromString(file), "Boards");
        state.PauseTiming();
        cards = document->GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0)->GetItemIdList().size();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(cards);
}
BENCHMARK(OpenBoardWithoutPlaces)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

/// The cards and their connectors as a copy writes them, and read back as a paste reads them, placed on the board.
void CopyAndPaste(benchmark::State& state) {
    ScriptWithCards setup(state.range());
    for (auto _ : state) {
        PWListItemsStream copy(setup.board);
        for (const auto& card : setup.cards_)
            copy.AddListItem(card);
        PWMemObject memory;
        PWOStream(memory).WriteObject(copy);
        state.PauseTiming();
        memory.SetPosition(0);
        state.ResumeTiming();
        PWListItemsStream paste(setup.board);
        PWIStream in(memory);
        paste.ReadWithLength(in);
        state.PauseTiming();
        for (const auto& item : paste.GetReadItems())
            setup.document->GetScript()->DeleteListItem(item->GetUUID());
        state.ResumeTiming();
    }
}
BENCHMARK(CopyAndPaste)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

/// A column of the selection, undone and redone.
void UndoAndRedoColumn(benchmark::State& state) {
    ScriptWithCards setup(state.range());
    for (const auto& card : setup.cards_)
        setup.board->SelectItem(card->GetUUID());
    setup.board->ArrangeAsColumn({-1, -1});
    PWUndoMgr& history = *setup.document->GetUndoMgr();
    for (auto _ : state) {
        history.Undo();
        history.Redo();
    }
}
BENCHMARK(UndoAndRedoColumn)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

/// The first cards of the board, selected.
void SelectFirst(ScriptWithCards& setup, std::int64_t cards) {
    for (const auto& item : setup.cards_) {
        if (cards == 0)
            break;
        if (item->GetListItemType() == kListItemTypeBeat) {
            setup.board->SelectItem(item->GetUUID());
            --cards;
        }
    }
}

/// A press of the right arrow, then of the left, with some of the cards selected.
void ArrowMoveSelected(benchmark::State& state) {
    ScriptWithCards setup(state.range(0), state.range(1));
    SelectFirst(setup, state.range(2));
    const PWKeyEvent right(PWKey(KeyCode::RightArrow));
    const PWKeyEvent left(PWKey(KeyCode::LeftArrow));
    for (auto _ : state) {
        setup.board->OnKeyDown(right);
        setup.board->OnKeyUp(right);
        setup.board->OnKeyDown(left);
        setup.board->OnKeyUp(left);
    }
    state.counters["selected"] = static_cast<double>(setup.board->GetSelectedItems(true).size());
}
BENCHMARK(ArrowMoveSelected)->Args({50, 40, 10})->Args({500, 400, 100})->Unit(benchmark::kMillisecond);

/// Delete pressed with some of the cards selected; the undo that brings them back is not counted.
void DeleteSelected(benchmark::State& state) {
    ScriptWithCards setup(state.range(0), state.range(1));
    PWUndoMgr& history = *setup.document->GetUndoMgr();
    const PWKeyEvent remove(PWKey(KeyCode::ForwardDelete));
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SelectFirst(setup, state.range(2));
        state.ResumeTiming();
        setup.board->OnKeyDown(remove);
        setup.board->OnKeyUp(remove);
        state.PauseTiming();
        left = setup.board->GetItemCount();
        history.Undo();
        setup.board->DeselectAll();
        state.ResumeTiming();
    }
    state.counters["left"] = left;
}
BENCHMARK(DeleteSelected)->Args({50, 40, 10})->Args({500, 400, 100})->Unit(benchmark::kMillisecond);

/// Beats that come without places, as from a file saved without boards, put on an empty Beat Board one after another:
/// each takes the first corner of the cascade that no card has.
void PlaceCardsWithoutPlaces(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ScriptWithCards setup(0);
        std::vector<std::shared_ptr<PWListItem>> cards;
        for (std::int64_t i = 0; i < state.range(); ++i)
            cards.push_back(PWListMgr::CreateListItem(kListItemTypeBeat));
        state.ResumeTiming();
        for (const auto& card : cards)
            setup.board->AddListItem(card);
        state.PauseTiming();
        benchmark::DoNotOptimize(setup.board->GetItemCount());
        cards.clear();
        setup.board.reset();
        setup.document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PlaceCardsWithoutPlaces)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

/// Searches the benchmark's own board, as the Find window does the Beat Board of the script in front.
class BoardFind : public PWBeatBoardFindReplace {
public:
    explicit BoardFind(PWDisplayBoard* board) : mBoard(board) {}
    PWDisplayBoard* GetBoard() const override { return mBoard; }

private:
    PWDisplayBoard* mBoard;
};

/// Find Next from the first beat, nothing selected, to the one match, in the body of the last beat searched: every
/// title and body of the board is read on the way.
void FindNextAcrossBeats(benchmark::State& state) {
    ScriptWithCards setup(state.range(0), state.range(1));
    std::shared_ptr<PWListItem> last;
    for (const auto& item : setup.cards_) {
        if (item->GetListItemType() != kListItemTypeBeat)
            continue;
        item->FindValue(kContent)->Get()->GetText()->SetText("She opens the door on a room that has not changed.",
                                                             PWDocumentRangeSpec());
        // Beats are searched in the order of their ids.
        if (!last || last->GetUUID() < item->GetUUID())
            last = item;
    }
    last->FindValue(kContent)->Get()->GetText()->SetText("At last the letter is found in the drawer.",
                                                         PWDocumentRangeSpec());
    const auto card = last->GetItem(setup.board->GetListID());
    BoardFind find(setup.board.get());
    const FindQuery query{.text = "letter"};
    for (auto _ : state) {
        state.PauseTiming();
        setup.board->ClearSelection();
        card->SetEditControlId(-1);
        card->ClearLastEdit();
        card->SetEditSelection({});
        state.ResumeTiming();
        if (!find.FindNext(query, WalkDirection::Forward, true)) {
            state.SkipWithError("the match was not found");
            break;
        }
    }
    state.counters["beats"] = static_cast<double>(setup.board->CountBeatItems());
}
BENCHMARK(FindNextAcrossBeats)->Args({50, 40})->Args({500, 400})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    InstallGraphicsServices();
    PWScriptBoardFactory::SetInstance(std::make_unique<PWDisplayBoardFactory>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
