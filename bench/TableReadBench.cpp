#include "RepeatedScript.h"
#include "ResidentMemory.h"
#include "SoundServer.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWObserver.h"
#include "core/ranges/RangeSpecs.h"
#include "document/PWSPDocument.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/graphics/PWPaintSurface.h"
#include "platform/qt/PXEventLoop.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "script/PWScript.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/text/PWSPText.h"
#include "speech/PWSilentSpeechOutput.h"
#include "speech/PWSpeechNotifications.h"
#include "speech/PWTextToSpeechEngine.h"
#include "speech/PWTextToSpeechPlayer.h"
#include "speech/qt/PXAudioSinkSpeechOutput.h"
#include "text/styled/PWTextBuilder.h"
#include "xml/document/PWXMLDocumentFactory.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <string>

// Play at the top of 100 and 1,000 pages: building the queue takes at most half of opening the script, and at most
// 11 times as long for ten times the pages. And how soon the first clip's sound reaches the output, within twice the
// time that the espeak-ng program takes to say the same text. And how often a read wakes the program.

namespace {

std::shared_ptr<PWSPDocument> MakeScript(std::int64_t pages) {
    auto document = bench::MakeRepeatedScript(pages, bench::kHarbourScene);
    PWScript& script = *document->GetScript();
    PWSPText& text = *script.GetText();
    script.GetActorList() = {PWActor("Her", {"en-us+f3", PWVoiceSpec::Speed::Fast, PWVoiceSpec::Pitch::High,
                                             PWVoiceSpec::Gender::Female, PWVoiceSpec::Age::Adult}),
                             PWActor("Teller")};
    PWCharacter anna("ANNA");
    anna.SetActor("Her");
    script.GetCharacterList() = {anna, PWCharacter("BEN")};
    PWCharacter narrator("Narrator");
    narrator.SetActor("Teller");
    script.GetVoicePrefs().SetNarratorCharacter(narrator);
    benchmark::DoNotOptimize(text.CountPages());
    return document;
}

/// The script's window, without a screen.
class BenchDisplay final : public PWTextDisplay {
public:
    explicit BenchDisplay(PWSPText& text)
        : mText(text), mSurface(std::make_shared<PWPaintSurfaceImp>(reinterpret_cast<PWWindowHandle>(this),
                                                                    BenchDisplay::GetViewBounds(), PWPoint(), 1)) {
        ObserveTextNotifications();
        Activate();
    }
    ~BenchDisplay() override { DetachFromText(); }
    PWStyledText* GetStyledText() const override { return &mText; }
    PWRect GetViewBounds() const override { return PWRect::FromSize(0, 0, 700, 400); }
    PWPaintSurface CreatePaintSurface() override { return mSurface; }
    void UpdateScrollBars() override {}
    void Invalidate() override {}
    bool IsFocused() const override { return true; }

private:
    PWSPText& mText;
    PWPaintSurface mSurface;
};

class BenchDisplays final : public PWDisplayMgr {
public:
    PWDisplayPane* GetActiveDisplayPane() const override { return display; }
    PWDocument* GetActiveDocument() const override { return nullptr; }
    PWSplitView* GetActiveSplitView() const override { return nullptr; }
    PWTextDisplay* GetTextDisplayOf(const PWDocument&) const override { return display; }
    PWSplitView* GetSplitViewOf(const PWDocument&) const override { return nullptr; }

    BenchDisplay* display = nullptr;
};

/// A window on the script, in front, and its player.
struct TableRead {
    explicit TableRead(std::int64_t pages) : document(MakeScript(pages)), display(*document->GetScriptText()) {
        auto displays = std::make_unique<BenchDisplays>();
        displays->display = &display;
        PWDisplayMgr::SetInstance(std::move(displays));
        player = std::make_shared<PWTextToSpeechPlayer>();
    }
    ~TableRead() {
        player.reset();
        PWDisplayMgr::SetInstance(nullptr);
    }

    std::shared_ptr<PWSPDocument> document;
    BenchDisplay display;
    std::shared_ptr<PWTextToSpeechPlayer> player;
};

void BuildQueueFromTheTop(benchmark::State& state) {
    TableRead read(state.range());
    for (auto _ : state) {
        read.player->BuildQueue(PWRangeSpec(0));
        state.counters["clips"] = static_cast<double>(read.player->GetQueue().size());
    }
}
BENCHMARK(BuildQueueFromTheTop)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void OpenScript(benchmark::State& state) {
    const std::string file =
        PWXMLDocumentFactory::GetInstance()->CreateWriterFor(*MakeScript(state.range()))->Serialize();
    for (auto _ : state) {
        const auto document = std::make_shared<PWSPDocument>();
        document->ReadFromXML(*PWXMLDocumentFactory::GetInstance()->ParseFromString(file), "Script");
        benchmark::DoNotOptimize(document->GetPageCount());
    }
}
BENCHMARK(OpenScript)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

/// Tells when the first clip reaches it.
class FirstClip final : public PWSilentSpeechOutput {
public:
    void Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) override {
        *started = true;
        PWSilentSpeechOutput::Start(std::move(clip), suspended);
    }
    std::shared_ptr<bool> started = std::make_shared<bool>(false);
};

