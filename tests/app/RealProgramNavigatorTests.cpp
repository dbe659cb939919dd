// Runs the program itself on a display and an accessibility bus of its own and works its Navigator as a writer does:
// the View menu shows it, F6 reaches its search field, the typed heading leaves one scene in the table, and a double
// click on that row takes the script there. The Columns panel takes the scenes' places off the table and adds them
// again, a click on that column's title sorts the scenes by place and a second the other way, which the saved
// script remembers. Each table is saved as a CSV file that holds the titles and rows shown, and quitting asks to
// save the panels that the View menu added. The Navigator shown at quitting is shown again when the script is opened
// at the next start.

#include "tests/app/support/RealProgramBusTest.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <gmock/gmock.h>

#include <map>
#include <optional>

namespace {

/// As wide as the display that the tests' program runs on.
constexpr int kScreenWidth = 1280;

/// A script note on the script's first words, whose title and text a CSV file must quote: a comma, quotes, a line
/// break, a bullet and an accent.
constexpr char kNote[] = R"(<ScriptNotes>
    <ScriptNote Id="1" Name="Props, &quot;the letter&quot;" Range="0,3" Type="Art">
      <Paragraph><Text>She keeps it, "unread".</Text></Paragraph><Paragraph><Text>Café • later</Text></Paragraph>
    </ScriptNote></ScriptNotes>
</Penwick>)";

/// The words with which the script's headings begin and end, as a new script has them, so that the table can tell
/// the places in them.
constexpr char kHeadingParts[] =
    R"(<SceneIntros Separator=". "><SceneIntro>INT</SceneIntro><SceneIntro>EXT</SceneIntro></SceneIntros>
    <TimesOfDay Separator=" - "><TimeOfDay>DAY</TimeOfDay><TimeOfDay>NIGHT</TimeOfDay></TimesOfDay></Typewise>)";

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

/// The place of a heading: what lies between its "INT. " or "EXT. " and its time of day.
QString LocationOf(const std::string& heading) {
    const QString text = QString::fromStdString(heading);
    const qsizetype start = text.indexOf(". ") + 2;
    return text.mid(start, text.lastIndexOf(" - ") - start);
}

/// The records of a CSV file as the Navigator writes them: UTF-8 after a byte-order mark, every field in quotes with
/// its own quotes doubled, CR LF after every record, the last too, and for every line break inside a field, which
/// reads here as LF. Nothing when the text is written in any other way.
std::optional<std::vector<QStringList>> ReadCsv(const std::string& file) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (!file.starts_with(kByteOrderMark) || file.size() == kByteOrderMark.size())
        return std::nullopt;
    std::vector<QStringList> records(1);
    std::size_t at = kByteOrderMark.size();
    const auto lineEnd = [&] { return file.compare(at, 2, "\r\n") == 0; };
    while (at < file.size()) {
        if (file[at++] != '"')
            return std::nullopt;
        std::string field;
        for (;;) {
            if (at >= file.size())
                return std::nullopt;
            if (file[at] == '"' && file.compare(at, 2, "\"\"") != 0)
                break;
            if (file[at] == '"') {
                at += 2;
                field += '"';
            } else if (lineEnd()) {
                at += 2;
                field += '\n';
            } else if (file[at] == '\r' || file[at] == '\n') {
                return std::nullopt;
            } else {
                field += file[at++];
            }
        }
        ++at;
        records.back().append(QString::fromStdString(field));
        if (at < file.size() && file[at] == ',') {
            ++at;
            continue;
        }
        if (!lineEnd())
            return std::nullopt;
        at += 2;
        if (at < file.size())
            records.emplace_back();
    }
    return records;
}

