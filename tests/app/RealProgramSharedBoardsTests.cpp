// Two copies of the program on one display share a script through the tests' router: a beat made on the host's Beat
// Board with a double click and typing, a card the host chooses and drags and a beat it deletes show the same on the
// guest's board and on that of a writer who joins late, the chosen card framed in the host's colour; and when the
// host ends the session the guest saves its copy, as a writer without control may, with the same boards.

#include "tests/app/support/BoardScripts.h"
#include "tests/app/support/RealProgramCollabTest.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <cstdlib>
#include <map>

namespace {

/// The beats and every board's items of a saved script, a line each, sorted: which card lies on top of which is
/// each copy's own, for choosing a card brings it to the front of that writer's board alone.
std::string SavedBoards(const std::string& xml) {
    QStringList lines;
    const QRegularExpression line(R"(<ListItem [^>]*Type="Beat"[^>]*>|<DisplayBoard [^>]*>|<Item [^>]*/>)");
    for (auto match = line.globalMatch(QString::fromStdString(xml)); match.hasNext();)
        lines << match.next().captured(0);
    lines.sort();
    return lines.join('\n').toStdString();
}

class RealProgramSharedBoards : public RealProgramCollabTest {
protected:
    /// Room for three copies side by side, the host's on the left.
    RealProgramSharedBoards() : RealProgramCollabTest(240) { screenSize = "3840x960"; }

    void TearDown() override {
        for (QProcess* process : {&guest, &late}) {
            process->terminate();
            if (!process->waitForFinished(kPatience / 4))
                process->kill();
        }
        RealProgramTest::TearDown();
    }

    void Screenshot(const std::string& name) {
        Run("import", {"-window", "root", QString::fromStdString(folder.Path(name))});
        if (const char* keep = std::getenv("PENWICK_KEEP_SCREENSHOTS")) {
            QFile::remove(QString(keep) + "/" + QString::fromStdString(name));
            QFile::copy(QString::fromStdString(folder.Path(name)), QString(keep) + "/" + QString::fromStdString(name));
        }
    }

    /// Where the screen shows that colour within `area`, as the smallest rectangle that holds it all.
    QRect ShownIn(const QColor& color, const QRect& area) {
        const std::string picture = folder.Path("screen.png");
        Run("import", {"-window", "root", QString::fromStdString(picture)});
        const QImage screen(QString::fromStdString(picture));
        QRect found;
        for (int y = area.top(); y <= area.bottom() && y < screen.height(); ++y)
            for (int x = area.left(); x <= area.right() && x < screen.width(); ++x)
                if (screen.pixelColor(x, y) == color)
                    found |= QRect(x, y, 1, 1);
        return found;
    }

    /// What the screen shows in `area` now.
    QImage Picture(const QRect& area) {
        const std::string picture = folder.Path("screen.png");
        Run("import", {"-window", "root", QString::fromStdString(picture)});
        return QImage(QString::fromStdString(picture)).copy(area);
    }

    /// The writer's colour as that process's Collaboration window shows it, in the bar beside the writer's name.
    QColor WritersColour(const QProcess& process) {
        const QRect window = Geometry(WindowOf(process, "^Collaboration$"));
        const QImage row = Picture(QRect(window.left(), window.top() + 44, 40, 1));
        const QColor background = row.pixelColor(0, 0);
        for (int x = 1; x < row.width(); ++x)
            if (row.pixelColor(x, 0) != background)
                return row.pixelColor(x, 0);
        return {};
    }

    /// The colour of the frame that a board draws around that card, just inside its left edge at half its height.
    QColor FrameOf(const QRect& card) {
        // The card's fill ends where the frame begins.
        const QImage row = Picture(QRect(card.left() - 4, card.center().y(), 5, 1));
        for (int x = 0; x < row.width(); ++x)
            if (row.pixelColor(x, 0) != row.pixelColor(0, 0))
                return row.pixelColor(x, 0);
        return {};
    }

    void Click(const QPoint& at) {
        XDoTool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        XDoTool({"click", "1"});
        QTest::qWait(500);
    }

    void Join(QProcess& process, const QString& id, const QString& name, int left) {
        ASSERT_NO_FATAL_FAILURE(RealProgramCollabTest::Join(process, id, name, "^Lantern", left));
        QTest::qWait(2000);
    }

