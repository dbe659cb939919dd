#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/PWRangeSpec.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWDisplayMgr.h"
#include "productivity/PWPeerWordCount.h"
#include "productivity/PWProductivityDatabaseMgr.h"
#include "productivity/PWProductivityMgr.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "tests/productivity/support/ScriptInFront.h"

#include "OffscreenMain.h"
#include "RepeatedScript.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

namespace {

enum class Counting { None = 0, Paragraphs = 1, WholeScript = 2 };

/// Another writer's keys, a letter and then a Backspace, in a speech half-way through a script of so many pages,
/// with the writing statistics following it. The keys alone are timed, and apart from them what counting the words
/// adds to each: from the key's paragraphs, and of the whole script before and after it.
void PeerKey(benchmark::State& state) {
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    auto database = std::make_unique<PWProductivityDatabaseMgr>();
    database->Initialize();
    const PWScopedInstance<PWProductivityDatabaseMgr> databaseScope(std::move(database));
    const auto document = bench::MakeRepeatedScript(state.range(0), bench::kHarbourScene);
    const PWScopedInstance<PWDisplayMgr> displays(std::make_unique<OneScript>(document));
    PWSPText& text = *document->GetScript()->GetText();
    PWProductivityMgr statistics;
    pw::Notifications().PostGenericNotification(notifications::kActiveDocumentChanged);
    if (!statistics.FollowsWordsOf(text)) {
        state.SkipWithError("the statistics do not follow the script");
        return;
    }
    PeerEdits delegate;
    text.SetCommandDelegate(&delegate);
    const std::u16string all = text.GetWideText(PWDocumentRangeSpec());
    text.SetSelection(PWRangeSpec(static_cast<int>(all.find(u"whatever", all.size() / 2))));

    using Clock = std::chrono::steady_clock;
    const auto counting = static_cast<Counting>(state.range(1));
    bool letter = true;
    int words = 0;
    for (auto _ : state) {
        Clock::duration counted{};
        const auto startCounting = Clock::now();
        std::optional<PWPeerWordCount> count;
        if (counting == Counting::Paragraphs) {
            count.emplace(&statistics, text);
            count->Reach(text.GetSelectionOffsets());
            delegate.count = &*count;
        } else if (counting == Counting::WholeScript) {
            words -= PWScriptUtils::CountWords(text);
        }
        const auto startKey = Clock::now();
        counted += startKey - startCounting;
        PWKeyEvent key(letter ? PWKey("x") : PWKey(KeyCode::Backspace));
        text.HandleKeyEvent(key);
        letter = !letter;
        const auto endKey = Clock::now();
        delegate.count = nullptr;
        count.reset();
        if (counting == Counting::WholeScript)
            words += PWScriptUtils::CountWords(text);
        counted += Clock::now() - endKey;
        const auto timed = counting == Counting::None ? endKey - startKey : counted;
        state.SetIterationTime(std::chrono::duration<double>(timed).count());
    }
    benchmark::DoNotOptimize(words);
    text.SetCommandDelegate(nullptr);
    state.SetLabel(counting == Counting::None         ? "the key"
                   : counting == Counting::Paragraphs ? "counting its paragraphs"
                                                      : "counting the whole script");
}
BENCHMARK(PeerKey)
    ->ArgsProduct({{100, 1000}, {0, 1, 2}})
    ->ArgNames({"pages", "counting"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv);
}
