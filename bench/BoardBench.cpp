#include "BoardBenchSupport.h"
#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWBeatItem.h"
#include "core/input/PWMouseEvent.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"

namespace {

constexpr int kColumns = 40;
constexpr int kStep = 280;
constexpr int kRowStep = 140;

class BeatFactory : public PWDisplayItemFactory {
public:
    std::shared_ptr<PWItem> CreateItem(PWItemType /*type*/) override { return std::make_shared<PWBeatItem>(); }
};

class BenchBoard : public PWDisplayBoard {
public:
    BenchBoard() {
        std::unique_ptr<PWDisplayItemFactory> factory = std::make_unique<BeatFactory>();
        SetItemFactory(factory);
    }
    [[nodiscard]] PWSubscriberType GetListType() const override { return kSubscriberTypeBeatBoard; }
    [[nodiscard]] bool IsEmpty() const override { return GetItemCount() == 0; }
    [[nodiscard]] bool HasListItemData(const PWUUID& id) const override { return GetItem(id) != nullptr; }
    void OnItemDoubleClick(const PWMouseEvent&, std::shared_ptr<PWListItem>) override {}
    std::shared_ptr<PWItem> CreateItemForListItem(const std::shared_ptr<PWListItem>& listItem,
                                                  const PWGenericRect<int>* rect) override {
        GetScript()->GetListMgr().AddListItem(GetListID(), listItem);
        auto item = listItem->GetOrCreateItem(GetListID(), kItemTypeBeat, this);
        item->SetBounds(*rect);
        BringItemToFront(listItem->GetUUID());
        return item;
    }
};

/// A script with a Beat Board of that many cards in a grid, and a view that keeps the default answers.
struct BoardWithCards : bench::BoardOnScript<BenchBoard> {
    explicit BoardWithCards(std::int64_t cards) {
        board->SetBounds(0, 0, kColumns * kStep, static_cast<int>(cards / kColumns + 1) * kRowStep);
        for (std::int64_t i = 0; i < cards; ++i) {
            const auto rect = PWGenericRect<int>::FromSize(static_cast<int>(i % kColumns) * kStep,
                                                           static_cast<int>(i / kColumns) * kRowStep, 240, 100);
            board->AddListItem(PWListMgr::CreateListItem(kListItemTypeBeat), &rect);
        }
    }
};

/// A lasso drawn from an empty corner across every card, and let go.
void LassoAcrossAll(benchmark::State& state) {
    BoardWithCards setup(state.range());
    PWDisplayBoard& board = *setup.board;
    const PWGenericRect<int> bounds = board.GetBounds();
    for (auto _ : state) {
        board.OnMouseDown(PWMouseEvent(false, false, false, 0, 1, {bounds.GetRight() - 1, bounds.GetBottom() - 1}));
        board.OnMouseDragged(PWMouseEvent(false, false, false, 0, 0, {0, 0}), bounds);
        board.OnMouseUp(PWMouseEvent(false, false, false, 0, 1, {0, 0}));
        benchmark::DoNotOptimize(board.GetSelectedItemCount());
    }
}
BENCHMARK(LassoAcrossAll)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void SelectAndDeselectAll(benchmark::State& state) {
    BoardWithCards setup(state.range());
    PWDisplayBoard& board = *setup.board;
    const std::list<PWUUID> ids = board.GetItemIdList();
    for (auto _ : state) {
        for (const PWUUID& id : ids)
            board.SelectItem(id);
        board.DeselectAll();
    }
}
BENCHMARK(SelectAndDeselectAll)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

/// One pointer step of a drag of that many selected cards.
void MoveSelectedOneStep(benchmark::State& state) {
    BoardWithCards setup(state.range());
    PWDisplayBoard& board = *setup.board;
    for (const PWUUID& id : board.GetItemIdList())
        board.SelectItem(id);
    int step = 0;
    for (auto _ : state) {
        const int from = (step % 2) * 40;
        board.MoveSelection({from, 0}, {40 - from, 0});
        ++step;
    }
}
BENCHMARK(MoveSelectedOneStep)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

/// What a pointer move asks: the card under the pointer and where on it the pointer is.
void HitTestAndFlags(benchmark::State& state) {
    BoardWithCards setup(state.range());
    PWDisplayBoard& board = *setup.board;
    const PWGenericPoint<int> point(kStep * (kColumns / 2) + 5, 5);
    for (auto _ : state) {
        const auto listItem = board.HitTest(point);
        const auto item = listItem ? listItem->GetItem(board.GetListID()) : nullptr;
        benchmark::DoNotOptimize(item ? item->GetHitFlags(point - item->GetBounds().GetTopLeft()) : 0);
    }
}
BENCHMARK(HitTestAndFlags)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunBoardBenchmarks(argc, argv);
}
