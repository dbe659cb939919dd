#include "tests/app/support/RealProgramCollabTest.h"

#include <QTest>

namespace {

/// The program hosting its script through the tests' router.
class RealProgramCollaboration : public RealProgramCollabTest {
protected:
    RealProgramCollaboration() : RealProgramCollabTest(120) {}

    /// Ended when it had not by then, so that the test fails rather than waits.
    [[nodiscard]] bool Ends(QProcess& process) {
        if (process.waitForFinished(kPatience))
            return true;
        process.kill();
        process.waitForFinished();
        return false;
    }
};

// The Collaboration window has the main window for its owner: quitting from the script closes both and ends the
// program, where the Collaboration window stayed and the program lived on with no script.
TEST_F(RealProgramCollaboration, QuittingWhileHostingEndsTheProgram) {
    Start(program, {MakeScript("Draft.pwx")});
    ASSERT_NO_FATAL_FAILURE(Host("Draft"));
    ASSERT_TRUE(Activate("^Draft - Penwick"));
    Press("ctrl+q");
    // Quitting leaves the session as Leave does, asking first.
    ASSERT_TRUE(Focus("^Penwick$"));
    Press("Return");
    ASSERT_TRUE(Ends(program));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// After Leave and then Quit no window of the program is left, and the next start opens its script in a window of
// its own, where it handed it to a program that showed nothing.
TEST_F(RealProgramCollaboration, AfterLeavingAndQuittingTheNextStartShowsItsScript) {
    Start(program, {MakeScript("Draft.pwx")});
    ASSERT_NO_FATAL_FAILURE(Host("Draft"));
    Press("Escape");
    ASSERT_TRUE(Focus("^Penwick$"));
    Press("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows("^Collaboration$"); }, kPatience));
    ASSERT_TRUE(Activate("^Draft - Penwick"));
    Press("ctrl+q");
    ASSERT_TRUE(Ends(program));
    EXPECT_EQ(program.exitCode(), 0);

    // The same program object, which the test ends should it hang.
    Start(program, {MakeScript("Draft2.pwx")});
    ASSERT_TRUE(Focus("^Draft2 - Penwick"));
    Press("ctrl+q");
    EXPECT_TRUE(Ends(program));
}

} // namespace
