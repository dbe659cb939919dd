#include "OffscreenMain.h"
#include "core/input/PWKeyEvent.h"
#include "RepeatedScript.h"
#include "document/PWSPDocument.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWTextBuilder.h"
#include "xml/document/PWXMLDocumentFactory.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

/// With the caret in the action of its middle scene.
std::shared_ptr<PWSPDocument> MakeScript(std::int64_t pages) {
    auto document = bench::MakeRepeatedScript(pages, bench::kHarbourScene);
    PWScript& script = *document->GetScript();
    PWSPText& text = *script.GetText();
    script.RebuildAllSceneCastLists();
    text.SetSelection(PWRangeSpec(text.GetParagraphRange(script.GetSceneStart(script.GetSceneCount() / 2)).end + 3));
    text.FollowCaret();
    benchmark::DoNotOptimize(text.CountPages());
    return document;
}

/// A key, its removal, and the upkeep of scenes that follows. It must cost the same in a long script as in a short one.
void KeyAndBackspace(benchmark::State& state, const PWKey& typed) {
    const std::shared_ptr<PWSPDocument> document = MakeScript(state.range());
    PWScript& script = *document->GetScript();
    for (auto _ : state) {
        for (const PWKey& key : {typed, PWKey(KeyCode::Backspace)}) {
            PWKeyEvent event(key);
            script.GetText()->HandleKeyEvent(event);
            benchmark::DoNotOptimize(script.GetCurrentSceneIndex());
            script.UpdateSceneList();
            script.PerformAction();
        }
    }
}
BENCHMARK_CAPTURE(KeyAndBackspace, Letter, PWKey("x"))->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(KeyAndBackspace, Enter, PWKey(KeyCode::Enter))->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

std::string Serialize(PWDocument& document) {
    return PWXMLDocumentFactory::GetInstance()->CreateWriterFor(document)->Serialize();
}

/// Both must grow in line with the length.
void Save(benchmark::State& state) {
    const auto document = MakeScript(state.range());
    for (auto _ : state)
        benchmark::DoNotOptimize(Serialize(*document));
}
BENCHMARK(Save)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void OpenAndPaginate(benchmark::State& state) {
    const std::string file = Serialize(*MakeScript(state.range()));
    for (auto _ : state) {
        const auto document = std::make_shared<PWSPDocument>();
        document->ReadFromXML(*PWXMLDocumentFactory::GetInstance()->ParseFromString(file), "Script");
        state.counters["pages"] = document->GetPageCount();
    }
}
BENCHMARK(OpenAndPaginate)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv);
}
