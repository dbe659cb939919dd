// The program itself reads a scene aloud on a display of its own, into a sound server of its own whose only output
// is a sink that goes nowhere; what reaches that sink is recorded from its monitor.

#include "tests/app/support/RealProgramTest.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <regex>

namespace {

constexpr const char* kSink = "tableread";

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

class RealProgramTableRead : public RealProgramTest {
protected:
    void SetUp() override {
        RealProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        environment.insert("LC_ALL", "en_US.UTF-8");
        folder.Write("runtime/.keep", "");
        QFile::setPermissions(QString::fromStdString(folder.Path("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder.Path("runtime")));

        // The sound server keeps its cookie in a home of its own; the program keeps the usual one.
        QProcessEnvironment sound = environment;
        sound.insert("HOME", QString::fromStdString(folder.Path()));
        mSound.setProcessEnvironment(sound);
        mSound.start("pulseaudio",
                     {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                      QString("--load=module-null-sink sink_name=") + kSink, "--load=module-native-protocol-unix"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return ExitCode("pactl", {"info"}) == 0; }, kPatience)) << "no sound server";
    }

    void TearDown() override {
        for (QProcess* process : {&program, &mRecorder, &mSound}) {
            process->terminate();
            if (!process->waitForFinished(kPatience / 4))
                process->kill();
        }
        RealProgramTest::TearDown();
    }

    /// Runs a tool to its end and gives its exit code, or -1 if it crashed.
    int ExitCode(const QString& tool, const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(tool, arguments);
        process.waitForFinished(kPatience);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    /// Records what reaches the sink for that long.
    std::string Record(int milliseconds) {
        const std::string path = folder.Path("recording.raw");
        mRecorder.setProcessEnvironment(environment);
        mRecorder.setStandardOutputFile(QString::fromStdString(path));
        mRecorder.start("parec", {QString("--device=") + kSink + ".monitor", "--raw", "--format=s16le", "--rate=22050",
                                  "--channels=1"});
        QTest::qWait(milliseconds);
        mRecorder.terminate();
        mRecorder.waitForFinished(kPatience);
        return folder.Read("recording.raw");
    }

    /// A scene of MARA and OTIS, each with an actor of a voice of their own, and a narrator.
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

} // namespace
