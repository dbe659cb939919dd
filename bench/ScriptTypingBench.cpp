#include "core/input/PWKeyEvent.h"
#include "script/PWScript.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWTextBuilder.h"
#include "text/undo/PWUndoMgr.h"

#include "OffscreenMain.h"

#include <benchmark/benchmark.h>

namespace {

constexpr PWRect kWindow(0, 0, 760, 1000);
constexpr int kScenesOnPage = 6;
constexpr std::pair<const char*, const char*> kScene[] = {
    {"Scene Heading", "Int. Hall - Night"},
    {"Action", "She crosses the empty hall and listens at the door."},
    {"Character", "Anna"},
    {"Dialogue", "Is anybody there?"},
};

void Fill(PWScript& script, int pages) {
    PWSPText& text = *script.GetText();
    PWTextBuilder builder(text);
    for (int scene = 0; scene < pages * kScenesOnPage; ++scene) {
        for (const auto& [name, words] : kScene) {
            const PWElement& element = *script.GetElementList().FindElementByName(name);
            const int start = builder.BeginParagraph(PWParagraphDesc::StyleSheetID(element.GetStyleSheetID()));
            builder.AppendText(words);
            if (element.GetElementType() == ElementType::SceneHeading)
                text.GetParagraphRuns().CreateRun(PWTextPosition(start)).SetNumber(std::to_string(scene + 1));
        }
    }
}

/// Six keys, near the start of a script of so many pages, that leave it as it was.
void TypeAndErase(benchmark::State& state) {
    PWUndoMgr history;
    PWScript script(&history);
    script.InstallDefaultElements();
    Fill(script, static_cast<int>(state.range()));
    script.InvalidateSceneList();
    PWSPText& text = *script.GetText();
    text.SetDisplay(PWPaintSurface(std::make_shared<PWPaintSurfaceImp>(&script, kWindow, PWPoint(), 1)));
    text.SetSelection(PWRangeSpec(text.GetParagraphRange(script.GetSceneStart(1) - 1).end - 1));
    benchmark::DoNotOptimize(text.CountPages());
    for (auto _ : state) {
        for (const PWKey& key : {PWKey("x"), PWKey(KeyCode::Enter), PWKey(KeyCode::Tab), PWKey(KeyCode::Tab),
                                 PWKey(KeyCode::Backspace), PWKey(KeyCode::Backspace)}) {
            PWKeyEvent event(key);
            text.HandleKeyEvent(event);
        }
    }
}
BENCHMARK(TypeAndErase)->Arg(10)->Arg(120)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv);
}
