#include "platform/qt/PXEventLoop.h"
#include "speech/PWTextToSpeechEngine.h"
#include "speech/qt/PXAudioSinkSpeechOutput.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/speech/support/SpeechTest.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// Heard, rather than silence.
std::shared_ptr<const PWSpeechClip> MakeClip(int milliseconds) {
    return MakeSpeechClip(milliseconds, 1000);
}

/// A private sound server with a sink that plays into nothing. It must be up before anything in the process asks Qt
/// for a sound output, so these tests come first and the server stays for the rest of the program.
class HeardOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty())
            return;
        sRuntime = new QTemporaryDir;
        QFile::setPermissions(sRuntime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", sRuntime->path().toLocal8Bit());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", sRuntime->path());
        sServer = new QProcess;
        sServer->setProcessEnvironment(environment);
        sServer->start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                      "--load=module-null-sink sink_name=tests", "--load=module-native-protocol-unix"});
        sServer->waitForStarted(5000);
        for (int tries = 0; tries < 100 && sServer->state() == QProcess::Running; ++tries) {
            QProcess info;
            info.start("pactl", {"info"});
            if (info.waitForFinished(2000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0)
                return;
            QThread::msleep(100);
        }
    }
    static void TearDownTestSuite() {
        if (sServer) {
            sServer->terminate();
            if (!sServer->waitForFinished(5000))
                sServer->kill();
        }
        delete sServer;
        sServer = nullptr;
        delete sRuntime;
        sRuntime = nullptr;
    }
    void SetUp() override {
        if (!PXAudioSinkSpeechOutput::HasOutputDevice())
            GTEST_SKIP() << "no sound server could be started";
    }

    /// Runs the UI thread's event loop for that long and counts how often it went to sleep.
    static int CountWakeUps(int milliseconds) {
        int turns = 0;
        const QObject listener;
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &listener,
                         [&] { ++turns; });
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, static_cast<int>(deadline.remainingTime()));
        return turns;
    }

    static inline QTemporaryDir* sRuntime = nullptr;
    static inline QProcess* sServer = nullptr;
};

TEST_F(HeardOutput, AClipIsHeardWithoutWakingTheUIThreadAndPausesAndStops) {
    PXAudioSinkSpeechOutput output;
    EXPECT_EQ(output.GetSilenceReason(), "");
    auto clip = MakeClip(3000);
    const std::weak_ptr<const PWSpeechClip> alive = clip;
    output.Start(std::move(clip), false);
    ASSERT_TRUE(output.IsAudible());
    // The sound server is fed from the output's own thread: the UI thread sleeps while the clip plays.
    EXPECT_LT(CountWakeUps(1000), 10);
    const std::int64_t played = output.GetPlayedFrames();
    EXPECT_GT(played, 0);
    EXPECT_LT(played, 22050 * 3);

    output.Suspend();
    const std::int64_t held = output.GetPlayedFrames();
    CountWakeUps(1000);
    EXPECT_EQ(output.GetPlayedFrames(), held);
    output.Resume();
    const QDeadlineTimer patience(5000);
    while (output.GetPlayedFrames() == held && !patience.hasExpired())
        CountWakeUps(50);
    EXPECT_GT(output.GetPlayedFrames(), held);

    output.Stop();
    EXPECT_FALSE(output.IsAudible());
    EXPECT_EQ(output.GetPlayedFrames(), 0);
    EXPECT_TRUE(alive.expired()) << "a stopped clip's samples are still held";
}

TEST_F(HeardOutput, AClipPlaysToItsEndAndOneStartedSuspendedHoldsAtItsStart) {
    PXAudioSinkSpeechOutput output;
    output.Start(MakeClip(200), true);
    ASSERT_TRUE(output.IsAudible());
    CountWakeUps(400);
    EXPECT_EQ(output.GetPlayedFrames(), 0);
    output.Resume();
    const QDeadlineTimer patience(10000);
    while (output.GetPlayedFrames() < 22050 / 5 && !patience.hasExpired())
        CountWakeUps(50);
    EXPECT_EQ(output.GetPlayedFrames(), 22050 / 5);
    // A new clip replaces it at once.
    output.Start(MakeClip(1000), false);
    EXPECT_LT(output.GetPlayedFrames(), 22050 / 5);
}

