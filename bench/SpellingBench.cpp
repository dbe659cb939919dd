#include "OffscreenMain.h"
#include "RepeatedScript.h"
#include "ResidentMemory.h"
#include "document/PWSPDocument.h"
#include "platform/linux/spelling/PXSpellCheckEngineImp.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "spelling/PWSPAutoSpellChecker.h"
#include "spelling/PWSPTextSpellMgr.h"
#include "text/styled/PWTextBuilder.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

// The cast and the harbour's spelling are not the dictionary's, as in a real script: about 3% of the words.
constexpr bench::SceneLine kScene[] = {
    {ElementType::SceneHeading, "INT. HARBOUR OFFICE - NIGHT"},
    {ElementType::Action, "She crosses the room to the window, and for a long while she says nothing."},
    {ElementType::Character, "OKAFOR"},
    {ElementType::Dialogue, "The boats are not coming back tonight, whatever he told you."},
    {ElementType::Character, "NGOZI"},
    {ElementType::Dialogue, "I know. The harbour master said so himself."},
};

std::shared_ptr<PWSPDocument> MakeScript(std::int64_t pages) {
    return bench::MakeRepeatedScript(pages, kScene);
}

struct Engine {
    Engine()
        : scope(std::make_unique<PXSpellCheckEngineImp>(PXSpellCheckEngineImp::Locations::InDataFolders(
              PXSpellCheckEngineImp::Locations::GetSystemDataFolders(), ""))) {
        benchmark::DoNotOptimize(PWSpellCheckEngine::CheckWord("warm", SpellCheckMode::AsYouType, 0));
    }
    PWScopedInstance<PWSpellCheckEngineImp> scope;
};

/// What the engine adds to the program once it has read the dictionary at its first check and the thesaurus at its
/// first look-up. Run it by itself (--benchmark_filter=EngineMemory), so that no earlier engine's pages are counted.
void EngineMemory(benchmark::State& state) {
    double added = 0;
    for (auto _ : state) {
        const double before = bench::GetResidentMebibytes();
        const Engine engine;
        benchmark::DoNotOptimize(PWSpellCheckEngine::LookUpMeanings("happy"));
        added = bench::GetResidentMebibytes() - before;
    }
    state.counters["addedMiB"] = added;
}
BENCHMARK(EngineMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The whole script, sentence by sentence, as the spelling window's walk and a first check see it.
void CheckWholeScript(benchmark::State& state) {
    const Engine engine;
    const auto document = MakeScript(state.range());
    PWSPText& text = *document->GetScriptText();
    PWSPTextSpellMgr manager(&text, std::make_unique<PWIgnoreUncapInParentheticals>(text));
    std::size_t findings = 0;
    for (auto _ : state)
        findings = manager.CheckRange(PWDocumentRangeSpec(), SpellCheckMode::AsYouType).size();
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(CheckWholeScript)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Hunspell's own program over the same words, for comparison.
void HunspellList(benchmark::State& state) {
    const auto document = MakeScript(state.range());
    const QTemporaryDir folder;
    const std::string path = folder.filePath("script.txt").toStdString();
    std::string words = document->GetScriptText()->GetText(PWDocumentRangeSpec());
    std::ranges::replace(words, '\r', '\n');
    std::ofstream(path) << words;
    const std::string command = "hunspell -d en_US -l < '" + path + "' > /dev/null";
    const auto childrenProcessor = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return 1000.0 * (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    };
    const double before = childrenProcessor();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
    // The benchmark's own processor time leaves out the program's, which runs in a process of its own.
    state.counters["processor"] = benchmark::Counter((childrenProcessor() - before) / state.iterations());
}
BENCHMARK(HunspellList)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

/// One idle step of spell-as-you-type after a key, with a window's worth of the script in view.
void IdleStepAfterAKey(benchmark::State& state) {
    const Engine engine;
    const auto document = MakeScript(state.range());
    PWSPText& text = *document->GetScriptText();
    text.SetVisibleArea(PWRect::FromSize(0, 0, 800, 900));
    auto checker = std::make_shared<PWSPAutoSpellChecker>(
        text, std::make_shared<PWSPTextSpellMgr>(&text, std::make_unique<PWIgnoreUncapInParentheticals>(text)));
    while (checker->WantsIdleTime())
        checker->ProcessStep(checker->GetStepBudget());
    for (auto _ : state) {
        checker->AddRange({10, 20}, true);
        checker->ProcessStep(checker->GetStepBudget());
    }
}
BENCHMARK(IdleStepAfterAKey)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// A paragraph pasted as one unbroken sentence whose every word doubles the one before it, checked again once
/// its repetitions are marked, as each idle step after the paste checks it: the marks cut it into as many runs.
void CheckMarkedLongSentence(benchmark::State& state) {
    const Engine engine;
    std::string words;
    for (std::int64_t word = 0; word < state.range(); ++word)
        words += "lamp ";
    const bench::SceneLine paragraph[] = {{ElementType::Action, words.c_str()}};
    const auto document = bench::MakeRepeatedScript(1, paragraph, 1);
    PWSPText& text = *document->GetScriptText();
    text.SetVisibleArea(PWRect::FromSize(0, 0, 800, 900));
    auto manager = std::make_shared<PWSPTextSpellMgr>(&text, std::make_unique<PWIgnoreUncapInParentheticals>(text));
    PWSPAutoSpellChecker checker(text, manager);
    checker.ProcessStep(text.GetLength());
    std::size_t findings = 0;
    for (auto _ : state)
        findings = manager->CheckRange(PWDocumentRangeSpec(), SpellCheckMode::AsYouType).size();
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(CheckMarkedLongSentence)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Iterations(3);

/// What the context menu asks for a misspelt word.
void Suggestions(benchmark::State& state) {
    const Engine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(PWSpellCheckEngine::GetSuggestions("recieve"));
}
BENCHMARK(Suggestions)->Unit(benchmark::kMillisecond);

/// Hunspell's own suggestions for the same word, from the same dictionary.
void HunspellSuggest(benchmark::State& state) {
    for (const std::string& folder : PXSpellCheckEngineImp::Locations::GetSystemDataFolders()) {
        const std::string affix = folder + "/hunspell/en_US.aff";
        if (!std::ifstream(affix))
            continue;
        Hunspell hunspell(affix.c_str(), (folder + "/hunspell/en_US.dic").c_str());
        for (auto _ : state)
            benchmark::DoNotOptimize(hunspell.suggest("recieve"));
        return;
    }
    state.SkipWithError("no en_US dictionary");
}
BENCHMARK(HunspellSuggest)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv);
}
