// Runs the program itself on a display of its own through a stretch of a writer's day that crosses the windows: a
// scene typed, a note on some of its words, beats made on the Beat Board in the script's panel and sent to the
// script, the send undone and redone back in the script, past the switch back to it, which is a step of its own, then
// a save, a quit and a start again, after which the script opens as it was left and quits without a question.

#include "tests/app/support/RealProgramTest.h"
#include "tests/app/support/SavedScript.h"

#include <QTest>
#include <gmock/gmock.h>

#include <regex>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

namespace {

using RealProgramWritersDay = RealProgramTest;

TEST_F(RealProgramWritersDay, ANoteAndBeatsSentToTheScriptAreThereAfterAQuitAndAStartAgain) {
    const QString path = MakeScript("Day.pwx");
    Start(program, {path});
    ASSERT_TRUE(Focus("^Day - Penwick"));
    // A loaded machine may still be laying out the new window.
    QTest::qWait(1000);
    Type("int. dock - night\rShe lifts the old revolver");
    Press("ctrl+shift+Left ctrl+shift+Left ctrl+shift+Left ctrl+alt+n");
    QTest::qWait(500);
    // The card opens with the cursor in its body.
    Type("Loaded");
    Press("Escape");
    QTest::qWait(300);
    // The beats go in where the caret is, so it leaves the noted words first.
    Press("ctrl+End");

    // View > Beat Board puts the board in the script's panel, with the keys.
    PressInTurn({"alt+v", "d"}, 1000);
    for (const char* title : {"Storm", "Calm"}) {
        Press("ctrl+Return");
        QTest::qWait(500);
        Type(title);
        Press("Escape");
        QTest::qWait(300);
    }
    Press("ctrl+a ctrl+shift+c");
    QTest::qWait(500);

    // Back in the script, an undo takes back the switch to it, which brings the board in front again, and a second
    // takes both beats out of the text; two redos bring them back, and then the script.
    PressInTurn({"alt+v", "p"}, 1000);
    PressInTurn({"ctrl+z", "ctrl+z", "ctrl+s"}, 500);
    const std::string undone = folder.Read("Day.pwx");
    EXPECT_THAT(SavedParagraphs(undone),
                ElementsAre(Pair("Scene Heading", testing::_), Pair("Action", "She lifts the old revolver")));
    EXPECT_THAT(BeatTitles(undone), testing::UnorderedElementsAre("Storm", "Calm"));

    PressInTurn({"ctrl+y", "ctrl+y", "ctrl+s"}, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.Read("Day.pwx") != undone; }, kPatience));
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);

    const std::string saved = folder.Read("Day.pwx");
    // Empty paragraphs aside: a beat without a body may leave one beside its heading.
    auto paragraphs = SavedParagraphs(saved);
    std::erase_if(paragraphs, [](const auto& paragraph) { return paragraph.second.empty(); });
    ASSERT_EQ(paragraphs.size(), 4U) << saved;
    EXPECT_THAT(paragraphs[1], Pair("Action", "She lifts the old revolver"));
    // Both beats, as outline headings after the action, in the order the board chose them.
    EXPECT_THAT((std::vector{paragraphs[2], paragraphs[3]}),
                testing::UnorderedElementsAre(Pair("Outline 1", "Storm"), Pair("Outline 1", "Calm")));
    EXPECT_THAT(BeatTitles(saved), testing::UnorderedElementsAre("Storm", "Calm"));
    std::smatch note;
    ASSERT_TRUE(std::regex_search(saved, note, std::regex("<ScriptNote [^>]*>[^]*?</ScriptNote>"))) << saved;
    EXPECT_THAT(note.str(), HasSubstr(">Loaded<"));

    // Started again, the script opens unchanged, and Ctrl+Q quits it without asking anything.
    Start(program, {path});
    ASSERT_TRUE(Focus("^Day - Penwick"));
    QTest::qWait(1000);
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience)) << "the restarted program asked before quitting";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(folder.Read("Day.pwx"), saved);
}

} // namespace
