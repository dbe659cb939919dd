// The program itself reads a scene aloud on a display of its own, into a sound server of its own whose only output
// is a sink that goes nowhere; what reaches that sink is recorded from its monitor, and each paragraph's stretch of it,
// timed by its highlight as the accessibility bus tells it, is heard at the pitch of its speaker's voice. Without any
// sound server, or without its sound module, Play says that nothing can be heard, and reads nothing. With two scripts
// open, Play in one stops the other's read, and each script's menu says which is reading.

#include "core/files/PWProgramPaths.h"
#include "tests/app/support/RealProgramTest.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <vector>

namespace {

constexpr const char* kSink = "tableread";

constexpr int kRecordingRate = 22050;

/// The samples of a recording of 16-bit samples.
std::vector<int> Samples(const std::string& recording) {
    std::vector<int> samples;
    for (std::size_t at = 0; at + 1 < recording.size(); at += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(recording[at]) |
                                                    (static_cast<unsigned char>(recording[at + 1]) << 8)));
    return samples;
}

/// The median pitch of the voiced stretches between two times of a recording, in hertz; 0 without any. Each frame
/// of 40 ms that is loud enough is taken at the lag, between 70 and 400 Hz, where it best matches itself.
double MedianPitch(const std::vector<int>& samples, qint64 fromMs, qint64 toMs) {
    constexpr int kFrame = kRecordingRate / 25;
    constexpr int kShortestLag = kRecordingRate / 400;
    constexpr int kLongestLag = kRecordingRate / 70;
    std::vector<double> pitches;
    const auto first = static_cast<std::size_t>(std::max<qint64>(0, fromMs * kRecordingRate / 1000));
    const auto last = static_cast<std::size_t>(std::max<qint64>(0, toMs * kRecordingRate / 1000));
    for (std::size_t start = first; start + kFrame + kLongestLag < std::min(last, samples.size());
         start += kFrame / 2) {
        double energy = 0;
        for (int i = 0; i < kFrame; ++i)
            energy += double(samples[start + i]) * samples[start + i];
        if (energy / kFrame < 800.0 * 800.0)
            continue;
        double best = 0;
        int bestLag = 0;
        for (int lag = kShortestLag; lag <= kLongestLag; ++lag) {
            double product = 0, shifted = 0;
            for (int i = 0; i < kFrame; ++i) {
                product += double(samples[start + i]) * samples[start + i + lag];
                shifted += double(samples[start + i + lag]) * samples[start + i + lag];
            }
            const double match = product / std::sqrt(energy * shifted + 1);
            if (match > best) {
                best = match;
                bestLag = lag;
            }
        }
        if (best > 0.6)
            pitches.push_back(double(kRecordingRate) / bestLag);
    }
    if (pitches.empty())
        return 0;
    std::ranges::nth_element(pitches, pitches.begin() + pitches.size() / 2);
    return pitches[pitches.size() / 2];
}

/// The loudest sample of a recording of 16-bit samples.
int Loudest(const std::string& recording) {
    int loudest = 0;
    for (std::size_t at = 0; at + 1 < recording.size(); at += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(recording[at]) |
                                                      (static_cast<unsigned char>(recording[at + 1]) << 8));
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return loudest;
}

/// The program on a scene of MARA and OTIS, each with an actor of a voice of their own, and a narrator.
class TableReadProgram : public RealProgramTest {
protected:
    static constexpr const char* kParagraphs[] = {"INT. DOCK - DAY",
                                                  "Gulls wheel over the grey water as the ferry comes in.",
                                                  "MARA",
                                                  "Late again, and the tide is turning.",
                                                  "OTIS",
                                                  "(shrugs)",
                                                  "The tide is always turning."};

    void TearDown() override {
        mWatcher.terminate();
        mWatcher.waitForFinished(kPatience / 4);
        RealProgramTest::TearDown();
    }

