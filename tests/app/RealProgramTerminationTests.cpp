// A request to end the program, as the desktop sends when it logs out, while the program is busy.

#include "document/safety/PWRecoveryRecord.h"
#include "platform/files/PWFileSpec.h"
#include "platform/files/PWFileStream.h"
#include "tests/app/support/RealProgramTest.h"

#include <QProcess>
#include <QTest>
#include <csignal>
#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

/// A script of some thousands of pages, which takes the program seconds to open and to save.
std::string MakeLongScript(const std::string& emptyScript, int scenes) {
    std::string content;
    for (int scene = 1; scene <= scenes; ++scene)
        content += fmt::format("<Paragraph Type=\"Scene Heading\"><Text>INT. ROOM {0} - DAY</Text></Paragraph>"
                               "<Paragraph Type=\"Action\"><Text>Rain runs down the glass of room {0} while the "
                               "kettle boils, and nobody moves to take it off the stove.</Text></Paragraph>"
                               "<Paragraph Type=\"Character\"><Text>ANN</Text></Paragraph>"
                               "<Paragraph Type=\"Dialogue\"><Text>Room {0}, again.</Text></Paragraph>\n",
                               scene);
    std::string script = emptyScript;
    const std::size_t start = script.find("<Content>");
    const std::size_t end = script.find("</Content>");
    EXPECT_TRUE(start != std::string::npos && end != std::string::npos);
    return script.replace(start, end - start, "<Content>" + content);
}

class RealProgramTermination : public RealProgramTest {};

TEST_F(RealProgramTermination, ARequestToEndWhileBusyEndsTheProgramAndTheNextStartOffersTheWork) {
    Start(program, {MakeScript("Draft.pwx")});
    ASSERT_TRUE(Focus("^Draft - Penwick"));
    Type("z");
    ASSERT_TRUE(Focus("^Draft\\* - Penwick"));

    // Handed to the running program, the long script keeps it busy opening it.
    QProcess second;
    Start(second, {QString::fromStdString(folder.Write("Long.pwx", MakeLongScript(EmptyScript(), 40'000)))});
    ASSERT_TRUE(second.waitForFinished(kPatience));
    QTest::qWait(500);
    ASSERT_FALSE(Shows("^Long - Penwick")) << "the program was not kept busy long enough to tell";
    ASSERT_TRUE(Signal(program, SIGTERM));
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);

    // What a crash leaves: the unsaved work in the backup folder, and the next start offers it.
    ASSERT_THAT(PWRecoveryRecord::GetBackups(), ElementsAre(HasSubstr("/Backup/Draft 2")));
    Start(program);
    ASSERT_TRUE(Focus("^Penwick$"));
    Press("Return");
    EXPECT_TRUE(Focus("^Draft 2[0-9]+\\* - Penwick"));
}

TEST_F(RealProgramTermination, AHangUpWhileIdleRescuesEveryUnsavedScript) {
    Start(program, {MakeScript("Act One.pwx"), MakeScript("Act Two.pwx")});
    ASSERT_TRUE(Focus("^Act Two - Penwick"));
    Type("b");
    ASSERT_TRUE(Focus("^Act Two\\* - Penwick"));
    Press("ctrl+Tab");
    ASSERT_TRUE(Focus("^Act One - Penwick"));
    Type("a");
    ASSERT_TRUE(Focus("^Act One\\* - Penwick"));

    ASSERT_TRUE(Signal(program, SIGHUP));
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);

    std::vector<std::string> rescued;
    for (const std::string& backup : PWRecoveryRecord::GetBackups())
        rescued.push_back(PWFileStream::ReadAll(PWFileSpec(backup)));
    EXPECT_THAT(rescued, UnorderedElementsAre(HasSubstr("<Text>A</Text>"), HasSubstr("<Text>B</Text>")));
}

TEST_F(RealProgramTermination, WhenTheDisplayGoesAwayTheUnsavedWorkIsRescued) {
    Start(program, {MakeScript("Draft.pwx")});
    ASSERT_TRUE(Focus("^Draft - Penwick"));
    Type("z");
    ASSERT_TRUE(Focus("^Draft\\* - Penwick"));

    EndDisplay();
    ASSERT_TRUE(program.waitForFinished(kPatience));
    ASSERT_THAT(PWRecoveryRecord::GetBackups(), ElementsAre(HasSubstr("/Backup/Draft 2")));
    EXPECT_THAT(PWFileStream::ReadAll(PWFileSpec(PWRecoveryRecord::GetBackups()[0])), HasSubstr("<Text>Z</Text>"));
}

TEST_F(RealProgramTermination, ARequestToEndDuringTheSaveOfALongScriptEndsOnceTheWholeScriptIsRescued) {
    // Copying a script this long to the backup folder takes longer than the program is given when nothing is
    // unsaved: the copy is let finish, and holds the writer's last change as well as the script's last scene.
    Start(program, {QString::fromStdString(folder.Write("Long.pwx", MakeLongScript(EmptyScript(), 15'000)))});
    bool shown = false;
    for (int wait = 0; wait < 3 && !shown; ++wait) // Opening it takes long on a busy machine.
        shown = Focus("^Long - Penwick");
    ASSERT_TRUE(shown);
    Type("Q");
    ASSERT_TRUE(Focus("^Long\\* - Penwick"));
    Press("ctrl+s");
    QTest::qWait(300);
    ASSERT_TRUE(Shows("^Long\\* - Penwick")) << "the save ended before the request to end came";

    ASSERT_TRUE(Signal(program, SIGTERM));
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);

    const std::vector<std::string> backups = PWRecoveryRecord::GetBackups();
    ASSERT_THAT(backups, ElementsAre(HasSubstr("/Backup/Long 2")));
    const std::string rescued = PWFileStream::ReadAll(PWFileSpec(backups.front()));
    EXPECT_THAT(rescued, HasSubstr("<Text>QINT. ROOM 1 - DAY</Text>"));
    EXPECT_THAT(rescued, HasSubstr("Room 15000, again."));
}

} // namespace
