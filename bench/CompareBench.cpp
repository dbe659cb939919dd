#include "OffscreenMain.h"
#include "PlainTextScript.h"
#include "document/PWSPDocument.h"
#include "editing/compare/PWCompareDocument.h"
#include "platform/qt/graphics/PXGraphicsServices.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

// Script compare at 120 and 1,000 pages: each case may take at most ten times as long at 1,000 as at 120.

namespace {

constexpr int kScenesPerPage = 2;
constexpr int kRooms = 50;

/// Twelve paragraphs a scene. `changeEvery` changes one word of that share of the paragraphs; `everyParagraph`
/// changes one character of every paragraph, which leaves no paragraph in common.
std::string MakeScript(std::int64_t pages, int changeEvery = 0, bool everyParagraph = false) {
    std::string text;
    int paragraph = 0;
    const auto line = [&](std::string words) {
        ++paragraph;
        if (everyParagraph)
            words += "!";
        else if (changeEvery > 0 && paragraph % changeEvery == 0)
            words.insert(0, "Changed ");
        text += words + "\n\n";
    };
    for (int scene = 0; scene < pages * kScenesPerPage; ++scene) {
        line(fmt::format("INT. ROOM {} - NIGHT", scene % kRooms));
        line(fmt::format("She crosses room {} to the window, and says nothing for a while.", scene));
        for (int speech = 0; speech < 5; ++speech) {
            line(speech % 2 ? "BEN" : "ANNA");
            line(fmt::format("The boats are not coming back tonight, whatever he told you at {}.", scene * 5 + speech));
        }
    }
    return text;
}

void Compare(benchmark::State& state, int changeEvery, bool everyParagraph) {
    const auto current = bench::ScriptFromPlainText(MakeScript(state.range()));
    const auto chosen = bench::ScriptFromPlainText(MakeScript(state.range(), changeEvery, everyParagraph));
    for (auto _ : state) {
        const auto result = std::make_shared<PWSPDocument>();
        result->InitializeNew();
        PWCompareDocument comparison(current->GetScript(), chosen->GetScript(), result->GetScriptText());
        benchmark::DoNotOptimize(comparison.Compare());
    }
}

void Lengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(120)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK_CAPTURE(Compare, FivePercentChanged, 20, false)->Apply(Lengths);
BENCHMARK_CAPTURE(Compare, EveryParagraphChanged, 0, true)->Apply(Lengths);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv);
}
