#include "speech/qt/PXAudioSinkSpeechOutput.h"
#include "tests/core/support/DrivenScheduler.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<const PWSpeechClip> MakeClip(int milliseconds) {
    auto clip = std::make_shared<PWSpeechClip>();
    clip->sampleRate = 22050;
    clip->samples.assign(static_cast<std::size_t>(22050 * milliseconds / 1000), 1000);
    return clip;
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
    auto clip = MakeClip(3000);
    const std::weak_ptr<const PWSpeechClip> alive = clip;
    output.Start(std::move(clip), false);
    ASSERT_TRUE(output.IsAudible());
    // The sound server is fed from the output's own thread: the UI thread sleeps while the clip plays.
    EXPECT_LT(CountWakeUps(1000), 10);
    const std::int64_t played = output.GetPlayedFrames();
    EXPECT_GT(played, 0);
    EXPECT_LT(played, 22050 * 3);

    // The server tells the time heard about once a second, so its last word on the time before the pause may come
    // a little after it.
    output.Suspend();
    CountWakeUps(1200);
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

TEST(AudioSinkOutput, AnEmptyClipIsOverAtOnce) {
    DrivenScheduler scheduler;
    PXAudioSinkSpeechOutput output;
    output.Start(std::make_shared<PWSpeechClip>(), false);
    EXPECT_FALSE(output.IsAudible());
    EXPECT_EQ(output.GetPlayedFrames(), 0);
}

} // namespace
