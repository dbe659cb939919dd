// Every report of a script that scripts/make-script writes, of 100 and of 1,000 pages (two scenes to a page, 150
// characters), to which the bench adds a note to every two pages, a tag to every page in 12 categories and dual
// dialogue on every page. Each runs in the program's own window, from OK to the first painting of the report's tab.
// Beside them, our PDF of the same script:
// - each report at most that PDF, the script report into a script at most twice;
// - each at most 12 times the same report of 100 pages;
// - no step of a report over 100 ms at 1,000 pages ("longestStep", processor time), so the bar moves and Cancel
//   answers.
// Read the processor time ("CPU"), with --benchmark_repetitions=3 for medians: the machine is shared.

#include "MainWindowMain.h"
#include "core/commands/CommandId.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/PWObserver.h"
#include "document/PWEngineDocument.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFileSpec.h"
#include "printing/pdf/PWPDFExportObject.h"
#include "reports/PWReportFactory.h"
#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/elements/PWElement.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/pages/PWMultiPageText.h"
#include "views/documents/PXDocument.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <ctime>
#include <map>

namespace {

constexpr int kScenesPerPage = 2;
constexpr int kCharacters = 150;
constexpr int kPagesPerNote = 2;
constexpr int kCategories = 12;

PXPenwickApp* gApp = nullptr;
QTemporaryDir* gScripts = nullptr;

double ProcessorMilliseconds() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

/// The paragraph starts of a text, and the type of each.
struct Paragraph {
    int start;
    ElementType type;
};

std::vector<Paragraph> ParagraphsOf(const PWSPText& text) {
    std::vector<Paragraph> paragraphs;
    const std::u16string all = text.GetWideText(PWDocumentRangeSpec());
    for (int start = 0; start < static_cast<int>(all.size());) {
        const PWElement* element = text.FindElement(start);
        paragraphs.push_back({start, element ? element->GetElementType() : ElementType::Invalid});
        const std::size_t end = all.find(u'\r', static_cast<std::size_t>(start));
        if (end == std::u16string::npos)
            break;
        start = static_cast<int>(end) + 1;
    }
    return paragraphs;
}

/// make-script writes speeches alone: the first cue of every other scene is folded with the speech after it.
void AddDualDialogue(PWSPDocument& document) {
    PWSPText& text = *document.GetScriptText();
    const std::vector<Paragraph> paragraphs = ParagraphsOf(text);
    const PWScript& script = *document.GetScript();
    std::vector<int> cues;
    for (int scene = 0; scene < script.GetSceneCount(); scene += kScenesPerPage) {
        const PWRange range = script.GetSceneRange(scene);
        const auto cue = std::ranges::find_if(paragraphs, [&](const Paragraph& paragraph) {
            return paragraph.start >= range.start && paragraph.type == ElementType::Character;
        });
        if (cue != paragraphs.end() && cue->start < range.end)
            cues.push_back(cue->start);
    }
    // From the end, so that the offsets before each fold stay where they were.
    int folded = 0;
    for (auto cue = cues.rbegin(); cue != cues.rend(); ++cue)
        folded += text.InsertDualDialogue(PWRangeSpec(*cue), true, false) >= 0;
    if (folded < static_cast<int>(cues.size()) * 9 / 10)
        qFatal("Only %d of %d speeches were folded into dual dialogue.", folded, static_cast<int>(cues.size()));
}

/// A tag to every page, each its own, in 12 categories; then a note to every two pages, each on an action's start.
void AddTagsAndNotes(PWSPDocument& document, int pages) {
    PWSPText& text = *document.GetScriptText();
    std::vector<int> actions;
    for (const Paragraph& paragraph : ParagraphsOf(text)) {
        if (paragraph.type == ElementType::Action)
            actions.push_back(paragraph.start);
    }
    PWTagManager& tags = document.GetScript()->AccessTagManager();
    std::vector<PWUUID> categories;
    for (int category = 0; category < kCategories; ++category)
        categories.push_back(tags.CreateCategory(fmt::format("Category {}", category + 1), PWFontDesc()));
    for (int tag = 0; tag < pages; ++tag) {
        const PWUUID definition = tags.CreateDefinition(fmt::format("Tag {}", tag + 1), categories[tag % kCategories]);
        const int start = actions[static_cast<std::size_t>(tag) * actions.size() / static_cast<std::size_t>(pages)];
        tags.TagRange(definition, PWRange(start, start + 3), false);
    }
    PWScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    const int count = pages / kPagesPerNote;
    for (int note = count - 1; note >= 0; --note) {
        const int start = actions[static_cast<std::size_t>(note) * actions.size() / static_cast<std::size_t>(count)];
        const auto made = notes.CreateNote(PWScriptNoteMgr::NextNoteId());
        made->SetName(fmt::format("Note {}", note + 1));
        made->GetText()->SetText(fmt::format("Note {} on the tide tables.", note + 1), PWDocumentRangeSpec());
        notes.AddNoteAt(made, PWRange(start, start + 5));
    }
}

struct OpenScript {
    std::string path;
    PWSPDocument* document = nullptr;
    PXDocumentFrame* frame = nullptr;
};

/// make-script's script of so many pages, open in a tab, made once.
OpenScript& ScriptOf(std::int64_t pages) {
    static std::map<std::int64_t, OpenScript> scripts;
    OpenScript& script = scripts[pages];
    if (script.document)
        return script;
    script.path = gScripts->filePath(QString("Bench %1.pwx").arg(pages)).toStdString();
    QProcess make;
    make.start("python3", {PENWICK_MAKE_SCRIPT, QString::number(pages), QString::fromStdString(script.path), "--scenes",
                           QString::number(pages * kScenesPerPage), "--cast", QString::number(kCharacters)});
    if (!make.waitForFinished(120'000) || make.exitCode() != 0)
        qFatal("make-script failed: %s", make.readAllStandardError().constData());
    gApp->OpenDocument(PWFileSpec(script.path));
    script.frame = PXDocumentTabs::Get().GetActiveFrame();
    script.document = dynamic_cast<PWSPDocument*>(&script.frame->GetPlatformDocument().GetEngineDocument());
    if (!script.document)
        qFatal("%s did not open as a script.", script.path.c_str());
    {
        const PWNotificationCenter::ScopedIgnore noLayout(false, {notifications::kCheckMaxScroll});
        const PWTextUpdateBlocker holdStill(*script.document->GetScriptText());
        AddDualDialogue(*script.document);
        AddTagsAndNotes(*script.document, static_cast<int>(pages));
    }
    script.document->GetScript()->RebuildAllSceneCastLists();
    benchmark::DoNotOptimize(script.document->GetText()->CountPages());
    script.document->SetModified(false);
    QApplication::processEvents();
    return script;
}

/// The longest time between two steps of a report, and from the start of the run to its first step.
class StepTimer final : public PWObserver {
public:
    StepTimer() {
        pw::Notifications().AddObserver(this, notifications::kDocumentIsBeingOpened);
        pw::Notifications().AddObserver(this, notifications::kIncrementProgress);
    }
    ~StepTimer() override { pw::Notifications().RemoveObserver(this); }
    StepTimer(const StepTimer&) = delete;
    StepTimer& operator=(const StepTimer&) = delete;

    void Notify(const PWNotification& notification) override {
        const double now = ProcessorMilliseconds();
        if (notification.GetMessageName() == notifications::kIncrementProgress && mLast)
            mLongest = std::max(mLongest, now - *mLast);
        mLast = now;
    }

    [[nodiscard]] double GetLongest() const { return mLongest; }

private:
    std::optional<double> mLast;
    double mLongest = 0;
};

/// Paints of the viewports inside a frame, which show its text.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* frame) : mFrame(frame) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    void Watch(QWidget* frame) { mFrame = frame; }
    [[nodiscard]] bool HasPainted() const { return mPainted; }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && mFrame && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            mPainted |= mFrame->isAncestorOf(widget) && qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
        }
        return false;
    }

private:
    QWidget* mFrame;
    bool mPainted = false;
};

