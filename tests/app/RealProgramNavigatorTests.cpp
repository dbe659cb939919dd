// Runs the program itself on a display of its own and works its Navigator as a writer does: the View menu shows it,
// F6 reaches its search field, the typed heading leaves one scene in the table, and a double click on that row takes
// the script there; a click on a column's title sorts the table, which the saved script remembers.

#include "tests/app/support/RealProgramTest.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <gmock/gmock.h>

#include <map>
#include <optional>

namespace {

/// The scene headings of a saved script, in order.
std::vector<std::string> SceneHeadings(const std::string& xml) {
    std::vector<std::string> headings;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    bool inHeading = false;
    while (!reader.atEnd() && !(reader.readNext() == QXmlStreamReader::EndElement && reader.name() == u"Content")) {
        if (reader.isStartElement() && reader.name() == u"SceneProperties") {
            reader.skipCurrentElement();
        } else if (reader.isStartElement() && reader.name() == u"Paragraph") {
            inHeading = reader.attributes().value("Type") == u"Scene Heading";
            if (inHeading)
                headings.emplace_back();
        } else if (reader.isStartElement() && reader.name() == u"Text" && inHeading) {
            headings.back() += reader.readElementText().toUpper().toStdString();
        }
    }
    return headings;
}

/// The band of strongly coloured pixels that `after` has and `before` had not: a row that has just been chosen,
/// in the theme's accent. Text hilites and grey frames are too pale to count.
std::optional<QRect> ChosenRow(const QImage& before, const QImage& after) {
    constexpr int kLeastColour = 100;
    constexpr int kLeastRun = 80;
    QRect band;
    for (int y = 0; y < after.height() && y < before.height(); ++y) {
        int first = -1;
        int count = 0;
        for (int x = 0; x < after.width() && x < before.width(); ++x) {
            const QColor now = after.pixelColor(x, y);
            if (now == before.pixelColor(x, y))
                continue;
            const int colour =
                std::max({now.red(), now.green(), now.blue()}) - std::min({now.red(), now.green(), now.blue()});
            if (colour < kLeastColour)
                continue;
            if (first < 0)
                first = x;
            ++count;
        }
        if (count >= kLeastRun)
            band = band.united(QRect(first, y, count, 1));
    }
    return band.isEmpty() ? std::nullopt : std::optional<QRect>(band);
}

class RealProgramNavigator : public RealProgramTest {
protected:
    /// Types slowly enough for the table to follow each key.
    void Type(const QString& text) { XDoTool({"type", "--delay", "30", text}); }

    /// The whole screen as it is now.
    QImage Screen(const std::string& name) {
        const QString path = QString::fromStdString(folder.Path(name));
        Run("import", {"-window", "root", path});
        const QImage screen = QImage(path).convertToFormat(QImage::Format_RGB32);
        if (const QString pictures = qEnvironmentVariable("PENWICK_PICTURES"); !pictures.isEmpty())
            screen.save(pictures + "/Real Navigator " + QString::fromStdString(name));
        return screen;
    }

    /// Clicks at a point of the screen, `clicks` times in quick succession.
    void Click(const QPoint& at, int clicks = 1) {
        Run("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        Run("xdotool", {"click", "--repeat", QString::number(clicks), "--delay", "60", "1"});
    }

    /// Saves with Ctrl+S and waits until the file on disk has changed.
    std::string Save(const std::string& name, const std::string& before) {
        Press("ctrl+s");
        std::string now;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (now = folder.Read(name)) != before && !now.empty(); }, kPatience));
        return now;
    }
};

TEST_F(RealProgramNavigator, AWriterFindsASceneByItsHeadingGoesThereWithADoubleClickAndSortsTheTable) {
    const std::string script = folder.Path("Story.pwx");
    QProcess make;
    make.start("python3", {QT_TESTCASE_SOURCEDIR "/../scripts/make-script", "4", QString::fromStdString(script)});
    ASSERT_TRUE(make.waitForFinished(kPatience));
    ASSERT_EQ(make.exitCode(), 0);
    const std::string original = folder.Read("Story.pwx");
    const std::vector<std::string> headings = SceneHeadings(original);
    ASSERT_GE(headings.size(), 3U);
    // A heading that only one scene has, and not the first, where the script starts.
    std::map<std::string, int> uses;
    for (const std::string& heading : headings)
        ++uses[heading];
    const auto target = std::find_if(headings.begin() + 1, headings.end(),
                                     [&](const std::string& heading) { return uses[heading] == 1; });
    ASSERT_NE(target, headings.end());
    const auto sceneIndex = static_cast<std::size_t>(target - headings.begin());

    Start(program, {QString::fromStdString(script)});
    ASSERT_TRUE(Focus("^Story - Penwick"));
    QTest::qWait(1500);

    // View > Navigator, by its own key.
    Press("alt+v");
    QTest::qWait(500);
    Press("n");
    QTest::qWait(1500);
    // F6 to its search field; the heading typed there leaves its scene alone in the table.
    Press("F6");
    QTest::qWait(300);
    Type(QString::fromStdString(*target));
    QTest::qWait(1000);
    // Tab through the toolbar to the table, where Space chooses the one row left.
    for (int stop = 0; stop < 10; ++stop)
        Press("Tab");
    QTest::qWait(500);
    const QImage before = Screen("before.png");
    Press("space");
    QTest::qWait(800);
    const QImage after = Screen("after.png");
    const std::optional<QRect> row = ChosenRow(before, after);
    ASSERT_TRUE(row) << "no row was chosen in the Navigator's table";
    EXPECT_LT(row->height(), 60) << "one row, not " << row->height() << " pixels of them";

    // A double click on the row puts the caret in that scene, where the writer types. It is on the first cell, which
    // the table shows whole: a cell that it showed in part would be scrolled into view, and stay so while typing.
    Click({row->left() + 20, row->center().y()}, 2);
    QTest::qWait(800);
    Type("zebra ");
    QTest::qWait(300);
    Screen("typed.png");
    const std::string typed = Save("Story.pwx", original);
    const std::vector<std::string> now = SceneHeadings(typed);
    ASSERT_EQ(now.size(), headings.size());
    EXPECT_EQ(now[sceneIndex], "ZEBRA " + *target);
    for (std::size_t scene = 0; scene < now.size(); ++scene) {
        if (scene != sceneIndex) {
            EXPECT_EQ(now[scene], headings[scene]) << scene;
        }
    }

    // The title of the first column, just above the row: a click sorts the other way, which the script keeps.
    const QRegularExpression scenesTable(
        R"re(TableIdentifier="NavDynScenes"[^>]*IsSortAscending="(\w+)"[^>]*SortColumn="([^"]*)")re");
    const QRegularExpressionMatch sortedBefore = scenesTable.match(QString::fromStdString(typed));
    Click({row->left() + 20, row->top() - 10});
    QTest::qWait(800);
    Press("End");
    Type("x");
    const std::string sorted = Save("Story.pwx", typed);
    const QRegularExpressionMatch sortedAfter = scenesTable.match(QString::fromStdString(sorted));
    ASSERT_TRUE(sortedAfter.hasMatch());
    EXPECT_EQ(sortedAfter.captured(2), "Order");
    EXPECT_EQ(sortedAfter.captured(1), sortedBefore.hasMatch() && sortedBefore.captured(1) == "No" ? "Yes" : "No");

    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
