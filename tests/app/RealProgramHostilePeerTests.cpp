// The program hosts a script through the tests' router, and a guest of the test's own, which it lets in, sends what
// no copy of the program would: a chat of 16 MB, a caret far past the script's end followed by an undo that brings
// back 890 characters behind it, an edit in the host's name, and packets for no known receivers. Throughout, the
// host passes on the guest's next move of its caret at once, which it does on the thread that answers the keys; and
// the script that it saves is the one that the guest's own edits made.

#include "tests/app/support/RealProgramCollabTest.h"
#include "tests/app/support/SavedScript.h"

#include <QFile>
#include <QTest>

#include <iostream>
#include <map>

namespace {

/// The host blocked for seconds, where it answers in milliseconds: a bound that a loaded machine does not reach.
constexpr int kBlockedMilliseconds = 3000;

class RealProgramHostilePeer : public RealProgramCollabTest {
protected:
    RealProgramHostilePeer() : RealProgramCollabTest(240) {}

    void TearDown() override {
        guest.kill();
        guest.waitForFinished();
        RealProgramCollabTest::TearDown();
    }

    /// Waits, a bounded time, for a line of the guest's.
    [[nodiscard]] bool GuestSays(const QString& line) {
        (void)QTest::qWaitFor(
            [&] {
                said += QString::fromUtf8(guest.readAllStandardOutput());
                return said.split('\n').contains(line) || guest.state() == QProcess::NotRunning;
            },
            kPatience);
        said += QString::fromUtf8(guest.readAllStandardOutput());
        return said.split('\n').contains(line);
    }

    QProcess guest;
    QString said;
};

TEST_F(RealProgramHostilePeer, TheHostAnswersAtOnceAndKeepsItsScriptWholeThroughAHostileGuest) {
    const QString path = MakeScript("Draft.pwx");
    Start(program, {path});
    ASSERT_NO_FATAL_FAILURE(Host("Draft"));
    const QString room = SessionId();
    ASSERT_FALSE(room.isEmpty()) << "the host showed no session ID";

    guest.setProgram("/usr/bin/python3");
    guest.setArguments({QString::fromStdString(CollabRouterFixture::RouterFolder() + "/hostile_guest.py"), "--port",
                        QString::number(router.GetPort()), "--authority",
                        QString::fromStdString(router.GetAuthorityPath()), "--room", room, "--version",
                        PENWICK_VERSION});
    guest.start();
    ASSERT_TRUE(GuestSays("asked")) << said.toStdString() << guest.readAllStandardError().toStdString();
    ASSERT_TRUE(Focus("^Penwick$")) << "the host was not asked to let the guest in";
    Press("Return");

    const bool done = GuestSays("done");
    ASSERT_TRUE(guest.state() == QProcess::NotRunning || guest.waitForFinished(kPatience));
    said += QString::fromUtf8(guest.readAllStandardOutput());
    ASSERT_TRUE(done) << said.toStdString() << guest.readAllStandardError().toStdString();
    EXPECT_EQ(guest.exitCode(), 0) << said.toStdString();
    std::map<std::string, int> answers;
    for (const QString& line : said.split('\n')) {
        const qsizetype space = line.lastIndexOf(' ');
        if (space > 0 && line != "asked")
            answers[line.left(space).toStdString()] = line.mid(space + 1).toInt();
    }
    for (const char* after : {"before", "chat", "cut", "far caret and undo", "forged writer", "unknown destination"}) {
        ASSERT_TRUE(answers.contains(after)) << after << ": " << said.toStdString();
        EXPECT_LT(answers[after], kBlockedMilliseconds) << "the host's answer after the " << after;
        std::cout << "The host's answer after the " << after << ": " << answers[after] << " ms\n";
    }

    // The host saves what the guest typed, with the cut taken back and nothing typed in anyone else's name.
    ASSERT_TRUE(Activate(R"(^Draft\*? - Penwick)"));
    Press("ctrl+s");
    const QString typed = QString("The rain falls. ").repeated(60).trimmed();
    QString saved;
    const bool whole = QTest::qWaitFor(
        [&] {
            QFile file(path);
            if (!file.open(QFile::ReadOnly))
                return false;
            saved.clear();
            for (const auto& [element, text] : SavedParagraphs(file.readAll().toStdString()))
                saved += QString::fromStdString(text);
            return saved.trimmed() == typed;
        },
        kPatience);
    EXPECT_TRUE(whole) << saved.toStdString();
}

} // namespace