TEST_F(HeardOutput, AClipWhoseFormatTheOutputRefusesPlaysSilentlyAndTheWriterIsToldWhyOnce) {
    PXAudioSinkSpeechOutput output;
    std::vector<std::string> told;
    output.SetRefusedHandler([&](const std::string& reason) { told.push_back(reason); });
    const auto refusedClip = [] {
        auto clip = std::make_shared<PWSpeechClip>(*MakeClip(100));
        clip->sampleRate = 10'000'000;
        return clip;
    };
    output.Start(refusedClip(), false);
    EXPECT_FALSE(output.IsAudible());
    EXPECT_TRUE(told.empty()) << "told inside the call to the output";
    CountWakeUps(100);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_NE(told[0].find("10000000 samples a second"), std::string::npos) << told[0];

    // The rest of the read is not told again, until a clip has been heard.
    output.Start(refusedClip(), false);
    CountWakeUps(100);
    EXPECT_EQ(told.size(), 1U);
    output.Start(MakeClip(100), false);
    EXPECT_TRUE(output.IsAudible());
    output.Start(refusedClip(), false);
    CountWakeUps(100);
    EXPECT_EQ(told.size(), 2U);
}

TEST_F(HeardOutput, AnOutputDestroyedWhilePlayingLetsGoOfItsClip) {
    auto clip = MakeClip(2000);
    const std::weak_ptr<const PWSpeechClip> alive = clip;
    {
        PXAudioSinkSpeechOutput output;
        output.Start(std::move(clip), false);
        ASSERT_TRUE(output.IsAudible());
        CountWakeUps(200);
    }
    EXPECT_TRUE(alive.expired());
}

/// Notes the moments, from its making, at which the output told that its clip had been heard.
struct HeardLog {
    explicit HeardLog(PXAudioSinkSpeechOutput& output) {
        clock.start();
        output.SetHeardHandler([this] { told.push_back(clock.elapsed()); });
    }
    QElapsedTimer clock;
    std::vector<qint64> told;
};

/// How late the end of a clip may be told: the test server's sink takes the first part of a new stream at once and
/// may then wait up to two seconds before it takes the rest.
constexpr qint64 kLateness = 2500;

// The clip is let play for its whole length by the clock, however soon the server says it has played it, and the
// end is told once, from the sound thread.
TEST_F(HeardOutput, AClipsEndIsToldOnceAndNotBeforeItsLengthHasBeenHeard) {
    for (const int length : {200, 5000}) {
        PXAudioSinkSpeechOutput output;
        HeardLog log(output);
        output.Start(MakeClip(length), false);
        ASSERT_TRUE(output.IsAudible());
        EXPECT_TRUE(log.told.empty()) << "told inside Start()";
        const QDeadlineTimer patience(length + 5000);
        while (log.told.empty() && !patience.hasExpired())
            CountWakeUps(20);
        CountWakeUps(300);
        ASSERT_EQ(log.told.size(), 1U) << length << " ms";
        EXPECT_GE(log.told[0], length);
        EXPECT_LE(log.told[0], length + kLateness);
        EXPECT_EQ(output.GetPlayedFrames(), 22050 * length / 1000);
    }
}

