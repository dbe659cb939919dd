#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "document/PWSPDocument.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEighths = PWStoryMapDisplayBoard::kEighthsPerPage;

/// A script whose Story Map runs to that many pages, with a goal beat every three pages and a half in each lane.
struct MapWithBeats {
    explicit MapWithBeats(std::int64_t pages) {
        document->InitializeNew();
        PWScript& script = *document->GetScript();
        script.SetTargetScriptLength(static_cast<int>(pages));
        script.UpdateSceneList();
        board->SetScript(&script);
        board->AddDelegate(view);
        board->SetBounds(PWGenericRect<int>::FromSize(0, 0, 2000, 300));
        for (std::int64_t page = 0; page + 1 < pages; page += 3) {
            for (int lane = 0; lane < 2; ++lane) {
                auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
                beat->FindValue(attributes::kStyleID)->AssignValue(board->GetLaneInfos()[lane].styleId);
                const double length = 0.5 * kEighths;
                beat->SetPageGoal(static_cast<double>(page) * kEighths, &length);
                script.GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
                board->AddListItem(beat);
            }
        }
    }

    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
    std::shared_ptr<PWStoryMapDisplayBoard> board = std::make_shared<PWStoryMapDisplayBoard>();
    std::shared_ptr<PWDisplayBoardDelegate> view = std::make_shared<PWDisplayBoardDelegate>();
};

/// The timeline built again, every beat placed along it.
void RebuildTimeline(benchmark::State& state) {
    MapWithBeats setup(state.range());
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.board->RebuildTimeline());
    state.SetComplexityN(state.range());
}
BENCHMARK(RebuildTimeline)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

/// One beat put down on others, pushing them on.
void PlaceOneBeat(benchmark::State& state) {
    MapWithBeats setup(state.range());
    PWStoryMapDisplayBoard& board = *setup.board;
    PWUUID id;
    for (const PWUUID& candidate : board.GetItemIdList())
        if (board.GetListItem(candidate)->GetListItemType() == kListItemTypeBeat)
            id = candidate;
    const auto beat = board.GetListItem(id);
    for (auto _ : state) {
        board.SetListItemGoal(id, 3 * kEighths, kEighths, beat->FindValue(attributes::kStyleID)->Get());
        board.PlaceItem(beat, true);
    }
}
BENCHMARK(PlaceOneBeat)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    InstallGraphicsServices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
