#include "BoardBenchSupport.h"
#include "RepeatedScript.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/input/PWMouseEvent.h"
#include "document/PWSPDocument.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kEighths = PWStoryMapDisplayBoard::kEighthsPerPage;
/// A long feature's map: 300 goal beats over 1,000 pages, and as many for each page of a shorter script.
constexpr double kBeatsPerPage = 0.3;
constexpr int kScenesPerPage = 2;
constexpr double kEighthWidth = 5;

/// Half a page: two of them fill one.
constexpr bench::SceneLine kScene[] = {
    {ElementType::SceneHeading, "INT. HARBOUR OFFICE - NIGHT"},
    {ElementType::Action, "She crosses the room to the window, and for a long while she says nothing. The boats "
                          "ride at their moorings below, and the lamps along the quay go out one by one."},
    {ElementType::Character, "ANNA"},
    {ElementType::Dialogue, "The boats are not coming back tonight, whatever he told you. Nobody goes out in this."},
    {ElementType::Character, "BEN"},
    {ElementType::Dialogue, "I know. I asked him twice, and twice he said the same thing, and I did not believe him."},
    {ElementType::Action, "He sits. The clock on the wall says a quarter past two, and the rain comes on again."},
    {ElementType::Character, "ANNA"},
    {ElementType::Dialogue, "Then we wait. If they come in at first light, somebody should be on the quay."},
    {ElementType::Action, "She takes her coat from the hook and does not put it on."},
};

/// A paginated script of that many pages, two scenes to a page, whose Story Map carries goal beats in both outline
/// lanes.
struct MapWithBeats : bench::BoardOnScript<PWStoryMapDisplayBoard> {
    explicit MapWithBeats(std::int64_t pages) : BoardOnScript(MakeScript(pages)) {
        PWScript& script = *document->GetScript();
        board->SetBounds(PWGenericRect<int>::FromSize(0, 0, 2000, 300));
        // Pages as wide at either length, as a writer keeps them on screen.
        board->RebuildTimeline();
        board->SetZoom(board->ScaleZoom(kEighthWidth));
        const auto beats = static_cast<std::int64_t>(static_cast<double>(pages) * kBeatsPerPage);
        for (std::int64_t index = 0; index < beats; ++index) {
            auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
            const int lane = static_cast<int>(index % 2);
            beat->FindValue(attributes::kStyleID)->AssignValue(board->GetLaneInfos()[lane].styleId);
            const double page = static_cast<double>(index / 2) * static_cast<double>(pages) / (beats / 2 + 1);
            const double length = 0.5 * kEighths;
            beat->SetPageGoal(page * kEighths, &length);
            script.GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
            board->AddListItem(beat);
        }
        board->RebuildTimeline();
    }

    static std::shared_ptr<PWSPDocument> MakeScript(std::int64_t pages) {
        auto document = bench::MakeRepeatedScript(pages, kScene, kScenesPerPage);
        PWScript& script = *document->GetScript();
        benchmark::DoNotOptimize(script.GetText()->CountPages());
        script.UpdateSceneList();
        return document;
    }

    /// The first beat of the first lane, where a pointer would take it.
    [[nodiscard]] PWGenericPoint<int> OnFirstBeat() const {
        for (const PWUUID& id : board->GetItemIdList()) {
            const auto item = board->GetListItem(id);
            if (item->GetListItemType() != kListItemTypeBeat)
                continue;
            const PWGenericRect<int> bounds = *board->GetItemBounds(id);
            return {bounds.x + 1, bounds.y + 2};
        }
        return {};
    }

    void Count(benchmark::State& state) const {
        state.counters["pages"] = document->GetScript()->GetText()->CountPages();
        state.counters["scenes"] = document->GetScript()->GetSceneCount();
    }
};