TEST_F(HeardOutput, APauseAddsToTheTimeTheEndTakesAndAStoppedOrReplacedClipIsNeverToldOf) {
    PXAudioSinkSpeechOutput output;
    HeardLog log(output);
    output.Start(MakeClip(600), false);
    CountWakeUps(200);
    output.Suspend();
    CountWakeUps(1000);
    EXPECT_TRUE(log.told.empty());
    output.Resume();
    const QDeadlineTimer patience(5000);
    while (log.told.empty() && !patience.hasExpired())
        CountWakeUps(20);
    ASSERT_EQ(log.told.size(), 1U);
    EXPECT_GE(log.told[0], 1600);
    EXPECT_LE(log.told[0], 1600 + kLateness);

    log.told.clear();
    output.Start(MakeClip(200), false);
    CountWakeUps(100);
    output.Stop();
    output.Start(MakeClip(300), false);
    CountWakeUps(100);
    output.Start(MakeClip(100), true);
    CountWakeUps(800);
    EXPECT_TRUE(log.told.empty()) << "a dropped clip's end came";
}

// The clips of a read follow each other on one stream: only the first waits for the server to begin, and none ends
// before it has sounded for its length.
TEST_F(HeardOutput, ClipsPlayedOneAfterAnotherEachTakeTheirLengthAfterTheFirst) {
    PXAudioSinkSpeechOutput output;
    QElapsedTimer clock;
    std::vector<qint64> starts;
    std::vector<qint64> ends;
    constexpr int kClips = 6;
    constexpr int kLength = 300;
    const auto startNext = [&] {
        starts.push_back(clock.elapsed());
        output.Start(MakeClip(kLength), false);
    };
    output.SetHeardHandler([&] {
        ends.push_back(clock.elapsed());
        output.Stop();
        if (starts.size() < kClips)
            startNext();
    });
    clock.start();
    startNext();
    const QDeadlineTimer patience(kClips * kLength + 10000);
    while (ends.size() < kClips && !patience.hasExpired())
        CountWakeUps(20);
    ASSERT_EQ(ends.size(), std::size_t(kClips));
    for (std::size_t clip = 0; clip < ends.size(); ++clip) {
        EXPECT_GE(ends[clip] - starts[clip], kLength) << "clip " << clip;
        if (clip > 0) {
            EXPECT_LE(ends[clip] - starts[clip], kLength + 400) << "clip " << clip << " waited for the server";
        }
    }
}

/// Goes on to the next text at each end, as a table read does, and notes when each speech ended.
class ReadAloud : public SpeechListener {
public:
    ReadAloud(PWTextToSpeechEngine& engine, std::vector<std::string> texts)
        : SpeechListener(u""), mEngine(engine), mTexts(std::move(texts)) {
        mClock.start();
    }
    [[nodiscard]] bool FollowsWords() const override { return false; }
    bool FinishedSpeaking() override {
        SpeechListener::FinishedSpeaking();
        ends.push_back(mClock.elapsed());
        if (mNext == mTexts.size())
            return false;
        mEngine.SpeakText(mTexts[mNext++], {}, self.lock());
        return true;
    }

    std::weak_ptr<ReadAloud> self;
    std::vector<qint64> ends;

private:
    PWTextToSpeechEngine& mEngine;
    std::vector<std::string> mTexts;
    std::size_t mNext = 0;
    QElapsedTimer mClock;
};

/// Notes the length of every clip that it plays.
class TimedOutput : public PXAudioSinkSpeechOutput {
public:
    void Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) override {
        lengths->push_back(clip->GetFrameCount() * 1000 / clip->sampleRate);
        PXAudioSinkSpeechOutput::Start(std::move(clip), suspended);
    }
    std::shared_ptr<std::vector<qint64>> lengths = std::make_shared<std::vector<qint64>>();
};

