#include "core/input/PWKeyEvent.h"
#include "core/ranges/RangeSpecs.h"
#include "platform/graphics/PWGraphics.h"
#include "text/pages/PWMultiPageText.h"
#include "text/paragraphs/PWParagraphDataMgr.h"
#include "text/undo/PWUndoMgr.h"

#include "OffscreenMain.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::string_view kLine = "She crosses the empty hall and listens at the door.\r";
constexpr int kLinesOnPage = 54;
constexpr PWRect kWindow(0, 0, 760, 1000);

/// A text of so many pages in a window, with data on every paragraph and the caret on the second page.
struct Document {
    explicit Document(int pages) {
        std::string content;
        for (int line = 0; line < pages * kLinesOnPage; ++line)
            content += kLine;
        text->SetText(content, PWDocumentRangeSpec());
        const auto data = std::make_shared<PWParagraphDataMgr<PWTextParagraphRun>>();
        text->SetParagraphDataMgr(data);
        for (int offset = 0; offset < text->GetLength(); offset += kLine.size())
            data->CreateRun(PWTextPosition(offset));
        text->SetDisplay(PWPaintSurface(std::make_shared<PWPaintSurfaceImp>(this, kWindow, PWPoint(), 1)));
        text->SetSelection(PWRangeSpec(static_cast<int>(kLine.size()) * (kLinesOnPage + 1) + 1));
    }

    void Press(const PWKey& key) const {
        PWKeyEvent event(key);
        text->HandleKeyEvent(event);
        benchmark::DoNotOptimize(text->GetLineLabel(PWRangeSpecStartOrEnd()));
    }

    PWUndoMgr history;
    std::shared_ptr<PWMultiPageText> text = std::make_shared<PWMultiPageText>(&history);
};

/// The arguments are the number of pages, and whether the view is speed view.
void TypeAndErase(benchmark::State& state) {
    Document document(static_cast<int>(state.range(0)));
    if (state.range(1) != 0)
        document.text->SetSpeedView();
    benchmark::DoNotOptimize(document.text->CountPages());
    for (auto _ : state) {
        for (const PWKey& key :
             {PWKey("x"), PWKey(KeyCode::Enter), PWKey(KeyCode::Backspace), PWKey(KeyCode::Backspace)})
            document.Press(key);
    }
}
BENCHMARK(TypeAndErase)->ArgsProduct({{10, 1000}, {0, 1}})->Unit(benchmark::kMicrosecond);

void PaintWindow(benchmark::State& state) {
    const Document document(static_cast<int>(state.range()));
    const auto graphics = PWGraphics::CreateBitmapGraphics(kWindow);
    for (auto _ : state)
        document.text->Draw(*graphics, kWindow);
}
BENCHMARK(PaintWindow)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv);
}
