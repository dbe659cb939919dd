#include "OffscreenMain.h"
#include "core/input/PWKeyEvent.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "text/PWStyledText.h"
#include "text/styled/PWTextBuilder.h"
#include "text/undo/PWUndoMgr.h"
#include "text/writers/PWChangeTracker.h"
#include "text/writers/PWWriterManager.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kParagraphsPerPage = 27;

class Document : public PWUndoMgr, public PWChangeTracker {
public:
    PWWriterManager& GetWriterManager() override { return mWriters; }
    const PWWriterManager& GetWriterManager() const override { return mWriters; }

private:
    PWWriterManager mWriters{this};
};

void Load(PWStyledText& text, std::int64_t pages) {
    text.SetViewRect(PWRect::FromSize(0, 0, 432, 648));
    text.SetVisibleArea(text.GetPageAreaRect());
    std::array<PWParagraphSpec, 2> sheets;
    for (PWParagraphSpec& sheet : sheets)
        text.SetDefaultFormat(PWFontSpec("Courier Penwick"), sheet, true);
    PWTextBuilder builder(text);
    for (int paragraph = 0; paragraph < pages * kParagraphsPerPage; ++paragraph) {
        builder.BeginParagraph(PWParagraphDesc::StyleSheetID(sheets[paragraph % sheets.size()].GetStyleSheetID()));
        builder.AppendText("She crosses the room to the window, and for a long while she says ");
        builder.AppendText("nothing.", PWFontDesc::StyleOn(PWStyleBits::Italic));
    }
}

/// The whole way of a key, with undo and layout. It must cost the same in a long text as in a short one.
void KeyAndBackspace(benchmark::State& state, TrackingState tracking) {
    Document document;
    PWStyledText text(&document, nullptr, &document);
    Load(text, state.range());
    document.SetTrackingState(tracking);
    text.SetSelection(PWRangeSpec(text.GetParagraphRange(text.GetLength() / 2).start + 3));
    text.FollowCaret();
    for (auto _ : state) {
        for (const PWKey& key : {PWKey("x"), PWKey(KeyCode::Backspace)}) {
            PWKeyEvent event(key);
            text.HandleKeyEvent(event);
            benchmark::DoNotOptimize(text.GetCaretViewRect(pw::textinterface::range::SELECTION_START));
        }
    }
}
BENCHMARK_CAPTURE(KeyAndBackspace, Plain, TrackingState::Off)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(KeyAndBackspace, Tracked, TrackingState::On)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void Build(benchmark::State& state) {
    for (auto _ : state) {
        PWStyledText text;
        Load(text, state.range());
    }
}
BENCHMARK(Build)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv);
}
