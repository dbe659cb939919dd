#include "document/PWSPDocument.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWTextBuilder.h"
#include "views/text/PXSPDisplay.h"

#include "OffscreenMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

constexpr int kParagraphsOnPage = 27;

/// A window, a page high, on the middle of a script.
struct Scene {
    explicit Scene(int pages) {
        PWSPText& text = *document->GetScriptText();
        {
            const PWElement& action = *document->GetScript()->GetElementList().FindElementByName("Action");
            PWTextBuilder builder(text);
            for (int paragraph = 0; paragraph < pages * kParagraphsOnPage; ++paragraph) {
                builder.BeginParagraph(PWParagraphDesc::StyleSheetID(action.GetStyleSheetID()));
                builder.AppendText("She crosses the empty hall and listens at the door");
            }
        }
        benchmark::DoNotOptimize(text.CountPages());
        window.resize(1200, 1000);
        window.show();
        window.activateWindow();
        window.SetZoomPercent(150);
        QApplication::processEvents();
        window.SelectRange(PWRangeSpec(text.GetParagraphRange(text.GetLength() / 2).end - 1), true);
        window.UpdateScrolling();
        QApplication::processEvents();
    }

    void Press(Qt::Key key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, {}, text);
        QApplication::sendEvent(&window, &event);
        QApplication::processEvents();
    }

    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
    PXSPDisplay window{*document};
};

/// Two keys, each from its event until it is painted.
void TypeAndErase(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range()));
    for (auto _ : state) {
        scene.Press(Qt::Key_X, "x");
        scene.Press(Qt::Key_Backspace, {});
    }
}
BENCHMARK(TypeAndErase)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void PaintAll(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range()));
    for (auto _ : state)
        scene.window.viewport()->repaint();
}
BENCHMARK(PaintAll)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks<QApplication>(argc, argv);
}