/// The cells of a table as the bus reads it, under the header of that title.
QStringList ColumnOf(const QJsonObject& table, const QString& title) {
    const QJsonArray headers = table["headers"].toArray();
    qsizetype column = 0;
    while (column < headers.size() && headers[column]["name"].toString().trimmed() != title)
        ++column;
    QStringList cells;
    for (const QJsonValue row : table["rows"].toArray())
        cells.append(row.toArray().at(column).toString());
    return column < headers.size() ? cells : QStringList();
}

QStringList HeadersOf(const QJsonObject& table) {
    QStringList titles;
    for (const QJsonValue header : table["headers"].toArray())
        titles.append(header["name"].toString());
    return titles;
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

class RealProgramNavigator : public RealProgramBusTest {
protected:
    /// The whole screen as it is now.
    QImage Picture(const std::string& name) {
        const QString path = QString::fromStdString(folder.Path(name));
        Run("import", {"-window", "root", path});
        const QImage screen = QImage(path).convertToFormat(QImage::Format_RGB32);
        if (const QString pictures = qEnvironmentVariable("PENWICK_PICTURES"); !pictures.isEmpty())
            screen.save(pictures + "/Real Navigator " + QString::fromStdString(name));
        return screen;
    }

    /// Clicks at a point of the screen, `clicks` times in quick succession.
    void ClickTimes(const QPoint& at, int clicks) {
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

    /// The Navigator's table of that name as the bus reads it, once `met` holds of it.
    QJsonObject Table(const QString& name, const std::function<bool(const QJsonObject&)>& met) {
        return ReadUntil({"rows", name},
                         [&](const QJsonObject& got) {
                             return got["table"].isObject() && met(got["table"].toObject());
                         })["table"]
            .toObject();
    }

    /// Writes a script of that many scenes with the project's script maker; whether it could.
    [[nodiscard]] static bool MakeScript(int scenes, const std::string& path) {
        QProcess make;
        make.start("python3", {QT_TESTCASE_SOURCEDIR "/../scripts/make-script", QString::number(scenes),
                               QString::fromStdString(path)});
        return make.waitForFinished(kPatience) && make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0;
    }

    /// Saves the Navigator's table; the file's text.
    std::string Export(const std::string& name) { return ExportNavigatorTable(name, R"(^Story\*? - Penwick)"); }
};

TEST_F(RealProgramNavigator, AWriterFindsASceneGoesThereSortsTheScenesByPlaceAndExportsEachTable) {
    if (!NeedAccessibilityBus())
        return;
    const std::string script = folder.Path("Story.pwx");
    ASSERT_TRUE(MakeScript(4, script));
    std::string original = folder.Read("Story.pwx");
    original.replace(original.find("</Penwick>"), std::string_view("</Penwick>").size(), kNote);
    original.replace(original.find("</Typewise>"), std::string_view("</Typewise>").size(), kHeadingParts);
    folder.Write("Story.pwx", original);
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
    const auto rowCount = static_cast<qsizetype>(headings.size());

    Start(program, {QString::fromStdString(script)});
    ASSERT_TRUE(Activate("^Story - Penwick"));
    QTest::qWait(1500);

    // View > Navigator, by its own key: the scenes.
    Press("alt+v");
    Press("n");
    QJsonObject scenes =
        Table("Script", [&](const QJsonObject& got) { return got["rows"].toArray().size() == rowCount; });
    ASSERT_EQ(scenes["rows"].toArray().size(), rowCount)
        << QJsonDocument(Read({"rows", "Script"})).toJson().toStdString();
    EXPECT_TRUE(scenes["missing"].toArray().isEmpty())
        << "cells that the table counts and that the bus cannot find: "
        << QJsonDocument(scenes["missing"].toArray()).toJson(QJsonDocument::Compact).toStdString();

    // F6 to its search field; the heading typed there leaves its scene alone in the table. Tab goes on to the table,
    // where Space chooses the one row left.
    Press("F6");
    ASSERT_EQ(Focused()["name"].toString(), "Search");
    Type(QString::fromStdString(*target));
    Table("Script", [](const QJsonObject& got) { return got["rows"].toArray().size() == 1; });
    ASSERT_TRUE(TabUntil(InNavigatorTable));
    QTest::qWait(500);
    const QImage before = Picture("before.png");
    Press("space");
    QTest::qWait(800);
    const QImage after = Picture("after.png");
    const std::optional<QRect> row = ChosenRow(before, after);
    ASSERT_TRUE(row) << "no row was chosen in the Navigator's table";
    EXPECT_LT(row->height(), 60) << "one row, not " << row->height() << " pixels of them";

    // A double click on the row puts the caret in that scene, where the writer types. It is on the first cell, which
    // the table shows whole: a cell that it showed in part would be scrolled into view, and stay so while typing.
    ClickTimes({row->left() + 20, row->center().y()}, 2);
    QTest::qWait(800);
    Type("zebra ");
    QTest::qWait(300);
    Picture("typed.png");
    const std::string typed = Save("Story.pwx", original);
    const std::vector<std::string> now = SceneHeadings(typed);
    ASSERT_EQ(now.size(), headings.size());
    EXPECT_EQ(now[sceneIndex], "ZEBRA " + *target);
    for (std::size_t scene = 0; scene < now.size(); ++scene) {
        if (scene != sceneIndex) {
            EXPECT_EQ(now[scene], headings[scene]) << scene;
        }
    }

    // The search emptied, Tab reaches Columns, whose list reaches Location as its name is typed there; Space clears
    // it, which takes the places off the table, and Space again shows them, in a column after the others.
    Press("F6");
    ASSERT_EQ(Focused()["name"].toString(), "Search");
    Press("ctrl+a BackSpace");
    scenes = Table("Script", [&](const QJsonObject& got) { return got["rows"].toArray().size() == rowCount; });
    ASSERT_TRUE(TabTo("Columns"));
    Press("space");
    ASSERT_TRUE(TabUntil([](const QJsonObject& at) { return at["parent"] == "Columns shown"; }));
    Type("Location");
    QTest::qWait(300);
    ASSERT_EQ(Focused()["name"].toString(), "Location");
    Press("space");
    scenes = Table("Script", [](const QJsonObject& got) { return !HeadersOf(got).contains("Location"); });
    ASSERT_FALSE(HeadersOf(scenes).contains("Location")) << HeadersOf(scenes).join(", ").toStdString();
    Press("space");
    scenes = Table("Script", [](const QJsonObject& got) { return HeadersOf(got).contains("Location"); });
    ASSERT_EQ(HeadersOf(scenes).last(), "Location") << HeadersOf(scenes).join(", ").toStdString();
    QStringList places;
    for (const std::string& heading : now)
        places.append(LocationOf(heading));
    const QStringList shown = ColumnOf(scenes, "Location");
    EXPECT_EQ(shown, places) << QJsonDocument(scenes).toJson().toStdString();

    // In the table End reaches the new column, scrolled into view, and a click on its title sorts the scenes by
    // their places, those of one place in the script's order; a second click turns the order round.
    ASSERT_TRUE(TabUntil(InNavigatorTable));
    Press("End");
    scenes = Table("Script", [](const QJsonObject& got) {
        const QJsonObject title = got["headers"].toArray().last().toObject();
        return title["x"].toInt() + title["width"].toInt() <= kScreenWidth;
    });
    const QRect title = RectOf(scenes["headers"].toArray().last());
    const QStringList orders = ColumnOf(scenes, "Order");
    std::vector<std::pair<QString, int>> byPlace;
    for (qsizetype at = 0; at < orders.size(); ++at)
        byPlace.emplace_back(shown[at].toCaseFolded(), orders[at].toInt());
    std::ranges::sort(byPlace);
    QStringList ascending;
    for (const auto& [place, order] : byPlace)
        ascending.append(QString::number(order));
    QStringList descending = ascending;
    std::ranges::reverse(descending);
    ASSERT_NE(ascending, orders) << "the script's order is already that of its places";
    ClickTimes(title.center(), 1);
    scenes = Table("Script", [&](const QJsonObject& got) { return ColumnOf(got, "Order") == ascending; });
    EXPECT_EQ(ColumnOf(scenes, "Order"), ascending) << "the first click did not sort the scenes by place";
    ClickTimes(title.center(), 1);
    scenes = Table("Script", [&](const QJsonObject& got) { return ColumnOf(got, "Order") == descending; });
    EXPECT_EQ(ColumnOf(scenes, "Order"), descending) << "the second click did not turn the order round";
    KeepPicture("Navigator sorted by place");

    // The export holds the table's titles, the new one too, and its rows in the order shown.
    const std::optional<std::vector<QStringList>> scenesCsv = ReadCsv(Export("Scenes.csv"));
    ASSERT_TRUE(scenesCsv) << folder.Read("Scenes.csv");
    EXPECT_EQ(scenesCsv->front(), HeadersOf(scenes));
    ASSERT_EQ(static_cast<qsizetype>(scenesCsv->size()), rowCount + 1);
    const qsizetype orderColumn = HeadersOf(scenes).indexOf("Order");
    const qsizetype placeColumn = HeadersOf(scenes).indexOf("Location");
    for (qsizetype at = 0; at < rowCount; ++at) {
        EXPECT_EQ(scenesCsv->at(at + 1).at(orderColumn), descending[at]) << at;
        EXPECT_EQ(scenesCsv->at(at + 1).at(placeColumn), ColumnOf(scenes, "Location")[at]) << at;
    }

    // The script keeps the sort by place, downwards.
    const QRegularExpression scenesTable(
        R"re(TableIdentifier="NavDynScenes"[^>]*IsSortAscending="(\w+)"[^>]*SortColumn="([^"]*)")re");
    const std::string sorted = Save("Story.pwx", typed);
    const QRegularExpressionMatch sortedAfter = scenesTable.match(QString::fromStdString(sorted));
    ASSERT_TRUE(sortedAfter.hasMatch());
    EXPECT_EQ(sortedAfter.captured(2), "Location");
    EXPECT_EQ(sortedAfter.captured(1), "No");

    // View > ScriptNote Navigator shows the note, whose export quotes its title and text.
    Press("alt+v");
    Press("i");
    const QJsonObject notes =
        Table("ScriptNotes", [](const QJsonObject& got) { return got["rows"].toArray().size() == 1; });
    ASSERT_EQ(notes["rows"].toArray().size(), 1) << QJsonDocument(notes).toJson().toStdString();
    const std::optional<std::vector<QStringList>> notesCsv = ReadCsv(Export("Notes.csv"));
    ASSERT_TRUE(notesCsv) << folder.Read("Notes.csv");
    ASSERT_EQ(notesCsv->size(), 2U);
    EXPECT_EQ(notesCsv->front(), HeadersOf(notes));
    EXPECT_EQ(notesCsv->back().value(HeadersOf(notes).indexOf("Title")), R"(Props, "the letter")");
    EXPECT_EQ(notesCsv->back().value(HeadersOf(notes).indexOf("Note")), "She keeps it, \"unread\".\nCafé • later");

    // View > Tags Navigator: the scenes again, with their tags' columns, in a file of its own.
    Press("alt+v");
    Press("g");
    const QJsonObject tags =
        Table("Tags", [&](const QJsonObject& got) { return got["rows"].toArray().size() == rowCount; });
    ASSERT_EQ(tags["rows"].toArray().size(), rowCount) << QJsonDocument(tags).toJson().toStdString();
    const std::optional<std::vector<QStringList>> tagsCsv = ReadCsv(Export("Tags.csv"));
    ASSERT_TRUE(tagsCsv) << folder.Read("Tags.csv");
    EXPECT_EQ(tagsCsv->front(), HeadersOf(tags));
    EXPECT_EQ(static_cast<qsizetype>(tagsCsv->size()), rowCount + 1);

    // Quitting asks to save the panels that the menu added, and Save keeps them in the script.
    Press("ctrl+q");
    ASSERT_TRUE(Focus("^Penwick$")) << "quitting did not ask to save";
    Press("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, kPatience))
        << "the program did not quit";
    EXPECT_EQ(program.exitCode(), 0);
    const std::string saved = folder.Read("Story.pwx");
    EXPECT_THAT(saved, testing::HasSubstr(R"(TableIdentifier="NavDynScriptNotes")"));
    EXPECT_THAT(saved, testing::HasSubstr(R"(TableIdentifier="NavDynTags")"));
}

// A script without notes shows an empty notes table, whose columns a screen reader still names by their titles.
TEST_F(RealProgramNavigator, TheEmptyNotesTableNamesItsColumnsOnTheBus) {
    if (!NeedAccessibilityBus())
        return;
    const std::string script = folder.Path("Story.pwx");
    ASSERT_TRUE(MakeScript(2, script));
    ASSERT_EQ(folder.Read("Story.pwx").find("<ScriptNote "), std::string::npos);

    Start(program, {QString::fromStdString(script)});
    ASSERT_TRUE(Activate("^Story - Penwick"));
    QTest::qWait(1500);
    Press("alt+v");
    Press("i");
    const QJsonObject notes = Table("ScriptNotes", [](const QJsonObject& got) {
        return !got["headers"].toArray().isEmpty() && !HeadersOf(got).contains("");
    });
    EXPECT_TRUE(notes["rows"].toArray().isEmpty());
    const QStringList titles = HeadersOf(notes);
    EXPECT_THAT(titles, testing::Not(testing::Contains(QString()))) << QJsonDocument(notes).toJson().toStdString();
    EXPECT_TRUE(titles.contains("Title") && titles.contains("Note")) << titles.join(", ").toStdString();
}

// The Navigator that was shown when the writer quit is shown again when the program starts and opens the script:
// closing the script on the way out hides it with the script, and is no choice of the writer's to hide it.
TEST_F(RealProgramNavigator, TheNavigatorShownAtQuitIsShownAgainWhenTheScriptIsOpenedAgain) {
    if (!NeedAccessibilityBus())
        return;
    const std::string script = folder.Path("Story.pwx");
    ASSERT_TRUE(MakeScript(3, script));
    const auto rowCount = static_cast<qsizetype>(SceneHeadings(folder.Read("Story.pwx")).size());
    ASSERT_GT(rowCount, 0);
    const auto shown = [&](const QJsonObject& got) { return got["rows"].toArray().size() == rowCount; };

    Start(program, {QString::fromStdString(script)});
    ASSERT_TRUE(Activate("^Story - Penwick"));
    QTest::qWait(1500);
    EXPECT_TRUE(Read({"rows", "Script"})["table"].isNull()) << "the Navigator was shown before it was asked for";
    Press("alt+v");
    Press("n");
    ASSERT_EQ(Table("Script", shown)["rows"].toArray().size(), rowCount);
    const std::string before = folder.Read("Story.pwx");
    Press("ctrl+s");
    // A script that nothing changed may be left as it is on disk.
    static_cast<void>(QTest::qWaitFor([&] { return folder.Read("Story.pwx") != before; }, 5000));
    Press("ctrl+q");
    if (!QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 3000) && Shows("^Penwick$")) {
        ASSERT_TRUE(Focus("^Penwick$"));
        Press("Return");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, kPatience))
        << "the program did not quit";
    ASSERT_EQ(program.exitCode(), 0);

    Start(program, {QString::fromStdString(script)});
    ASSERT_TRUE(Activate("^Story - Penwick"));
    EXPECT_EQ(Table("Script", shown)["rows"].toArray().size(), rowCount)
        << "the Navigator was not shown again";
}

} // namespace