    /// Starts writing down each selection that the script's window announces, for that long at most.
    void WatchSelections(int seconds) {
        mWatcher.setProcessEnvironment(environment);
        mWatcher.start(QT_TESTCASE_SOURCEDIR "/app/bus/read-bus", {"selections", QString::number(seconds)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return mWatcher.canReadLine(); }, kPatience)) << "the watch did not start";
        mWatcher.readLine();
        mSince.start();
    }

    /// The selections written down so far in the window whose title begins so, their ends trimmed; an empty one (a
    /// caret) is left out.
    QStringList Selections(const QString& window = "Dock") {
        while (mWatcher.canReadLine()) {
            const QJsonObject line = QJsonDocument::fromJson(mWatcher.readLine()).object();
            const QString text = line["text"].toString().trimmed();
            if (line["window"].toString().startsWith(window) && !text.isEmpty()) {
                mSelections.append(text);
                mSelectedAt.push_back(mSince.elapsed());
            }
        }
        return mSelections;
    }
    /// Waits for the program's script text to reach the accessibility bus.
    bool ShowsTextOnTheBus() {
        const auto hasText = [](const QJsonObject& got) { return !got["texts"].toArray().isEmpty(); };
        return hasText(ReadBusUntil({"selection"}, hasText));
    }

    /// The texts of the program's message, as the bus reads them, once it shows; empty when none shows.
    QString MessageOnTheBus() {
        if (!Focus("^Penwick$"))
            return {};
        QString texts;
        const auto read = [&](const QJsonObject& got) {
            texts.clear();
            for (const QJsonValue node : got["nodes"].toArray())
                texts += node["name"].toString() + "\n";
            return texts.contains("cannot be heard");
        };
        read(ReadBusUntil({"window", "Penwick"}, read, kPatience / 4));
        return texts;
    }

    /// The names of the items of the Table Read menu, opened from the keyboard and closed again.
    QStringList TableReadMenu() {
        EXPECT_TRUE(OpenMenus({"alt+t", "a"}));
        const QJsonObject answer = ReadBusUntil({"menu"}, [](const QJsonObject& got) {
            for (const QJsonValue menu : got["menus"].toArray())
                if (menu["name"].toString() == "Table Read")
                    return true;
            return false;
        });
        EXPECT_TRUE(CloseMenus());
        QStringList items;
        for (const QJsonValue menu : answer["menus"].toArray())
            if (menu["name"].toString() == "Table Read")
                for (const QJsonValue item : menu["items"].toArray())
                    items.append(item["name"].toString());
        return items;
    }
    /// When each of them was heard of, in milliseconds since the watch began.
    [[nodiscard]] const std::vector<qint64>& SelectedAt() const { return mSelectedAt; }
    /// Milliseconds since the watch began.
    [[nodiscard]] qint64 SinceWatchBegan() const { return mSince.elapsed(); }

    void SetUp() override {
        RealProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        environment.insert("LC_ALL", "en_US.UTF-8");
        folder.Write("runtime/.keep", "");
        QFile::setPermissions(QString::fromStdString(folder.Path("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder.Path("runtime")));
    }

    /// Runs a tool to its end and gives its exit code, or -1 if it crashed.
    int ExitCode(const QString& tool, const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(tool, arguments);
        process.waitForFinished(kPatience);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    /// A second script with the cast of the first.
    QString WritePier() {
        WriteScene();
        std::string xml = folder.Read("Dock.pwx");
        xml = std::regex_replace(xml, std::regex("INT. DOCK - DAY"), "EXT. PIER - NIGHT");
        xml = std::regex_replace(xml, std::regex("Gulls wheel over the grey water as the ferry comes in."),
                                 "Fog comes in off the water.");
        return QString::fromStdString(folder.Write("Pier.pwx", xml));
    }

    QString WriteScene() {
        std::string xml = EmptyScript();
        xml = std::regex_replace(xml, std::regex(R"(<Paragraph Type="Scene Heading"/>)"), R"(
    <Paragraph Type="Scene Heading"><Text>INT. DOCK - DAY</Text></Paragraph>
    <Paragraph Type="Action"><Text>Gulls wheel over the grey water as the ferry comes in.</Text></Paragraph>
    <Paragraph Type="Character"><Text>MARA</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Late again, and the tide is turning.</Text></Paragraph>
    <Paragraph Type="Character"><Text>OTIS</Text></Paragraph>
    <Paragraph Type="Parenthetical"><Text>(shrugs)</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>The tide is always turning.</Text></Paragraph>)");
        xml = std::regex_replace(xml, std::regex("<Characters/>"),
                                 "<Characters><Character>MARA</Character><Character>OTIS</Character></Characters>");
        xml = std::regex_replace(xml, std::regex("<Actors>[^]*</Actors>"), R"(<Actors>
    <Actor Name="Her" WinVoice="en-us+f3" Speed="Medium" Pitch="High"/>
    <Actor Name="Him" WinVoice="en-us+m3" Speed="Medium" Pitch="Low"/>
    <Actor Name="Teller" WinVoice="en-us" Speed="Medium" Pitch="Normal"/></Actors>
  <Cast><Narrator Actor="Teller"/><Member Character="MARA" Actor="Her"/><Member Character="OTIS" Actor="Him"/></Cast>)");
        return QString::fromStdString(folder.Write("Dock.pwx", xml));
    }

private:
    QProcess mWatcher;
    QStringList mSelections;
    std::vector<qint64> mSelectedAt;
    QElapsedTimer mSince;
};

class RealProgramTableRead : public TableReadProgram {
protected:
    void SetUp() override {
        TableReadProgram::SetUp();
        if (HasFatalFailure())
            return;
        // The sound server keeps its cookie in a home of its own; the program keeps the usual one.
        QProcessEnvironment sound = environment;
        sound.insert("HOME", QString::fromStdString(folder.Path()));
        mSound.setProcessEnvironment(sound);
        mSound.start("pulseaudio",
                     {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                      QString("--load=module-null-sink sink_name=") + kSink, "--load=module-native-protocol-unix"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return ExitCode("pactl", {"info"}) == 0; }, kPatience)) << "no sound server";
        StartAccessibilityBus();
    }

    void TearDown() override {
        for (QProcess* process : {&program, &mRecorder, &mSound}) {
            process->terminate();
            if (!process->waitForFinished(kPatience / 4))
                process->kill();
        }
        TableReadProgram::TearDown();
    }

    /// Records what reaches the sink for that long.
    std::string Record(int milliseconds) {
        StartRecording();
        QTest::qWait(milliseconds);
        return StopRecording();
    }
    void StartRecording() {
        mRecorder.setProcessEnvironment(environment);
        mRecorder.setStandardOutputFile(QString::fromStdString(folder.Path("recording.raw")));
        // A short latency keeps the sink taking its streams' samples often, however few streams it has, so that
        // what is recorded follows the clock; only the stretch before the sink's first turn is missed.
        mRecorder.start("parec", {QString("--device=") + kSink + ".monitor", "--latency-msec=20", "--raw",
                                  "--format=s16le", QString("--rate=%1").arg(kRecordingRate), "--channels=1"});
        mRecorder.waitForStarted(kPatience);
    }
    std::string StopRecording() {
        mRecorder.terminate();
        mRecorder.waitForFinished(kPatience);
        return folder.Read("recording.raw");
    }

private:
    QProcess mSound;
    QProcess mRecorder;
};

TEST_F(RealProgramTableRead, PlayIsHeardAtTheSinkAndPauseSilencesIt) {
    const QString path = WriteScene();
    Start(program, {path});
    ASSERT_TRUE(Focus("^Dock - Penwick"));

    Press("ctrl+shift+space"); // Play
    EXPECT_GT(Loudest(Record(3000)), 2000) << "nothing was heard";
    Press("ctrl+shift+space"); // Pause, while it plays
    QTest::qWait(300);
    EXPECT_LT(Loudest(Record(1500)), 200) << "the pause was not silent";
    Press("ctrl+shift+space"); // and on
    EXPECT_GT(Loudest(Record(1500)), 2000) << "it did not go on";

    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(RealProgramTableRead, EachSpeechIsHeardInItsActorsVoiceAndTheRestInTheNarrators) {
    if (!NeedAccessibilityBus())
        return;
    Start(program, {WriteScene()});
    ASSERT_TRUE(Focus("^Dock - Penwick"));
    ASSERT_TRUE(ShowsTextOnTheBus()) << "the script's text is not on the bus";

    // Each paragraph is heard from its highlight to the next one's.
    WatchSelections(90);
    StartRecording();
    Press("ctrl+shift+space");
    const std::size_t count = std::size(kParagraphs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::size_t(Selections().size()) >= count; }, kPatience));
    QTest::qWait(3000);
    const qint64 stoppedAt = SinceWatchBegan();
    const std::vector<int> samples = Samples(StopRecording());
    ASSERT_EQ(Selections(), QStringList(std::begin(kParagraphs), std::end(kParagraphs)));
    // The recording ends when it was stopped, but may begin well after it was started, while the sink had yet to
    // take its first samples: it is laid against the clock from its end.
    const qint64 recordingBegan = stoppedAt - qint64(samples.size()) * 1000 / kRecordingRate;
    std::vector<qint64> at = SelectedAt();
    for (qint64& time : at)
        time -= recordingBegan;
    // The middle of each paragraph's time, where its own voice is heard whatever the delays on the way.
    const auto pitchOf = [&](std::size_t paragraph) {
        const qint64 end = paragraph + 1 < at.size() ? at[paragraph + 1] : at[paragraph] + 2000;
        const qint64 margin = (end - at[paragraph]) / 5;
        return MedianPitch(samples, at[paragraph] + margin, end - margin);
    };
    const double action = pitchOf(1), mara = pitchOf(3), otis = pitchOf(6);
    ASSERT_GT(action, 0) << "no voice heard in the action";
    // Her actor is a high female voice, his a low male one; the narrator's lies between.
    EXPECT_GT(mara, action * 1.3) << mara << " Hz against the narrator's " << action;
    EXPECT_LT(otis, action) << otis << " Hz against the narrator's " << action;
    const double parenthetical = pitchOf(5);
    EXPECT_NEAR(parenthetical, action, action * 0.08) << "the parenthetical is the narrator's, not OTIS's";
}

// Two scripts in one window, worked from the keyboard and read through the bus: Play in the second stops the first's
// read, whose menu then offers Play again, and the second reads on to its end while the first is in front.
TEST_F(RealProgramTableRead, PlayInASecondScriptStopsTheFirstsReadAndEachMenuTellsTheTruth) {
    if (!NeedAccessibilityBus())
        return;
    const QString pier = WritePier();
    Start(program, {QString::fromStdString(folder.Path("Dock.pwx")), pier});
    ASSERT_TRUE(Focus("^Pier - Penwick"));
    ASSERT_TRUE(ShowsTextOnTheBus()) << "the script's text is not on the bus";
    Press("ctrl+shift+Tab");
    ASSERT_TRUE(Focus("^Dock - Penwick"));
    Press("ctrl+shift+space");
    EXPECT_EQ(TableReadMenu().value(0), "Pause");

    Press("ctrl+Tab");
    ASSERT_TRUE(Focus("^Pier - Penwick"));
    EXPECT_EQ(TableReadMenu().value(0), "Play") << "this script reads nothing";
    WatchSelections(90);
    Press("ctrl+shift+space");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Selections("Pier").contains("EXT. PIER - NIGHT"); }, kPatience));
    EXPECT_EQ(TableReadMenu().value(0), "Pause");

    Press("ctrl+shift+Tab");
    ASSERT_TRUE(Focus("^Dock - Penwick"));
    EXPECT_EQ(TableReadMenu().value(0), "Play") << "the first script's read is over";
    Press("ctrl+Tab");
    ASSERT_TRUE(Focus("^Pier - Penwick"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Selections("Pier").contains("The tide is always turning."); }, kPatience));
    EXPECT_EQ(Selections("Pier").value(0), "EXT. PIER - NIGHT");

    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(RealProgramTableRead, WithoutItsSoundModulePlaySaysThatNothingCanBeHeardAndTheLogSaysWhy) {
    if (!CanHaveMountNamespace())
        GTEST_SKIP() << "this machine gives no mount namespace";
    const QString path = WriteScene();
    folder.Write("no-modules/.keep", "");
    // The program's module folder is an empty one, in a mount namespace of the program's own.
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start("unshare",
                  {"--map-root-user", "--mount", "sh", "-c", R"(mount --bind "$0" "$1" && shift && exec "$@")",
                   QString::fromStdString(folder.Path("no-modules")),
                   QString::fromStdString(pw::paths::GetModuleFolder()),
                   QString::fromStdString(pw::paths::GetProgramFolder()) + "penwick", path});
    ASSERT_TRUE(Focus("^Dock - Penwick"));

    Press("ctrl+shift+space"); // Play
    ASSERT_TRUE(Focus("^Penwick$")) << "Play said nothing";
    Press("Return");
    ASSERT_TRUE(Focus("^Dock - Penwick"));
    EXPECT_LT(Loudest(Record(3000)), 200) << "a clip was heard without the sound module";
    const auto logSays = [&] {
        for (QDirIterator found(environment.value("XDG_DATA_HOME"), {"Penwick.log"}, QDir::Files,
                                QDirIterator::Subdirectories);
             found.hasNext();) {
            QFile log(found.next());
            if (log.open(QIODevice::ReadOnly) && log.readAll().contains("Sound is not available"))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(logSays, kPatience)) << "the log does not say why the read is silent";

    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
}

/// No sound server to be found: the address that the program is given leads nowhere, and its runtime folder, where
/// one would be looked for, is empty.
class RealProgramTableReadWithoutSound : public TableReadProgram {
protected:
    void SetUp() override {
        TableReadProgram::SetUp();
        if (HasFatalFailure())
            return;
        environment.insert("PULSE_SERVER", QString::fromStdString("unix:" + folder.Path("runtime/no-sound-server")));
        environment.remove("PIPEWIRE_REMOTE");
        StartAccessibilityBus();
    }
};

TEST_F(RealProgramTableReadWithoutSound, PlaySaysThatThereIsNoSoundOutputAndReadsNothing) {
    if (!NeedAccessibilityBus())
        return;
    const QString path = WriteScene();
    Start(program, {path});
    ASSERT_TRUE(Focus("^Dock - Penwick"));
    ASSERT_NE(ExitCode("pactl", {"info"}), 0) << "a sound server answered";
    ASSERT_TRUE(ShowsTextOnTheBus()) << "the script's text is not on the bus";
    ASSERT_EQ(TableReadMenu().value(0), "Play");

    WatchSelections(30);
    Press("ctrl+shift+space"); // Play, from the caret at the top
    const QString message = MessageOnTheBus();
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("The table read cannot be heard."));
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("no speakers or headphones"));
    Press("Return");
    ASSERT_TRUE(Focus("^Dock - Penwick"));

    // No paragraph is highlighted as if it were heard, and the menu still offers to play.
    QTest::qWait(2000);
    EXPECT_EQ(Selections(), QStringList());
    EXPECT_EQ(TableReadMenu().value(0), "Play");

    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