// A read heard through the server goes from one speech to the next once its sound is over, and the UI thread wakes
// twice a speech: its clip coming from the synthesiser, and its end. It used to wake every few tens of milliseconds
// while the server held the end of a clip back.
TEST_F(HeardOutput, ASpeechEndsAfterItsSoundAndWakesTheProgramOnlyForItsClipAndItsEnd) {
    const PXEventLoop loop;
    const ScopedEnvironment language("LC_ALL", "en_US.UTF-8");
    auto output = std::make_unique<TimedOutput>();
    const auto lengths = output->lengths;
    PWTextToSpeechEngine engine(std::move(output));
    const std::vector<std::string> texts{"Two.", "Three, four and five.", "Six."};
    auto read = std::make_shared<ReadAloud>(engine, texts);
    read->self = read;
    engine.SpeakText("One.", {}, read);
    int turns = 0;
    const QObject listener;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &listener,
                     [&] { ++turns; });
    const QDeadlineTimer patience(30000);
    while (read->ends.size() < texts.size() + 1 && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ASSERT_EQ(read->ends.size(), texts.size() + 1);
    ASSERT_EQ(lengths->size(), texts.size() + 1);
    qint64 heard = 0;
    for (const qint64 length : *lengths)
        heard += length;
    // Each speech may take the synthesiser's time and the server's lateness beyond its sound.
    EXPECT_GE(read->ends.back(), heard);
    EXPECT_LE(read->ends.back(), heard + kLateness * static_cast<qint64>(lengths->size()));
    // The waits of processEvents() that time out add one a tenth of a second.
    EXPECT_LE(turns, 3 * static_cast<int>(lengths->size()) + static_cast<int>(read->ends.back() / 100) + 2);
}

TEST(AudioSinkOutput, WithoutADeviceAClipPlaysSilentlyByTheClock) {
    if (PXAudioSinkSpeechOutput::HasOutputDevice())
        GTEST_SKIP() << "this machine has a sound output";
    DrivenScheduler scheduler;
    PXAudioSinkSpeechOutput output;
    EXPECT_EQ(output.GetPlayedFrames(), 0);
    output.Start(MakeClip(1000), false);
    EXPECT_FALSE(output.IsAudible());
    scheduler.Advance(500);
    EXPECT_EQ(output.GetPlayedFrames(), 22050 / 2);
    output.Suspend();
    scheduler.Advance(5000);
    EXPECT_EQ(output.GetPlayedFrames(), 22050 / 2);
    output.Resume();
    scheduler.Advance(5000);
    EXPECT_EQ(output.GetPlayedFrames(), 22050);
    output.Stop();
    EXPECT_EQ(output.GetPlayedFrames(), 0);
}

TEST(AudioSinkOutput, WithoutADeviceItSaysThatThereIsNothingToHearItOn) {
    if (PXAudioSinkSpeechOutput::HasOutputDevice())
        GTEST_SKIP() << "this machine has a sound output";
    EXPECT_THAT(PXAudioSinkSpeechOutput().GetSilenceReason(), testing::HasSubstr("no speakers or headphones"));
}

TEST(AudioSinkOutput, WithoutADeviceTheEndIsToldByTheClock) {
    if (PXAudioSinkSpeechOutput::HasOutputDevice())
        GTEST_SKIP() << "this machine has a sound output";
    DrivenScheduler scheduler;
    PXAudioSinkSpeechOutput output;
    int told = 0;
    output.SetHeardHandler([&] { ++told; });
    output.Start(MakeClip(1000), false);
    scheduler.Advance(400);
    output.Suspend();
    scheduler.Advance(5000);
    output.Resume();
    scheduler.Advance(599);
    EXPECT_EQ(told, 0);
    scheduler.Advance(1);
    EXPECT_EQ(told, 1);
}

TEST(AudioSinkOutput, AnEmptyClipIsOverAtOnce) {
    DrivenScheduler scheduler;
    PXAudioSinkSpeechOutput output;
    int told = 0;
    output.SetHeardHandler([&] { ++told; });
    output.Start(std::make_shared<PWSpeechClip>(), false);
    EXPECT_FALSE(output.IsAudible());
    EXPECT_EQ(output.GetPlayedFrames(), 0);
    EXPECT_EQ(told, 0) << "told inside Start()";
    scheduler.Advance(0);
    EXPECT_EQ(told, 1);
}

} // namespace