    QProcess guest;
    QProcess late;
};

TEST_F(RealProgramSharedBoards, ABeatMadeOnTheHostsBoardReachesTheGuestAndBothSaveTheSameBoards) {
    // A red beat, so that a picture of the screen shows where each copy draws it.
    const std::string xml = BesideTheBoard(EmptyScript(), RedBeatAt(380));
    const QString path = QString::fromStdString(folder.Write("Lantern.pwx", xml));

    Start(program, {path});
    ASSERT_TRUE(Focus("^Lantern - Penwick"));
    QTest::qWait(1500);
    ASSERT_NO_FATAL_FAILURE(Host("Lantern"));
    QTest::qWait(1000);
    Screenshot("hosting.png");
    const QString id = SessionId();
    Screenshot("copied.png");
    ASSERT_FALSE(id.isEmpty()) << "no Session ID on the clipboard";

    // Out of the way of the boards.
    XDoTool({"windowmove", "--sync", WindowOf(program, "^Collaboration$"), "0", "600"});
    ASSERT_NO_FATAL_FAILURE(Join(guest, id, "guest", 1280));
    Screenshot("joined.png");

    // The host makes a beat on its board and names it.
    ASSERT_TRUE(Activate(program, "^Lantern - Penwick"));
    const QRect window = Geometry(WindowOf(program, "^Lantern - Penwick"));
    const QPoint made(window.left() + kSplitterPosition + 60, window.center().y() - 120);
    DoubleClick(made);
    QTest::qWait(800);
    XDoTool({"type", "--delay", "30", "The lantern goes out"});
    QTest::qWait(300);
    Press("Escape");
    QTest::qWait(1500);
    Screenshot("made.png");

    // The red card shows at one place on each copy's board, the guest's a screen's half to the right.
    const QRect hostsHalf(0, 0, 1280, 960);
    const QRect guestsHalf(1280, 0, 1280, 960);
    const QRect card = ShownIn(QColor(255, 0, 0), hostsHalf);
    ASSERT_GE(card.width(), 200) << "the red card does not show on the host's board";
    ASSERT_EQ(ShownIn(QColor(255, 0, 0), guestsHalf), card.translated(1280, 0)) << "the guest's board differs";

    const QColor freeFrame = FrameOf(card.translated(1280, 0));

    // The host chooses the red card and drags it by its title; the guest's board shows it where the host left it.
    Click({card.center().x(), card.bottom() - 30});
    const QPoint way(160, 120);
    Drag(card.topLeft() + QPoint(30, 14), card.topLeft() + QPoint(30, 14) + way);
    QTest::qWait(1000);
    const QRect moved = ShownIn(QColor(255, 0, 0), hostsHalf);
    EXPECT_NEAR(moved.left() - card.left(), way.x(), 20);
    EXPECT_NEAR(moved.top() - card.top(), way.y(), 20);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ShownIn(QColor(255, 0, 0), guestsHalf) == moved.translated(1280, 0); }, 10'000))
        << "the guest's board did not follow the drag";
    Screenshot("moved.png");

    // The host holds the card it chose: the guest's board draws its frame in the host's colour, darkened as a
    // held card's frame is, where it was the card's own red before.
    const QColor host = WritersColour(program);
    ASSERT_TRUE(host.isValid());
    const auto held = [&](const QRect& card) {
        const QColor frame = FrameOf(card);
        const auto near = [](int shown, int colour) { return std::abs(shown - colour * 49344 / 65535) <= 1; };
        return near(frame.red(), host.red()) && near(frame.green(), host.green()) && near(frame.blue(), host.blue());
    };
    EXPECT_NE(FrameOf(moved.translated(1280, 0)), freeFrame) << "the guest drew the card as before";
    EXPECT_TRUE(held(moved.translated(1280, 0)))
        << FrameOf(moved.translated(1280, 0)).name().toStdString() << " for " << host.name().toStdString();

    // A board step of the host's own leaves no undo step in a session: Undo leaves the card where it is on both
    // copies, rather than taking it back on one.
    ASSERT_TRUE(Activate(program, "^Lantern"));
    Press("ctrl+z");
    QTest::qWait(1000);
    EXPECT_EQ(ShownIn(QColor(255, 0, 0), hostsHalf), moved);
    EXPECT_EQ(ShownIn(QColor(255, 0, 0), guestsHalf), moved.translated(1280, 0));

    // The guest's click on the held card only picks it out for reading on the guest's read-only board: the host keeps
    // it, as the late writer below sees.
    ASSERT_TRUE(Activate(guest, "^Lantern"));
    Click(moved.translated(1280, 0).center());
    QTest::qWait(1000);

    // A writer who joins now gets the board as it stands, and knows that the host holds the card.
    ASSERT_NO_FATAL_FAILURE(Join(late, id, "late", 2560));
    const QRect latesHalf(2560, 0, 1280, 960);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ShownIn(QColor(255, 0, 0), latesHalf) == moved.translated(2560, 0); }, 10'000))
        << "the late writer's board is not the host's";
    EXPECT_TRUE(held(moved.translated(2560, 0))) << "the late writer does not know that the host holds the card";
    Screenshot("late.png");

    ASSERT_TRUE(Activate(program, "^Lantern"));
    const auto save = [&](const std::string& before) {
        Press("ctrl+s");
        std::string now;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return (now = folder.Read("Lantern.pwx")) != before && !now.empty(); }, kPatience))
            << "the host's save changed nothing";
        return now;
    };
    const std::string first = save(xml);
    EXPECT_NE(SavedBoards(first).find("The lantern goes out"), std::string::npos) << SavedBoards(first);

    // The host chooses the beat it made and deletes it: it goes from every copy's board.
    Click(made + QPoint(100, 60));
    Press("Delete");
    QTest::qWait(1500);
    Screenshot("deleted.png");
    const std::string hosts = save(first);
    EXPECT_EQ(SavedBoards(hosts).find("The lantern goes out"), std::string::npos) << SavedBoards(hosts);

    // The host ends the session; the guest saves and closes its copy under a name of its own.
    ASSERT_TRUE(Activate(program, "^Collaboration$"));
    Press("Escape");
    ASSERT_TRUE(Focus("^Penwick$"));
    Press("Return");
    QTest::qWait(2000);
    Screenshot("ended.png");
    ASSERT_TRUE(Focus("^Penwick$")) << "the guest was not asked to save its copy";
    Press("Return");
    ASSERT_TRUE(Focus("^Save")) << "the guest got no Save dialog";
    Press("ctrl+a");
    Type(QString::fromStdString(folder.Path("Guest.pwx")) + "\r");
    std::string guests;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(guests = folder.Read("Guest.pwx")).empty(); }, kPatience));
    EXPECT_EQ(SavedBoards(guests), SavedBoards(hosts));
}

} // namespace
