#include <cstring>

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "platform/qt/graphics/PXGraphicsServices.h"
#include "textengine/Globals.h"
#include "textengine/Text.h"
#include "textengine/edit/Insert.h"
#include "textengine/edit/Undo.h"
#include "textengine/file/TextFile.h"
#include "textengine/layout/Layout.h"
#include "textengine/selection/Selection.h"
#include "textengine/view/Coordinates.h"

namespace {

using namespace textengine;

constexpr Rect kPage{0, 0, 648, 432};
constexpr int kLinesPerPage = 54;
/// A forced break now and then lets the pages after a new line settle, as acts and locked pages do.
constexpr int kPagesPerAct = 5;

/// Like a script: every paragraph has a record of its own, and the style changes with it.
TextRef MakeScript(Globals& globals, int pages) {
    const Shape page(kPage);
    TextRef text = NewText(globals, {.visible = &page, .page = &page});
    SetDocInfo(*text, {.flags = DocFlag::PagesStacked | DocFlag::FixedBottom}, true);
    for (int line = 0; line < pages * kLinesPerPage; ++line) {
        ParRecord paragraph{.leftIndent = line % 2 * 72};
        paragraph.flags.Set(ParFlag::NewPage, line % (kPagesPerAct * kLinesPerPage - 3) == 0);
        std::memcpy(paragraph.identity.data(), &line, sizeof line);
        StyleRecord style;
        style[StyleAttribute::Bold] = line % 2;
        SetLastParagraphFormat(*text, paragraph);
        AppendRun(*text, u"She crosses the room to the window.\r", style, nullptr);
    }
    return text;
}

void Press(TextRecord& text, char16_t key) {
    benchmark::DoNotOptimize(PrepareUndo(text, key == chars::kBackspace ? UndoVerb::Backspace : UndoVerb::Typing));
    InsertText(text, {&key, 1}, kAtSelection, InsertMode::ImmediateKeys);
    benchmark::DoNotOptimize(GetCaretRect(text));
    benchmark::DoNotOptimize(GetPageCount(text));
}

/// A key and the Backspace that takes it out again, each with its undo record and all the layout that it causes.
/// They must cost the same in a long text as in a short one.
void KeyAndBackspace(benchmark::State& state, char16_t key) {
    Globals globals;
    const TextRef text = MakeScript(globals, static_cast<int>(state.range()));
    const Offset caret = GetPageRange(*text, GetPageCount(*text) / 2 / kPagesPerAct * kPagesPerAct + 1)->begin + 1000;
    SetSelectionRange(*text, caret, caret);
    for (auto _ : state) {
        Press(*text, key);
        Press(*text, chars::kBackspace);
    }
}
BENCHMARK_CAPTURE(KeyAndBackspace, Letter, u'x')->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(KeyAndBackspace, Enter, chars::kParagraphBreak)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// One paragraph of this many characters, as a draft pasted without breaks gives. A key in it still grows with the
/// paragraph's length, since its characters are measured afresh as a whole after each edit.
TextRef MakeLongParagraph(Globals& globals, int characters) {
    const Shape page(kPage);
    TextRef text = NewText(globals, {.visible = &page, .page = &page});
    SetDocInfo(*text, {.flags = DocFlag::PagesStacked | DocFlag::FixedBottom}, true);
    constexpr std::u16string_view kWords = u"She crosses the room to the window and waits. ";
    std::u16string body;
    while (static_cast<int>(body.size()) < characters) {
        body += kWords;
    }
    body.resize(static_cast<std::size_t>(characters));
    AppendRun(*text, body, StyleRecord{}, nullptr);
    return text;
}

/// The key goes in at a tenth, or nine tenths, of the paragraph.
void KeyInLongParagraph(benchmark::State& state) {
    Globals globals;
    const int characters = static_cast<int>(state.range(0));
    const TextRef text = MakeLongParagraph(globals, characters);
    benchmark::DoNotOptimize(GetPageCount(*text));
    const Offset caret = static_cast<Offset>(static_cast<std::int64_t>(characters) * state.range(1) / 10);
    SetSelectionRange(*text, caret, caret);
    for (auto _ : state) {
        Press(*text, u'x');
        Press(*text, chars::kBackspace);
    }
}
BENCHMARK(KeyInLongParagraph)->ArgsProduct({{20'000, 2'000'000}, {1, 9}})->Unit(benchmark::kMicrosecond);

void ByPages(benchmark::internal::Benchmark* benchmark) {
    benchmark->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond);
}

void AppendAndLayOut(benchmark::State& state) {
    Globals globals;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetPageCount(*MakeScript(globals, static_cast<int>(state.range()))));
    }
}
BENCHMARK(AppendAndLayOut)->Apply(ByPages);

void SaveAndLoad(benchmark::State& state) {
    Globals globals;
    const TextRef text = MakeScript(globals, static_cast<int>(state.range()));
    for (auto _ : state) {
        MemoryFile file;
        FilePosition position = 0;
        FailIfError(SaveText(*text, file, position));
        FailIfError(LoadTextKeys(*NewEmptyText(globals), file, position = 0));
    }
}
BENCHMARK(SaveAndLoad)->Apply(ByPages);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    InstallGraphicsServices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
