#include "core/commands/CommandId.h"
#include "document/PWRTDocument.h"
#include "document/PWSPDocument.h"
#include "formats/import/ScriptImport.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWHeadlessDialogFactory.h"
#include "platform/files/PWFileSpec.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "printing/pdf/PWPDFExportObject.h"
#include "printing/qt/PXPrintToPDFContext.h"
#include "reports/PWReportFactory.h"
#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "text/pages/PWMultiPageText.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

// From OK to the finished report, for scripts of 100 and 1,000 pages; each report at most our own PDF of the same
// script, and at most 12 times its time for a tenth of the pages.

namespace {

constexpr int kScenesPerPage = 2;
constexpr int kRooms = 60;
constexpr int kCharacters = 150;

/// The statistics report lists, for each scene, the others in its room: with a fixed number of rooms that list grows
/// with the script.
std::string MakePlainText(std::int64_t pages, std::int64_t rooms = kRooms) {
    std::string text;
    for (int scene = 0; scene < pages * kScenesPerPage; ++scene) {
        const int first = scene % kCharacters;
        const int second = (scene * 7 + 3) % kCharacters;
        text += fmt::format("{}. ROOM {} - {}\n\nShe crosses the room to the window, and says nothing.\n\n"
                            "CHARACTER {}\nThe boats are not coming back tonight, whatever he told you.\n\n"
                            "CHARACTER {}\nI know. Damn the boats.\n\nCHARACTER {}\n(quietly)\nThen we wait.\n\n",
                            scene % 3 ? "INT" : "EXT", scene % rooms, scene % 2 ? "DAY" : "NIGHT", first, second,
                            first);
    }
    return text;
}

std::shared_ptr<PWSPDocument> MakeScript(std::int64_t pages, std::int64_t rooms = kRooms) {
    auto document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    benchmark::DoNotOptimize(ImportPlainText(MakePlainText(pages, rooms), *document->GetScriptText()));
    document->SetTitle("Bench.pwx");
    document->GetScript()->RebuildAllSceneCastLists();
    document->GetText()->CountPages();
    return document;
}

/// Also says how long the report is, and its time for each character of it.
template <class Prefs>
void RunReport(benchmark::State& state, CommandId id, const std::function<void(Prefs&)>& choose,
               std::int64_t rooms = kRooms) {
    const auto script = MakeScript(state.range(), rooms);
    Prefs prefs;
    choose(prefs);
    int length = 0;
    for (auto _ : state) {
        const PWReportOutput output = PWReportFactory::Get().CreateReport(*script, static_cast<int>(id), prefs);
        benchmark::DoNotOptimize(output.document->GetText()->CountPages());
        length = output.document->GetText()->GetLength();
    }
    state.counters["characters"] = length;
    state.counters["perCharacter"] =
        benchmark::Counter(length, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
                                      [](auto& prefs) { prefs.SetCharacterName("CHARACTER 7"); });
}

void StatisticsWithProfanity(benchmark::State& state) {
    RunReport<PWStatisticsReportPrefs>(state, CommandId::StatisticsReport,
                                       [](auto& prefs) { prefs.SetProfanityStatistics(true); });
}

/// The same with 60 rooms to every 100 pages, so that each room holds about three scenes at any length and the
/// report grows as the script does.
void StatisticsRoomsInProportion(benchmark::State& state) {
    RunReport<PWStatisticsReportPrefs>(
        state, CommandId::StatisticsReport, [](auto& prefs) { prefs.SetProfanityStatistics(true); },
        state.range() * kRooms / 100);
}

void ScriptReportAsText(benchmark::State& state) {
    RunReport<PWScriptReportPrefs>(state, CommandId::ScriptReport,
                                   [](auto& prefs) { prefs.SetOutputKind(PWScriptReportPrefs::TextDocument); });
}

void ScriptPDF(benchmark::State& state) {
    const auto script = MakeScript(state.range());
    const QTemporaryDir folder;
    const PWFileSpec file(folder.filePath("script.pdf").toStdString());
    for (auto _ : state)
        PWSPToPDFExportObject(false, false).Save(*script, file, true);
}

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
BENCHMARK(StatisticsRoomsInProportion)->Apply(Lengths);
BENCHMARK(TagsByScene)->Apply(Lengths);
BENCHMARK(TagsByTag)->Apply(Lengths);

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    InstallGraphicsServices();
    PWPDFFactory::SetInstance(std::make_unique<PXPDFFactory>());
    PWDialogFactory::SetInstance(std::make_unique<PWHeadlessDialogFactory>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
