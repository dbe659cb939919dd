#include "document/PWSPDocument.h"
#include "panes/tags/PWTagAllCharactersCommand.h"
#include "panes/tags/PWTagEditController.h"
#include "script/PWScript.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/tags/PWTagManager.h"
#include "script/tags/TagTypes.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWTextBuilder.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"
#include "views/notes/PXCRichEditCtrl.h"

#include "OffscreenMain.h"
#include "RepeatedScript.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kScenesPerPage = 2;

constexpr std::pair<ElementType, const char*> kScene[] = {
    {ElementType::SceneHeading, "INT. HARBOUR OFFICE - NIGHT"},
    {ElementType::Action, "She crosses the room to the window with the old revolver, and says nothing."},
    {ElementType::Character, "ANNA"},
    {ElementType::Dialogue, "The boats are not coming back tonight, whatever he told you."},
    {ElementType::Character, "BEN"},
    {ElementType::Dialogue, "I know."},
    {ElementType::Character, "ANNA (CONT'D)"},
    {ElementType::Dialogue, "Then go."},
};

std::shared_ptr<PWSPDocument> MakeScript(std::int64_t pages) {
    auto document = bench::MakeRepeatedScript(pages, kScene, kScenesPerPage);
    PWScript& script = *document->GetScript();
    script.UpdateSceneList();
    script.AccessTagManager().CreateBuiltInCategories();
    return document;
}

/// One step and its undo; at most ten times the cost at 120 pages for 1,000.
void TagAllCharactersAndUndo(benchmark::State& state) {
    const auto document = MakeScript(state.range());
    PWUndoMgr& undo = *document->GetScriptText()->GetUndoMgr();
    for (auto _ : state) {
        PWTagAllCharactersCommand(*document).Execute();
        undo.Undo();
    }
}
BENCHMARK(TagAllCharactersAndUndo)->Arg(120)->Arg(1000)->Unit(benchmark::kMillisecond);

/// Finding the words and tagging each occurrence in one undo step, then its undo; a script with the words once a
/// scene. At most twelve times the cost of 100 occurrences for 1,000.
void TagAllOccurrences(benchmark::State& state) {
    const auto document = MakeScript(state.range() / kScenesPerPage);
    PWScript& script = *document->GetScript();
    PWTagManager& tags = script.AccessTagManager();
    const PWUUID props = tags.FindCategoryByName("Props", true)->Id();
    PWUndoMgr& undo = *document->GetScriptText()->GetUndoMgr();
    for (auto _ : state) {
        std::vector<int> offsets;
        PWTagEditController::FindAllOccurrences(*script.GetText(), "the old revolver", offsets);
        {
            const PWUndoRecorder step(script, undokinds::kTagAll);
            const PWUUID tag = tags.CreateDefinition("Revolver", props);
            for (const int offset : offsets)
                tags.TagRange(tag, PWRange(offset, offset + 16), true);
        }
        state.counters["found"] = static_cast<double>(offsets.size());
        undo.Undo();
    }
}
BENCHMARK(TagAllOccurrences)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

/// A note's body of so many pages, into the card's editor and back; in line with its length.
void NoteBodyThroughTheEditor(benchmark::State& state) {
    const auto document = MakeScript(1);
    PWScriptNoteMgr& notes = *document->GetScriptText()->GetScriptNoteMgr();
    const auto note = notes.CreateNote(kNoNoteId);
    std::string body;
    for (int line = 0; line < state.range() * 54; ++line)
        body += "A line of the note about the revolver, some sixty letters long.\r";
    note->GetText()->SetText(body, PWDocumentRangeSpec());
    PXCRichEditCtrl editor;
    editor.SetTextMaker([&] {
        auto made = std::make_shared<PWStyledText>();
        notes.FormatNoteBody(*made);
        return made;
    });
    for (auto _ : state) {
        editor.SetEngineText(note->GetText());
        benchmark::DoNotOptimize(editor.CreateStyledText());
    }
}
BENCHMARK(NoteBodyThroughTheEditor)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks<QApplication>(argc, argv);
}