/// From OK to the report's first screen painted in its tab; the tab is closed after each run.
template <class Prefs>
void RunReport(benchmark::State& state, CommandId id, const std::function<void(Prefs&)>& choose) {
    OpenScript& script = ScriptOf(state.range());
    Prefs prefs;
    choose(prefs);
    double longest = 0;
    int length = 0;
    for (auto _ : state) {
        PXDocumentTabs::Get().ActivateFrame(*script.frame);
        StepTimer steps;
        PaintWatch paints(nullptr);
        const PWReportOutput output =
            PWReportFactory::Get().CreateReport(*script.document, static_cast<int>(id), prefs);
        PXDocumentFrame* shown = PXDocumentTabs::Get().GetActiveFrame();
        if (!output.document || shown == script.frame)
            qFatal("The report did not open in a tab of its own.");
        paints.Watch(shown);
        QElapsedTimer patience;
        patience.start();
        while (!paints.HasPainted() && patience.elapsed() < 10'000)
            QApplication::processEvents();
        if (!paints.HasPainted())
            qFatal("The report's tab was never painted.");
        state.PauseTiming();
        longest = std::max(longest, steps.GetLongest());
        length = output.document->GetText()->GetLength();
        PXDocumentTabs::Get().DiscardFrame(*shown);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longestStep"] = longest;
    state.counters["characters"] = length;
}

template <class Prefs>
void Report(benchmark::State& state, CommandId id) {
    RunReport<Prefs>(state, id, [](Prefs&) {});
}

void SceneReport(benchmark::State& state) {
    Report<PWSceneReportPrefs>(state, CommandId::SceneReport);
}

void LocationReport(benchmark::State& state) {
    Report<PWLocationReportPrefs>(state, CommandId::LocationReport);
}

void CastReport(benchmark::State& state) {
    Report<PWCastReportPrefs>(state, CommandId::CastReport);
}

void ScriptReport(benchmark::State& state) {
    Report<PWScriptReportPrefs>(state, CommandId::ScriptReport);
}

void NoteReport(benchmark::State& state) {
    Report<PWScriptNoteReportPrefs>(state, CommandId::ScriptNoteReport);
}

void TagsByScene(benchmark::State& state) {
    Report<PWTagsReportPrefs>(state, CommandId::TagsReport);
}

void TagsByTag(benchmark::State& state) {
    RunReport<PWTagsReportPrefs>(state, CommandId::TagsReport, [](auto& prefs) {
        prefs.SetReportKind(PWTagsReportPrefs::ByTag);
        prefs.SetSceneHeadings(1);
    });
}

void CharacterReport(benchmark::State& state) {
    RunReport<PWCharacterReportPrefs>(state, CommandId::CharacterReport,
                                      [](auto& prefs) { prefs.SetCharacterName("MARA"); });
}

void StatisticsWithProfanity(benchmark::State& state) {
    RunReport<PWStatisticsReportPrefs>(state, CommandId::StatisticsReport,
                                       [](auto& prefs) { prefs.SetProfanityStatistics(true); });
}

void ScriptReportAsText(benchmark::State& state) {
    RunReport<PWScriptReportPrefs>(state, CommandId::ScriptReport,
                                   [](auto& prefs) { prefs.SetOutputKind(PWScriptReportPrefs::TextDocument); });
}

void ScriptPDF(benchmark::State& state) {
    const OpenScript& script = ScriptOf(state.range());
    const PWFileSpec file(gScripts->filePath("script.pdf").toStdString());
    for (auto _ : state)
        PWSPToPDFExportObject(false, false).Save(*script.document, file, true);
}

/// scripts/bench asks for the repetitions and reads the medians.
void Lengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(ScriptPDF)->Apply(Lengths);
BENCHMARK(SceneReport)->Apply(Lengths);
BENCHMARK(LocationReport)->Apply(Lengths);
BENCHMARK(CharacterReport)->Apply(Lengths);
BENCHMARK(CastReport)->Apply(Lengths);
BENCHMARK(ScriptReport)->Apply(Lengths);
BENCHMARK(ScriptReportAsText)->Apply(Lengths);
BENCHMARK(NoteReport)->Apply(Lengths);
BENCHMARK(StatisticsWithProfanity)->Apply(Lengths);
BENCHMARK(TagsByScene)->Apply(Lengths);
BENCHMARK(TagsByTag)->Apply(Lengths);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir scripts;
    gScripts = &scripts;
    return bench::RunInMainWindow(argc, argv, gApp);
}
