// Runs the program itself on a display of its own and quits it while a note's card is open, as a writer might in
// the middle of a thought: what was typed on the card reaches the saved script.

#include "tests/app/support/RealProgramTest.h"

#include <QTest>
#include <gmock/gmock.h>

#include <regex>

using testing::HasSubstr;

namespace {

class RealProgramNoteCard : public RealProgramTest {};

/// The saved script's notes, each from its opening tag to its closing one.
std::string Notes(const std::string& xml) {
    std::string notes;
    const std::regex note("<ScriptNote [^>]*>[^]*?</ScriptNote>");
    for (auto found = std::sregex_iterator(xml.begin(), xml.end(), note); found != std::sregex_iterator(); ++found)
        notes += found->str();
    return notes;
}

TEST_F(RealProgramNoteCard, QuittingWithACardOpenSavesWhatWasTypedOnIt) {
    Start(program, {MakeScript("Harbour.pwx")});
    ASSERT_TRUE(Focus("^Harbour - Penwick"));
    Type("The ferry leaves the harbour");
    Press("ctrl+shift+Left ctrl+alt+n");
    // The new note's card opens with the cursor in its body.
    Type("Loaded");
    Press("Escape ctrl+s");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Notes(folder.Read("Harbour.pwx")).find(">Loaded<") != std::string::npos; },
                                kPatience));

    // Undo brings the card back with the cursor in its body. Saved again, the script has nothing unsaved but the words
    // that the writer now types on the card before quitting at once.
    Press("ctrl+z");
    QTest::qWait(300);
    Press("ctrl+s");
    ASSERT_TRUE(Focus("^Harbour - Penwick"));
    Type(" at dawn");
    Press("ctrl+q");
    ASSERT_TRUE(Focus("^Penwick$"));
    Press("alt+s");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_THAT(Notes(folder.Read("Harbour.pwx")), HasSubstr(">Loaded at dawn<"));
}

} // namespace