/// The timeline built again for the script's pages, every beat placed along it and every scene laid out in the
/// script lane. It grows in line with the script.
void RebuildTimeline(benchmark::State& state) {
    MapWithBeats setup(state.range());
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.board->RebuildTimeline());
    setup.Count(state);
}
BENCHMARK(RebuildTimeline)->Arg(120)->Arg(1000)->Unit(benchmark::kMillisecond);

/// The size of the processor's largest cache as the system describes it, 32 MB when it does not.
std::size_t LargestCacheSize() {
    std::size_t largest = 0;
    for (int index = 0; index < 8; ++index) {
        std::ifstream file(fmt::format("/sys/devices/system/cpu/cpu0/cache/index{}/size", index));
        std::size_t size = 0;
        std::string unit;
        if (!(file >> size))
            continue;
        std::getline(file, unit);
        const std::size_t scale = unit.starts_with("M") ? 1024 * 1024 : unit.starts_with("K") ? 1024 : 1;
        largest = std::max(largest, size * scale);
    }
    return largest > 0 ? largest : std::size_t{32} << 20;
}

/// Writes a line of every 64 bytes of a buffer twice the size of the largest cache, so that what a rebuild read
/// before is no longer in any of them.
class CacheEvictor {
public:
    CacheEvictor() : mWords(2 * LargestCacheSize() / sizeof(std::uint64_t)) {}

    void Evict() {
        ++mPass;
        for (std::size_t word = 0; word < mWords.size(); word += kWordsPerLine)
            mWords[word] += mPass;
        benchmark::DoNotOptimize(mWords.data());
        benchmark::ClobberMemory();
    }

private:
    static constexpr std::size_t kWordsPerLine = 64 / sizeof(std::uint64_t);
    std::vector<std::uint64_t> mWords;
    std::uint64_t mPass = 0;
};

/// The same rebuild with the caches emptied before each one, untimed, as the typing and painting that come between
/// two rebuilds in the program leave them.
void RebuildTimelineCold(benchmark::State& state) {
    MapWithBeats setup(state.range());
    CacheEvictor evictor;
    for (auto _ : state) {
        state.PauseTiming();
        evictor.Evict();
        state.ResumeTiming();
        benchmark::DoNotOptimize(setup.board->RebuildTimeline());
    }
    setup.Count(state);
}
BENCHMARK(RebuildTimelineCold)->Arg(120)->Arg(1000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(PlaceOneBeat)->Arg(120)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// What a pointer over the map asks: the item under it, in a lane of beats and in the script lane.
void HitTest(benchmark::State& state) {
    MapWithBeats setup(state.range());
    PWStoryMapDisplayBoard& board = *setup.board;
    const PWGenericPoint<int> beat = setup.OnFirstBeat();
    const PWGenericRect<int> script = board.GetLaneInfos().back().rect;
    const PWGenericPoint<int> scene{board.EighthToX(4 * kEighths) + 1, script.y + script.height / 2};
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.HitTest(beat));
        benchmark::DoNotOptimize(board.HitTest(scene));
    }
    setup.Count(state);
}
BENCHMARK(HitTest)->Arg(120)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// One pointer update of a beat dragged along its lane, the beats it would push marked.
void DragStep(benchmark::State& state) {
    MapWithBeats setup(state.range());
    PWStoryMapDisplayBoard& board = *setup.board;
    const PWGenericPoint<int> from = setup.OnFirstBeat();
    board.SelectOnly(board.HitTest(from));
    board.OnMouseDown(PWMouseEvent(false, false, false, 0, 1, from));
    const PWGenericRect<int> visible = PWGenericRect<int>::FromSize(0, 0, 2000, 300);
    int step = 0;
    for (auto _ : state) {
        const int x = board.EighthToX(((step++ % 8) + 2) * kEighths) + 1;
        board.DragTo({x, from.y}, visible);
    }
    if (board.GetMouseMode() != BoardMouseMode::Move)
        state.SkipWithError("the beat was not dragged");
    setup.Count(state);
}
BENCHMARK(DragStep)->Arg(120)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunBoardBenchmarks(argc, argv);
}
