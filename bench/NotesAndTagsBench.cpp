// Tags Mode, the tag popover and the note card in the real main window, on scripts with 1,000 tags in 12
// categories, 20 tagged stretches to a page and up to 500 notes:
// - Shift+Right on the last page in Tags Mode: at most 1.25 times the same key outside it;
// - the popover shown over a selection with three tags, its lists filled: at most twice the cost in 10 pages;
// - a note card opened and stepped to the next note, 500 notes against 5: at most twice.
// The popover and the card wait for timers and fade in: the processor time ("CPU") is the figure to read.

#include "app/DocumentOpening.h"
#include "app/PXPenwickApp.h"
#include "core/styles/PWFontDesc.h"
#include "document/PWSPDocument.h"
#include "panes/notes/PWScriptNoteDialogController.h"
#include "panes/notes/PWScriptNoteDialogsMgr.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "panes/tags/PWTagEditController.h"
#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWTextBuilder.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"

#include "MainWindowMain.h"
#include "RepeatedScript.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QtTest/QTest>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <map>

namespace {

constexpr int kScenesPerPage = 2;
constexpr int kCategories = 12;
constexpr int kTags = 1000;
constexpr int kStretchesPerScene = 10;
constexpr int kStretchLength = 3;

constexpr std::pair<ElementType, const char*> kScene[] = {
    {ElementType::SceneHeading, "INT. HARBOUR OFFICE - NIGHT"},
    {ElementType::Action, "She crosses the room to the window with the old revolver, and says nothing at all."},
    {ElementType::Character, "ANNA"},
    {ElementType::Dialogue, "The boats are not coming back tonight, whatever he told you."},
    {ElementType::Character, "BEN"},
    {ElementType::Dialogue, "I know."},
};
constexpr std::string_view kActionStart = "She crosses";

PXPenwickApp* gApp = nullptr;

/// Runs the event loop, in which alone the program's timers and idle work run, until the condition holds or five
/// seconds have passed.
bool WaitFor(const std::function<bool()>& condition) {
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

void Settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

struct Script {
    std::shared_ptr<PWSPDocument> document;
    /// Where each scene's action starts.
    std::vector<int> actions;
    std::vector<std::shared_ptr<PWScriptNote>> notes;
};

/// A script of so many pages, tagged throughout, with notes on as many scenes, shown in a tab of its own.
Script MakeScript(int pages, int notes) {
    Script made;
    made.document = bench::MakeRepeatedScript(pages, kScene, kScenesPerPage);
    PWScript& script = *made.document->GetScript();
    script.UpdateSceneList();
    PWSPText& text = *made.document->GetScriptText();
    const std::string words = text.GetText(PWDocumentRangeSpec());
    for (std::size_t found = words.find(kActionStart); found != std::string::npos;
         found = words.find(kActionStart, found + 1))
        made.actions.push_back(static_cast<int>(found));

    PWTagManager& tags = script.AccessTagManager();
    std::vector<PWUUID> categories, definitions;
    for (int category = 0; category < kCategories; ++category)
        categories.push_back(tags.CreateCategory(fmt::format("Category {}", category), PWFontDesc()));
    for (int tag = 0; tag < kTags; ++tag)
        definitions.push_back(tags.CreateDefinition(fmt::format("Tag {}", tag), categories[tag % kCategories]));
    int stretch = 0;
    for (const int action : made.actions) {
        for (int index = 0; index < kStretchesPerScene; ++index, ++stretch) {
            const int start = action + index * (kStretchLength + 1);
            tags.TagRange(definitions[stretch % kTags], PWRange(start, start + kStretchLength), false);
        }
    }

    PWScriptNoteMgr& manager = *text.GetScriptNoteMgr();
    const std::size_t step = std::max<std::size_t>(made.actions.size() / std::max(notes, 1), 1);
    for (int note = 0; note < notes; ++note) {
        const int start = made.actions[(static_cast<std::size_t>(note) * step) % made.actions.size()];
        const auto made_note = manager.CreateNote(PWScriptNoteMgr::NextNoteId());
        made_note->GetText()->SetText(fmt::format("Note {} about the revolver.", note), PWDocumentRangeSpec());
        manager.AddNoteAt(made_note, PWRange(start, start + 5));
        made.notes.push_back(made_note);
    }
    made.document->SetModified(false);
    // Alone, so that no other script's background work is counted.
    gApp->GetMainFrame().GetTabs().DiscardAllFrames();
    DocumentOpening::Show(made.document);
    Settle();
    return made;
}

QWindow* Window() {
    return gApp->GetMainFrame().windowHandle();
}

void SetTagsMode(bool on) {
    PWTagManager::SetInTagMode(on);
    Settle();
}

/// Shift+Right on the last page, the selection put back between keys.
void ShiftRightOnTheLastPage(benchmark::State& state) {
    const Script script = MakeScript(1000, 0);
    SetTagsMode(state.range(0) != 0);
    PWSPText& text = *script.document->GetScriptText();
    const int caret = script.actions.back();
    for (auto _ : state) {
        state.PauseTiming();
        text.SetEngineSelection(PWRangeSpec(caret));
        Settle();
        state.ResumeTiming();
        QTest::keyClick(Window(), Qt::Key_Right, Qt::ShiftModifier);
        Settle();
    }
    // A key without Shift, or the program would take Shift for still held, as the popover asks.
    QTest::keyClick(Window(), Qt::Key_Left);
    SetTagsMode(false);
}
BENCHMARK(ShiftRightOnTheLastPage)->ArgName("tagsMode")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// From the selection to the popover shown with its lists filled.
void TagPopover(benchmark::State& state) {
    const Script script = MakeScript(static_cast<int>(state.range(0)), 0);
    SetTagsMode(true);
    PWTagEditController& controller = *PWTagDisplayMgr::GetActive()->GetEditController();
    const int start = script.actions.back();
    // The first three tagged stretches of the last scene.
    const PWRange selection(start, start + 3 * (kStretchLength + 1) - 1);
    for (auto _ : state) {
        script.document->GetScriptText()->SetEngineSelection(PWRangeSpec(selection));
        if (!controller.ShowForSelection(selection)) {
            state.SkipWithError("the popover may not show");
            break;
        }
        if (!WaitFor([&] { return controller.IsShown(); })) {
            state.SkipWithError("the popover did not show");
            break;
        }
        Settle();
        state.PauseTiming();
        controller.Hide();
        WaitFor([&] { return !controller.IsShown(); });
        Settle();
        state.ResumeTiming();
    }
    SetTagsMode(false);
}
BENCHMARK(TagPopover)->ArgName("pages")->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

/// Opening the first note's card and stepping to the next note, which lies elsewhere in the script.
void NoteCardAndNext(benchmark::State& state) {
    const Script script = MakeScript(1000, static_cast<int>(state.range(0)));
    PWScriptNoteMgr& notes = *script.document->GetScriptText()->GetScriptNoteMgr();
    auto& dialogs = dynamic_cast<PWScriptNoteDialogsMgr&>(*notes.GetDialogsMgr());
    const int first = script.notes.front()->GetId();
    const auto current = [&] { return dialogs.GetCurrentController(); };
    for (auto _ : state) {
        dialogs.ShowNoteDialog(script.notes.front());
        if (!WaitFor([&] { return current() && current()->IsShown(); })) {
            state.SkipWithError("the card did not open");
            break;
        }
        current()->ShowNext();
        if (!WaitFor([&] { return current() && current()->IsShown() && dialogs.GetCurrentNoteId() != first; })) {
            state.SkipWithError("the card did not step");
            break;
        }
        Settle();
        state.PauseTiming();
        current()->Close(true, false);
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(NoteCardAndNext)->ArgName("notes")->Arg(5)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunInMainWindow(argc, argv, gApp);
}