/// From Play to the first sound at the output, through the synthesiser; and what the engine and its reading add to
/// the memory of the program with the script open.
void FirstSound(benchmark::State& state) {
    TableRead read(state.range());
    const double before = bench::GetResidentMebibytes();
    auto output = std::make_unique<FirstClip>();
    const std::shared_ptr<bool> started = output->started;
    PWTextToSpeechEngine engine(std::move(output));
    for (auto _ : state) {
        *started = false;
        read.player->Play(PWRangeSpec(0));
        while (!*started)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // Stopping keeps the queue whole, building what Play left for later: that is not part of the first sound.
        state.PauseTiming();
        read.player->Stop();
        state.ResumeTiming();
    }
    state.counters["engineMiB"] = bench::GetResidentMebibytes() - before;
}
BENCHMARK(FirstSound)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Counts the paragraphs heard.
class ParagraphCounter final : public PWObserver {
public:
    ParagraphCounter() { pw::Notifications().AddObserver(this, speech::kFinishedSpeaking); }
    ~ParagraphCounter() override { pw::Notifications().RemoveObserver(this); }
    void Notify(const PWNotification&) override { count += counting ? 1 : 0; }

    int count = 0;
    bool counting = false;
};

/// A read going on, once Play's queue is whole, or none (the second argument 0): how often the event loop turns to
/// wait, the paragraphs heard and the processor time of the whole process (the synthesiser's thread included), each a
/// second. The window's caret blinks throughout, as it does in the program. The third argument 1 plays the read
/// through the bench's sound server rather than silently by the clock.
void IdleWhileReading(benchmark::State& state) {
    using namespace std::chrono_literals;
    constexpr auto kSettling = 2s;
    constexpr auto kMeasured = 10s;
    TableRead read(state.range(0));
    const bool reading = state.range(1) != 0;
    const bool heard = state.range(2) != 0;
    state.SetLabel(std::string(reading ? "reading" : "not reading") + (heard ? ", heard" : ""));
    if (heard && !PXAudioSinkSpeechOutput::HasOutputDevice()) {
        state.SkipWithError("no sound server");
        return;
    }
    PWTextToSpeechEngine engine(heard ? std::make_unique<PXAudioSinkSpeechOutput>() : nullptr);
    for (auto _ : state) {
        if (reading)
            read.player->Play(PWRangeSpec(0));
        QEventLoop loop;
        bool measuring = false;
        int turns = 0;
        ParagraphCounter paragraphs;
        std::clock_t processorStart = 0;
        double processor = 0;
        const QObject listener;
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &listener,
                         [&] { turns += measuring ? 1 : 0; });
        QTimer::singleShot(kSettling, Qt::PreciseTimer, &loop, [&] {
            measuring = true;
            paragraphs.counting = true;
            processorStart = std::clock();
        });
        QTimer::singleShot(kSettling + kMeasured, Qt::PreciseTimer, &loop, [&] {
            processor = 1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
            measuring = false;
            paragraphs.counting = false;
            loop.quit();
        });
        loop.exec();
        read.player->Stop();
        const double seconds = kMeasured / 1.0s;
        // The measurement's own end wakes the last wait.
        state.counters["turnsPerSecond"] = (turns - 1) / seconds;
        state.counters["paragraphsPerSecond"] = paragraphs.count / seconds;
        state.counters["processorMsPerSecond"] = processor / seconds;
    }
}
BENCHMARK(IdleWhileReading)
    ->Args({10, 0, 0})
    ->Args({10, 1, 0})
    ->Args({10, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

/// What FirstSound is held to: the espeak-ng program saying the first clip's text, as prepared for speech, in the
/// user's language at the narrator's medium speed and pitch, into a pipe that is read and thrown away.
void EspeakProgramOfTheFirstClip(benchmark::State& state) {
    TableRead read(1);
    read.player->BuildQueue(PWRangeSpec(0));
    const QString text = QString::fromStdString(read.player->GetQueue().front()->text);
    for (auto _ : state) {
        QProcess espeak;
        espeak.start("espeak-ng", {"--stdout", "-v", "en-us", "-s", "175", "-p", "50", text});
        if (!espeak.waitForFinished() || espeak.exitCode() != 0)
            state.SkipWithError("espeak-ng did not run");
        benchmark::DoNotOptimize(espeak.readAllStandardOutput().size());
    }
    state.SetLabel(text.toStdString());
}
BENCHMARK(EspeakProgramOfTheFirstClip)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "en_US.UTF-8");
    const QGuiApplication application(argc, argv);
    const PXEventLoop loop;
    const SoundServer sound;
    InstallGraphicsServices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
