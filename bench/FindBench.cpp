#include "OffscreenMain.h"
#include "core/messaging/PWNotificationCenter.h"
#include "document/PWSPDocument.h"
#include "panes/find/PWDocFindReplace.h"
#include "panes/text/PWTextDisplay.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWTextBuilder.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kScenesPerPage = 4;

/// A script with a block of dual dialogue on every page, searched in a display that no screen shows.
class SearchedScript : public PWTextDisplay, public PWDocFindReplace {
public:
    explicit SearchedScript(std::int64_t pages) {
        mDocument->InitializeNew();
        PWScript& script = *mDocument->GetScript();
        Fill(script, pages);
        const PWNotificationCenter::ScopedIgnore noLayout(false, {notifications::kCheckMaxScroll});
        for (int scene = script.GetSceneCount() - 1; scene >= 0; scene -= kScenesPerPage)
            script.GetText()->InsertDualDialogue(PWRangeSpec(script.GetSceneRange(scene).end - 2), false, false);
        ObserveTextNotifications();
        benchmark::DoNotOptimize(script.GetText()->CountPages());
    }

    PWTextDisplay* GetTextDisplay() const override { return const_cast<SearchedScript*>(this); }
    PWStyledText* GetStyledText() const override { return mDocument->GetScriptText(); }
    PWRect GetViewBounds() const override { return {}; }
    PWPaintSurface CreatePaintSurface() override { return {}; }
    void UpdateScrollBars() override {}
    void Invalidate() override {}
    bool IsFocused() const override { return false; }

private:
    static void Fill(PWScript& script, std::int64_t pages) {
        constexpr std::pair<ElementType, const char*> kScene[] = {
            {ElementType::SceneHeading, "EXT. THE BOAT - NIGHT"},
            {ElementType::Action, "The boat lies low in the water, and for a long while nobody on it moves."},
            {ElementType::Character, "ANNA"},
            {ElementType::Dialogue, "That boat is not coming back tonight, whatever he told you."},
            {ElementType::Character, "BEN"},
            {ElementType::Dialogue, "It is my boat."},
        };
        PWTextBuilder builder(*script.GetText());
        for (int scene = 0; scene < pages * kScenesPerPage; ++scene) {
            for (const auto& [type, words] : kScene) {
                const PWElement& element = *script.GetElementList().FindElementByType(type);
                builder.BeginParagraph(PWParagraphDesc::StyleSheetID(element.GetStyleSheetID()));
                builder.AppendText(words);
            }
        }
    }

    std::shared_ptr<PWSPDocument> mDocument = std::make_shared<PWSPDocument>();
};

/// Sixteen matches to the page. It must grow in line with the length.
void ReplaceAll(benchmark::State& state) {
    SearchedScript script(state.range());
    for (auto _ : state)
        state.counters["replaced"] = script.ReplaceAll({.text = "boat"}, "trawler");
}
BENCHMARK(ReplaceAll)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void FindNothing(benchmark::State& state) {
    SearchedScript script(state.range());
    for (auto _ : state) {
        script.StartFromBeginning();
        benchmark::DoNotOptimize(script.FindNext({.text = "submarine"}, WalkDirection::Forward, true));
    }
}
BENCHMARK(FindNothing)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv);
}
