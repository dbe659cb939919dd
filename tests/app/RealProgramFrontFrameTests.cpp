// Runs the program itself on a display of its own, with no window manager: once a script closes after its question,
// the frame that comes in front has the keys, whatever it shows, with nothing else to give them to it.

#include "navigator/shell/PWNavigatorPalette.h"
#include "platform/prefs/PWPreference.h"
#include "tests/app/support/BoardScripts.h"
#include "tests/app/support/RealProgramTest.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class RealProgramFrontFrame : public RealProgramTest {
protected:
    /// Types into the script in front, named so, and closes it with Ctrl+W and "Don't Save", with no window manager
    /// after the question to hand the keys back; then waits for the window to be the one with that title.
    void CloseWithoutSaving(const QString& script, const QString& inFront) {
        ASSERT_TRUE(Focus("^" + script + " - Penwick$"));
        Type("Rain");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Shows("^" + script + "\\* - Penwick$"); }, kPatience));
        Press("ctrl+w");
        ASSERT_TRUE(QTest::qWaitFor([this] { return Shows("^Penwick$"); }, kPatience)) << "no question came";
        QTest::qWait(500);
        Press("alt+d");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Shows("^" + inFront + " - Penwick$"); }, kPatience));
        QTest::qWait(800);
    }
};

TEST_F(RealProgramFrontFrame, TheBoardThatComesInFrontAfterAScriptClosesWithoutSavingTakesTheKeys) {
    // The board alone in its frame.
    std::string alone = BesideTheBoard(EmptyScript());
    const std::string split = R"(SplitMode="Vertical" ActivePanel="2")";
    alone.replace(alone.find(split), split.size(), R"(SplitMode="None" ActivePanel="1")");
    const std::string panels = R"(<ScriptPanel DisplayMode="Page"/><BeatBoardPanel/>)";
    alone.replace(alone.find(panels), panels.size(), "<BeatBoardPanel/>");
    const QString board = QString::fromStdString(folder.Write("Board.pwx", alone));
    const QString script = QString::fromStdString(folder.Write("Script.pwx", EmptyScript()));
    // As a writer has it: the Navigator beside the documents.
    PWPreference().Save(PWNavigatorPalette::kVisibleKey, true);
    Start(program, {board, script});
    ASSERT_TRUE(Focus("^Script - Penwick$"));
    QTest::qWait(1500);
    CloseWithoutSaving("Script", "Board");

    // Ctrl+Enter makes a beat only where the board itself has the keys.
    Press("ctrl+Return");
    EXPECT_TRUE(QTest::qWaitFor([this] { return Shows("^Board\\* - Penwick$"); }, 5000)) << "the keys went nowhere";
    Press("ctrl+q");
    ASSERT_TRUE(QTest::qWaitFor([this] { return Shows("^Penwick$"); }, kPatience));
    Press("alt+d");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

TEST_F(RealProgramFrontFrame, TheTutorialsBoardThatComesInFrontAfterAScriptClosesWithoutSavingTakesTheKeys) {
    std::string xml = EmptyScript();
    // Long enough for its closing to take a while.
    std::string paragraphs;
    for (int index = 0; index < 3000; ++index)
        paragraphs +=
            R"(<Paragraph Type="Action"><Text>The rain goes on over the roofs of the town.</Text></Paragraph>)";
    ASSERT_NE(xml.find("<Content>"), std::string::npos);
    xml.insert(xml.find("<Content>") + std::string_view("<Content>").size(), paragraphs);
    const QString script = QString::fromStdString(folder.Write("Script.pwx", xml));
    PWPreference().Save(PWNavigatorPalette::kVisibleKey, true);
    Start(program, {script});
    ASSERT_TRUE(Focus("^Script - Penwick$"));
    QTest::qWait(1500);
    ASSERT_TRUE(OpenMenus({"alt+h", "t"}));
    Press("Return");
    // The tutorial shows the Beat Board, which marks its script changed: the mark may come before the window is seen.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Shows("^Untitled\\*? - Penwick$"); }, kPatience));
    QTest::qWait(1000);
    Press("ctrl+Tab");
    // The tutorial has written on its script already, so its title tells nothing of a beat: Ctrl+W on it asks again.
    CloseWithoutSaving("Script", "Untitled\\*");

    Press("ctrl+w");
    EXPECT_TRUE(QTest::qWaitFor([this] { return Shows("^Penwick$"); }, 5000)) << "the keys went nowhere";
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

} // namespace
