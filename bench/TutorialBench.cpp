// Starting a tutorial against what it is made of: File > New, the window split and the Beat Board put beside the
// script. The tutorial also shows its card, which may cost a tenth more at most. Each round closes what it opened.

#include "app/PXPenwickApp.h"
#include "dialogs/app/PXTraining.h"
#include "online/PWDefaultTemplate.h"
#include "online/PWFirstRun.h"
#include "platform/dialogs/PWHeadlessDialogFactory.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/PXPlatformServices.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

PXPenwickApp* gApp = nullptr;

void Settle() {
    QApplication::processEvents();
}

/// Closes the tabs that a round opened, without asking about their changes.
void CloseNewTabs(int keep) {
    PXDocumentTabs& tabs = gApp->GetMainFrame().GetTabs();
    while (tabs.count() > keep)
        tabs.DiscardFrame(*tabs.GetActiveFrame());
    PXTutorialPopover::SetCurrent(nullptr);
    Settle();
}

void NewScriptBesideTheBeatBoard(benchmark::State& state) {
    const int keep = gApp->GetMainFrame().GetTabs().count();
    for (auto _ : state) {
        PXCommandRouter& router = PXCommandRouter::Get();
        router.Execute(CommandId::New);
        router.Execute(CommandId::PageView);
        router.Execute(CommandId::SplitVertically);
        router.Execute(CommandId::BeatBoardView);
        Settle();
        state.PauseTiming();
        CloseNewTabs(keep);
        state.ResumeTiming();
    }
}
BENCHMARK(NewScriptBesideTheBeatBoard)->Unit(benchmark::kMillisecond)->Iterations(30);

void StartTheStageTutorial(benchmark::State& state) {
    const int keep = gApp->GetMainFrame().GetTabs().count();
    for (auto _ : state) {
        PXTraining(3).StartTutorial();
        Settle();
        state.PauseTiming();
        CloseNewTabs(keep);
        state.ResumeTiming();
    }
}
BENCHMARK(StartTheStageTutorial)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const PXPlatformServices services;
    // The tutorial picks the stage play's template for File > New; the writer's own choice comes back at the end.
    const std::string chosenTemplate = PWPreference().Get(PWDefaultTemplate::kKey, std::string());
    PWPreference().Save(PWFirstRun::kKey, false);
    PXPenwickApp penwick;
    gApp = &penwick;
    penwick.StartSession({});
    const PWScopedInstance<PWDialogFactory> quiet(std::make_unique<PWHeadlessDialogFactory>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PWPreference().Save(PWDefaultTemplate::kKey, chosenTemplate);
    gApp = nullptr;
    return 0;
}
