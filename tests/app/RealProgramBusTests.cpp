// Runs the program itself on a display and a desktop bus of its own, and reads it as a screen reader does: through
// the accessibility bus alone, knowing nothing of its widgets, it finds every control named, the Navigator's scene
// table by its headers, a scene by its heading there and on the Story Map, and a beat of the Beat Board by its
// title, and sees the keyboard choose each. A writer who works by the keyboard alone shows a trait's column in the
// characters table, walks the Navigator with Tab both ways and leaves it with F6, gives a character a role, finds it
// again after a restart, exports the table and quits. In a comparison of two drafts, it hears a changed line as such.

#include "collab/PWCollabFactory.h"
#include "platform/prefs/PWPreference.h"
#include "tests/app/support/RealProgramBusTest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <gmock/gmock.h>

#include <functional>
#include <optional>

namespace {

/// More than the Navigator's toolbar holds between its search and its table.
constexpr int kMostTabStops = 20;

constexpr char kStorm[] = "The storm breaks";
constexpr char kLetter[] = "Mara keeps the letter";

/// Two beats on the script's Beat Board, side by side.
const QByteArray kBoard = R"(<ListItems>
    <ListItem Id="bea70000-0000-4000-8000-000000000001" Title="The storm breaks" Type="Beat"/>
    <ListItem Id="bea70000-0000-4000-8000-000000000002" Title="Mara keeps the letter" Type="Beat"/></ListItems>
  <DisplayBoards><DisplayBoard Type="Beat" Id="b0a40000-0000-4000-8000-000000000001">
    <Item Id="bea70000-0000-4000-8000-000000000001" Left="40" Top="60" Width="240" Height="120"/>
    <Item Id="bea70000-0000-4000-8000-000000000002" Left="400" Top="60" Width="240" Height="120"/>
  </DisplayBoard></DisplayBoards>
</Penwick>)";

class RealProgramBus : public RealProgramBusTest {
protected:
    /// A script of a few scenes with two beats on its Beat Board; its first heading that only one scene has,
    /// after the first scene.
    std::string MakeStory(const std::string& name) {
        const std::string path = folder.Path(name);
        QProcess make;
        make.start("python3", {QT_TESTCASE_SOURCEDIR "/../scripts/make-script", "4", QString::fromStdString(path)});
        EXPECT_TRUE(make.waitForFinished(kPatience));
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray xml = file.readAll();
        file.close();
        std::vector<QByteArray> headings;
        for (qsizetype at = 0; (at = xml.indexOf(R"(Type="Scene Heading"><Text>)", at)) >= 0;) {
            at = xml.indexOf("<Text>", at) + 6;
            headings.push_back(xml.mid(at, xml.indexOf("</Text>", at) - at));
        }
        if (!headings.empty())
            mFirstHeading = QString::fromUtf8(headings.front());
        for (std::size_t scene = 1; scene < headings.size(); ++scene) {
            if (std::count(headings.begin(), headings.end(), headings[scene]) == 1)
                mHeading = QString::fromUtf8(headings[scene]);
            if (!mHeading.isEmpty())
                break;
        }
        xml.replace("</Penwick>", kBoard);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
        return path;
    }

    QString mHeading;
    QString mFirstHeading;
};

/// The scene tables' rows whose cell reads the heading, with the table they lie in.
struct SceneMatch {
    QJsonObject table;
    QJsonObject cell;
};

std::optional<SceneMatch> FindScene(const QJsonObject& answer) {
    for (const QJsonValue table : answer["tables"].toArray()) {
        const QJsonArray matches = table["matches"].toArray();
        if (!matches.isEmpty())
            return SceneMatch{table.toObject(), matches.first().toObject()};
    }
    return std::nullopt;
}

/// The Story Map's card of a scene: the one card of the map whose name holds the heading.
QJsonObject FindStoryMapScene(const QJsonObject& answer) {
    QJsonArray found;
    for (const QJsonValue card : answer["cards"].toArray()) {
        if (card["list"].toString() == "Story Map cards")
            found.append(card);
    }
    return found.size() == 1 ? found.first().toObject() : QJsonObject();
}

/// The one list item of the answer, or the one in the named list; none when there are more.
QJsonObject FindBeat(const QJsonObject& answer, const QString& list = {}) {
    QJsonArray beats;
    for (const QJsonValue beat : answer["beats"].toArray()) {
        if (list.isEmpty() || beat["list"].toString() == list)
            beats.append(beat);
    }
    return beats.size() == 1 ? beats.first().toObject() : QJsonObject();
}

bool Has(const QJsonObject& node, const char* state) {
    return node["states"].toArray().contains(QJsonValue(state));
}

TEST_F(RealProgramBus, AScreenReaderFindsASceneByItsHeadingAndABeatByItsTitleAndFollowsTheKeyboard) {
    if (!NeedAccessibilityBus())
        return;
    const std::string script = MakeStory("Story.pwx");
    ASSERT_FALSE(mHeading.isEmpty());

    Start(program, {QString::fromStdString(script)});
    ASSERT_TRUE(Activate("^Story - Penwick"));
    QTest::qWait(1500);

    // The Story Map above the script reads the script's scenes as cards, each by the scene's heading, not as beats.
    const QJsonObject mapped = FindStoryMapScene(
        ReadUntil({"card", mHeading}, [](const QJsonObject& got) { return !FindStoryMapScene(got).isEmpty(); }));
    ASSERT_FALSE(mapped.isEmpty()) << "no card of the Story Map reads " << mHeading.toStdString();
    EXPECT_TRUE(mapped["name"].toString().startsWith("Scene ")) << mapped["name"].toString().toStdString();
    EXPECT_TRUE(mapped["name"].toString().contains(mHeading, Qt::CaseInsensitive));
    EXPECT_TRUE(mapped["window"].toString().startsWith("Story")) << mapped["window"].toString().toStdString();

    // Then View > Beat Board, in the script's window: the beats read as named items of a list, and the arrow keys move
    // the focus from one to the next.
    Press("alt+v");
    Press("d");
    QJsonObject beat =
        FindBeat(ReadUntil({"beat", kLetter}, [](const QJsonObject& got) { return !FindBeat(got).isEmpty(); }));
    ASSERT_FALSE(beat.isEmpty()) << "no beat on the bus is named " << kLetter;
    EXPECT_TRUE(beat["window"].toString().startsWith("Story")) << beat["window"].toString().toStdString();
    EXPECT_EQ(beat["listRole"].toString(), "list");
    EXPECT_FALSE(FindBeat(Read({"beat", kStorm})).isEmpty());
    ExpectEveryControlNamed("with the Beat Board shown");
    KeepPicture("Beat Board");

    // Tab walks the cards in the board's order and chooses each in turn; Return opens the chosen one for editing.
    Press("Tab");
    EXPECT_TRUE(Has(FindBeat(Read({"beat", kStorm})), "selected"));
    Press("Tab");
    beat =
        FindBeat(ReadUntil({"beat", kLetter}, [](const QJsonObject& got) { return Has(FindBeat(got), "selected"); }));
    EXPECT_TRUE(Has(beat, "selected")) << "Tab did not reach the beat " << kLetter;
    EXPECT_TRUE(Has(beat, "focused"));
    EXPECT_FALSE(Has(FindBeat(Read({"beat", kStorm})), "selected"));
    Press("Return");
    Type(" at dawn");
    Press("Escape");
    EXPECT_FALSE(FindBeat(ReadUntil({"beat", QString(kLetter) + " at dawn"},
                                    [](const QJsonObject& got) { return !FindBeat(got).isEmpty(); }))
                     .isEmpty())
        << "Return did not open the chosen beat's title for typing";

    // View > Index Cards - Summary by its key, in the same panel: the scenes read as cards named by number, heading
    // and page, as the Story Map above reads them too.
    Press("alt+v");
    Press("u");
    const QString firstCard = "Scene 1, " + mFirstHeading + ", page 1";
    const QJsonObject card = FindBeat(
        ReadUntil({"beat", firstCard}, [](const QJsonObject& got) { return !FindBeat(got, "Index Cards").isEmpty(); }),
        "Index Cards");
    ASSERT_FALSE(card.isEmpty()) << "no card on the bus is named " << firstCard.toStdString();
    EXPECT_EQ(card["listRole"].toString(), "list");
    EXPECT_EQ(card["list"].toString(), "Index Cards");
    KeepPicture("Index Cards");
    // Return opens the chosen card's heading and Tab its summary: the field being typed in reads by its name, with
    // what was typed, among the cards.
    Press("Return");
    Press("Tab");
    Type("Fog");
    const QJsonObject summary =
        ReadUntil({"focus"}, [](const QJsonObject& got) { return got["focus"]["name"] == "Summary"; })["focus"]
            .toObject();
    EXPECT_EQ(summary["role"].toString(), "text");
    EXPECT_FALSE(Read({"text", "Fog"})["text"].isNull()) << "the summary being typed is not read";
    Press("Escape");

    // View > Navigator by its key; the scene table reads with its headers, and the heading in one of its cells.
    Press("alt+v");
    Press("n");
    QJsonObject answer = ReadUntil({"scene", mHeading}, [](const QJsonObject& got) { return bool(FindScene(got)); });
    std::optional<SceneMatch> scene = FindScene(answer);
    ASSERT_TRUE(scene) << "no table on the bus has a row for " << mHeading.toStdString() << ": "
                       << QJsonDocument(answer).toJson().toStdString();
    EXPECT_EQ(scene->table["window"].toString(), "Navigator");
    EXPECT_EQ(scene->cell["header"].toString(), "Script") << "the heading lies in the column of the scene's text";
    for (const QJsonValue header : scene->table["headers"].toArray())
        EXPECT_FALSE(header.toString().trimmed().isEmpty()) << "a column of the scene table has no header";
    EXPECT_FALSE(scene->cell["selected"].toBool());

    // F6 reaches the Navigator's search from the board; the typed heading leaves its row. Tab goes on, as a
    // screen reader's user goes, until the bus tells of a cell of the table, where Space chooses the row.
    Press("F6");
    const QJsonObject search = Read({"focus"})["focus"].toObject();
    EXPECT_EQ(search["name"].toString(), "Search");
    EXPECT_EQ(search["window"].toString(), "Navigator");
    Type(mHeading);
    QTest::qWait(800);
    QJsonObject focus;
    for (int stop = 0; stop < kMostTabStops && focus["role"] != "table cell"; ++stop) {
        Press("Tab");
        focus = Read({"focus"})["focus"].toObject();
        EXPECT_FALSE(focus["name"].toString().isEmpty() && focus["role"] != "table cell")
            << "Tab reached an unnamed " << focus["role"].toString().toStdString();
    }
    ASSERT_EQ(focus["role"], "table cell") << "Tab never reached the scene table";
    EXPECT_EQ(focus["window"].toString(), "Navigator");
    Press("space");
    ExpectEveryControlNamed("with the Navigator shown");
    KeepPicture("Navigator");
    answer = ReadUntil({"scene", mHeading}, [](const QJsonObject& got) {
        const std::optional<SceneMatch> found = FindScene(got);
        return found && found->cell["selected"].toBool();
    });
    scene = FindScene(answer);
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->cell["selected"].toBool()) << "the keyboard chose no row of the scene heading";
    EXPECT_EQ(program.state(), QProcess::Running);
}

} // namespace

namespace {

/// The characters table's header titles, without the blank that ends a trait's title.
QStringList Headers(const QJsonObject& table) {
    QStringList titles;
    for (const QJsonValue header : table["headers"].toArray())
        titles.append(header.toString().trimmed());
    return titles;
}

class RealProgramBusCharacters : public RealProgramBus {
protected:
    /// The table that has a cell reading `text`, once the bus shows one that `met` accepts.
    std::optional<SceneMatch> TableWith(
        const QString& text,
        const std::function<bool(const SceneMatch&)>& met = [](const SceneMatch&) { return true; }) {
        const QJsonObject answer = ReadUntil({"scene", text}, [&](const QJsonObject& got) {
            const std::optional<SceneMatch> found = FindScene(got);
            return found && met(*found);
        });
        return FindScene(answer);
    }

    /// Opens the script, shows the Navigator's scenes and then, by View > Character Navigator's key, its characters.
    void ShowTheCharactersOf(const std::string& script) {
        Start(program, {QString::fromStdString(script)});
        ASSERT_TRUE(Activate("^Story - Penwick"));
        QTest::qWait(1500);
        Press("alt+v");
        Press("n");
        ASSERT_TRUE(TableWith(mHeading)) << "the Navigator did not show its scenes";
        Press("alt+v");
        Press("h");
    }
};

TEST_F(RealProgramBusCharacters, AWriterGivesACharacterARoleThatTheScriptKeepsAndExportsTheTable) {
    if (!NeedAccessibilityBus())
        return;
    const std::string script = MakeStory("Story.pwx");
    ASSERT_NO_FATAL_FAILURE(ShowTheCharactersOf(script));
    std::optional<SceneMatch> characters =
        TableWith("MARA", [](const SceneMatch& found) { return found.cell["header"].toString() == "Character"; });
    ASSERT_TRUE(characters) << "no table of characters shows MARA";
    ASSERT_EQ(characters->cell["header"].toString(), "Character");
    EXPECT_FALSE(Headers(characters->table).contains("Role"));

    // F6 to the Navigator, Tab to Columns, then its list: the last heading is the traits', where the typed name
    // finds Role, which Space shows.
    Press("F6");
    ASSERT_TRUE(TabTo("Columns"));
    Press("space");
    // The list comes after the toolbar, just before its Add Trait button.
    ASSERT_TRUE(TabTo("Add Trait")) << "Tab from the toolbar never reached the columns panel";
    Press("shift+Tab");
    Press("End");
    Press("Right");
    Type("Role");
    QTest::qWait(300);
    EXPECT_EQ(Read({"focus"})["focus"].toObject()["name"].toString(), "Role");
    Press("space");
    KeepPicture("Columns");
    characters = TableWith("MARA", [](const SceneMatch& found) { return Headers(found.table).contains("Role"); });
    ASSERT_TRUE(characters);
    ASSERT_TRUE(Headers(characters->table).contains("Role")) << "Space did not show the Role column";
    EXPECT_EQ(Headers(characters->table).last(), "Role");

    // From the list, Tab walks the Navigator as it lies on the screen and round: the table, whose cells Tab moves
    // between and which Ctrl+Tab leaves, then the tabs, the search and the toolbar, and back to the list. Shift+Tab
    // walks the same way back.
    const auto inTable = [](const QJsonObject& at) { return at["parent"] == "Characters"; };
    std::vector<QJsonObject> walk{Read({"focus"})["focus"].toObject()};
    ASSERT_EQ(walk.front()["parent"], "Columns shown");
    for (int stop = 0; stop < 2 * kMostTabStops; ++stop) {
        Press(inTable(walk.back()) ? "ctrl+Tab" : "Tab");
        walk.push_back(Read({"focus"})["focus"].toObject());
        if (walk.back() == walk.front())
            break;
    }
    QStringList names;
    for (const QJsonObject& at : walk)
        names << at["role"].toString() + " " + at["name"].toString();
    ASSERT_EQ(walk.back(), walk.front()) << "Tab did not come round: " << names.join(", ").toStdString();
    const auto place = [&](const std::function<bool(const QJsonObject&)>& is) {
        return std::ranges::find_if(walk, is) - walk.begin();
    };
    const auto named = [](const char* name) { return [name](const QJsonObject& at) { return at["name"] == name; }; };
    const auto tabs = [](const QJsonObject& at) { return at["role"] == "page tab list"; };
    const std::vector<std::ptrdiff_t> order{
        place(named("Add Trait")), place(inTable),          place(tabs),
        place(named("Search")),    place(named("Columns")), static_cast<std::ptrdiff_t>(walk.size()) - 1};
    EXPECT_TRUE(std::ranges::is_sorted(order) && std::ranges::adjacent_find(order) == order.end())
        << names.join(", ").toStdString();
    for (const QJsonObject& at : walk)
        EXPECT_EQ(at["window"], "Navigator") << names.join(", ").toStdString();
    for (auto back = walk.rbegin() + 1; back != walk.rend(); ++back) {
        Press(inTable(*(back - 1)) ? "ctrl+shift+Tab" : "shift+Tab");
        EXPECT_EQ(Read({"focus"})["focus"].toObject(), *back) << names.join(", ").toStdString();
    }

    // Tab goes on from the list to the table, where the arrow keys reach MARA's row; End reaches Role, where F2
    // opens the cell for "Lead".
    QJsonObject focus;
    for (int stop = 0; stop < kMostTabStops && focus["role"] != "table cell"; ++stop) {
        Press("Tab");
        focus = Read({"focus"})["focus"].toObject();
    }
    ASSERT_EQ(focus["role"], "table cell") << "Tab never reached the characters table";
    for (int row = 0; row < kMostTabStops && focus["name"] != "MARA"; ++row) {
        Press("Down");
        focus = Read({"focus"})["focus"].toObject();
    }
    ASSERT_EQ(focus["name"], "MARA");
    Press("End");
    Press("F2");
    Type("Lead");
    Press("Return");
    characters = TableWith("Lead");
    ASSERT_TRUE(characters) << "no cell reads Lead";
    EXPECT_EQ(characters->cell["header"].toString().trimmed(), "Role");
    // F6 leaves the table, and the Navigator, for the script's window.
    Press("F6");
    const QJsonObject left = Read({"focus"})["focus"].toObject();
    EXPECT_NE(left["window"], "Navigator")
        << "F6 stayed in the Navigator, at " << left["name"].toString().toStdString();

    // Quitting asks to save the edit, and Save saves it.
    const std::string before = folder.Read("Story.pwx");
    Press("ctrl+q");
    ASSERT_TRUE(Focus("^Penwick$")) << "quitting did not ask to save";
    KeepPicture("Quit");
    Press("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, kPatience))
        << "the program did not quit";
    const std::string saved = folder.Read("Story.pwx");
    EXPECT_NE(saved, before) << "quitting did not save the role";
    EXPECT_THAT(saved, testing::HasSubstr("Lead"));

    // Started again, the Navigator, shown at quit, is shown again on the characters, where MARA is still the lead.
    Start(program, {QString::fromStdString(script)});
    ASSERT_TRUE(Activate("^Story - Penwick"));
    QTest::qWait(1500);
    characters = TableWith("Lead");
    ASSERT_TRUE(characters) << "the reopened script has no role of Lead";
    EXPECT_EQ(characters->cell["header"].toString().trimmed(), "Role");

    // Export, from the script: F6 to the search, Tab to Export, and the file dialog takes the name typed in it.
    const std::string csv = ExportNavigatorTable("Characters.csv", "^Story - Penwick");
    ASSERT_FALSE(csv.empty()) << "nothing was exported";
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_THAT(
        csv, testing::HasSubstr("\"Character\",\"Highlight Color\",\"Highlight Dialogues\",\"Voice\",\"Role \"\r\n"));
    EXPECT_THAT(csv, testing::HasSubstr("\"MARA\",\"\",\"0\",\"\",\"Lead\"\r\n"));
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");

    // With the script's window given the keyboard again, Ctrl+Q ends the program, since the export left nothing to
    // save.
    Press("ctrl+q");
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, kPatience))
        << "Ctrl+Q after the export did not end the program";
    EXPECT_EQ(program.exitCode(), 0);
}

// Renaming a character in the table asks first whether to rename every cue; once the writer agrees, the keys are
// back on the table's rows, where the writer left them, and not on whatever control comes next in the window.
TEST_F(RealProgramBusCharacters, RenamingACharacterEverywhereGivesTheKeysBackToTheRows) {
    if (!NeedAccessibilityBus())
        return;
    const std::string script = MakeStory("Story.pwx");
    ASSERT_NO_FATAL_FAILURE(ShowTheCharactersOf(script));
    ASSERT_TRUE(TableWith("MARA", [](const SceneMatch& found) { return found.cell["header"] == "Character"; }));

    // F6 to the search, Down to the rows, then down to MARA, whose name F2 opens.
    Press("F6");
    Press("Down");
    QJsonObject focus = Read({"focus"})["focus"].toObject();
    for (int row = 0; row < kMostTabStops && focus["name"] != "MARA"; ++row) {
        Press("Down");
        focus = Read({"focus"})["focus"].toObject();
    }
    ASSERT_EQ(focus["name"], "MARA");
    Press("F2");
    Press("ctrl+a");
    Type("MARAH");
    Press("Return");
    // The question takes the keys; Enter answers Rename.
    QTest::qWait(1500);
    KeepPicture("Rename Character");
    Press("Return");

    const QJsonObject renamed = ReadUntil(
        {"text", "MARAH"}, [](const QJsonObject& got) { return got["text"]["name"] == "Penwick Text Editor"; });
    ASSERT_EQ(renamed["text"]["name"], "Penwick Text Editor") << "the script's cues were not renamed";
    focus = ReadUntil({"focus"}, [](const QJsonObject& got) { return got["focus"]["parent"] == "Characters"; })["focus"]
                .toObject();
    EXPECT_EQ(focus["role"], "table cell") << "the keys went to " << focus["name"].toString().toStdString();
    EXPECT_EQ(focus["parent"], "Characters");
}

// A character's "Highlight Dialogues" cell shows a check box and no text: a screen reader hears whether it is
// checked, and hears the change when Space on the cell ticks it and ticks it off again.
TEST_F(RealProgramBusCharacters, AHighlightDialoguesCellReadsAsCheckedOrNotAndSpaceTicksIt) {
    if (!NeedAccessibilityBus())
        return;
    const std::string script = MakeStory("Story.pwx");
    ASSERT_NO_FATAL_FAILURE(ShowTheCharactersOf(script));
    ASSERT_TRUE(
        TableWith("MARA", [](const SceneMatch& found) { return found.cell["header"].toString() == "Character"; }));

    // MARA's cell under "Highlight Dialogues", as the bus reads it.
    const auto highlight = [](const QJsonObject& answer) {
        const QJsonObject table = answer["table"].toObject();
        QStringList headers;
        for (const QJsonValue header : table["headers"].toArray())
            headers.append(header["name"].toString().trimmed());
        const qsizetype column = headers.indexOf("Highlight Dialogues");
        const QJsonArray rows = table["rows"].toArray();
        for (qsizetype row = 0; column >= 0 && row < rows.size(); ++row) {
            if (rows[row].toArray()[0].toString() == "MARA")
                return QJsonObject{{"column", column - headers.indexOf("Character")},
                                   {"states", table["states"].toArray()[row].toArray()[column]}};
        }
        return QJsonObject();
    };
    QJsonObject cell = highlight(Read({"rows", "Characters"}));
    ASSERT_FALSE(cell.isEmpty()) << "the characters table has no Highlight Dialogues cell for MARA";
    EXPECT_FALSE(Has(cell, "checked"));

    // F6 to the Navigator, Tab to the table, Down to MARA and Right to the check box, where Space ticks it.
    Press("F6");
    QJsonObject focus;
    for (int stop = 0; stop < kMostTabStops && focus["role"] != "table cell"; ++stop) {
        Press("Tab");
        focus = Read({"focus"})["focus"].toObject();
    }
    ASSERT_EQ(focus["role"], "table cell") << "Tab never reached the characters table";
    Press("Home");
    focus = Read({"focus"})["focus"].toObject();
    for (int row = 0; row < kMostTabStops && focus["name"] != "MARA"; ++row) {
        Press("Down");
        focus = Read({"focus"})["focus"].toObject();
    }
    ASSERT_EQ(focus["name"], "MARA");
    for (int step = 0; step < cell["column"].toInt(); ++step)
        Press("Right");
    EXPECT_TRUE(Has(highlight(Read({"rows", "Characters"})), "focused")) << "Right did not reach the check box";
    Press("space");
    cell = highlight(
        ReadUntil({"rows", "Characters"}, [&](const QJsonObject& got) { return Has(highlight(got), "checked"); }));
    EXPECT_TRUE(Has(cell, "checked")) << "Space did not tick the cell, or the bus did not hear it";
    KeepPicture("Highlight Dialogues");
    Press("space");
    cell = highlight(
        ReadUntil({"rows", "Characters"}, [&](const QJsonObject& got) { return !Has(highlight(got), "checked"); }));
    EXPECT_FALSE(Has(cell, "checked")) << "a second Space did not tick the cell off";
}

// A comparison of two drafts marks each line that differs with an asterisk in the margin; a screen reader, which
// follows the caret down the script, hears that such a line changed, and only there.
TEST_F(RealProgramBus, AComparisonsChangedLineIsHeardAsTheCaretReachesIt) {
    if (!NeedAccessibilityBus())
        return;
    QFile sample(QT_TESTCASE_SOURCEDIR "/../data/Samples/LastPost.pwx");
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QString draft = QString::fromUtf8(sample.readAll());
    const QString line = "On both sides the tide is coming in.";
    ASSERT_TRUE(draft.contains(line));
    const std::string original = folder.Write("LastPost.pwx", draft.toStdString());
    const std::string copy =
        folder.Write("Copy.pwx", QString(draft).replace(line, line + " Suddenly lightning.").toStdString());

    Start(program, {QString::fromStdString(original)});
    ASSERT_TRUE(Activate("^LastPost - Penwick$"));
    Press("alt+t");
    Press("r");
    ASSERT_TRUE(Focus("^Choose a Script to Compare With$"));
    Press("ctrl+a");
    Type(QString::fromStdString(copy) + '\r');
    ASSERT_TRUE(Activate("^LastPost Changes\\* - Penwick$"));
    Press("ctrl+Home");

    // Down, line by line, until the description of what has the keyboard says so, hearing it nowhere before.
    constexpr int kMostLines = 80;
    QString heard;
    for (int lines = 0; lines < kMostLines && !heard.endsWith("Changed Line"); ++lines) {
        Press("Down");
        heard = Focused()["description"].toString();
    }
    ASSERT_TRUE(heard.endsWith(", Changed Line")) << "last heard: " << heard.toStdString();
    EXPECT_TRUE(heard.startsWith("Action Element")) << heard.toStdString();
    const QJsonObject text = Read({"text", "Suddenly lightning"})["text"].toObject();
    const int caret = text["caret"].toInt();
    const int changed = text["offset"].toInt();
    // On the line that holds the added words: a line holds sixty-one characters at most.
    EXPECT_GE(caret, changed - 61);
    EXPECT_LE(caret, changed + 18);

    Press("ctrl+Home");
    EXPECT_FALSE(Focused()["description"].toString().endsWith("Changed Line")) << "the first line is as it was";
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

} // namespace

namespace {

/// A window that the menus open: the keys that open its menus, the item's key, and its title as the bus reads it.
struct MenuWindow {
    QStringList menus;
    QString item;
    QString title;
};

const MenuWindow kMenuWindows[] = {
    {{"alt+f"}, "t", "Choose a Template"},
    {{"alt+f"}, "f", "Save As PDF"},
    {{"alt+f"}, "u", "Page Setup"},
    {{"alt+f"}, "w", "Print Preview"},
    {{"alt+f"}, "p", "Print Script"},
    {{"alt+f"}, "l", "Collaborate"},
    {{"alt+e"}, "f", "Find/Goto"},
    {{"alt+e", "b"}, "e", "Bookmarks"},
    // The card of emoji lies over the script's window and has no title of its own.
    {{"alt+i"}, "e", ""},
    {{"alt+o"}, "e", "Elements"},
    {{"alt+o"}, "f", "Font"},
    {{"alt+d"}, "p", "Page Layout"},
    {{"alt+d"}, "h", "Header and Footer"},
    {{"alt+d"}, "w", "Watermark"},
    {{"alt+t", "e"}, "s", "Scene Report"},
    {{"alt+t", "a"}, "a", "Assign Voices"},
    {{"alt+t"}, "p", "Spelling"},
    {{"alt+t"}, "t", "Thesaurus"},
    {{"alt+t"}, "f", "Format Assistant"},
};

// Each window that a menu opens takes the keyboard, reads every control that it offers by a name of its own, lets
// Tab walk round its controls, and closes with Escape, giving the keyboard back to the script.
TEST_F(RealProgramBus, EveryWindowThatTheMenusOpenNamesItsControlsTabsRoundAndClosesWithEscape) {
    if (!NeedAccessibilityBus())
        return;
    // A server set is what offers collaboration; none answers there, and its window opens without one.
    PWPreference().Save(PWCollabFactory::kServerHostKey, std::string("127.0.0.1"));
    const std::string script = MakeStory("Story.pwx");
    Start(program, {QString::fromStdString(script)});
    ASSERT_TRUE(Activate("^Story - Penwick"));
    QTest::qWait(1500);
    const QJsonObject editor = Focused();
    ASSERT_EQ(editor["name"], "Penwick Text Editor");
    // The script's text as the keyboard left it, wherever its caret is.
    const auto inScript = [&](const QJsonObject& at) {
        return at["role"] == editor["role"] && at["name"] == editor["name"] && at["window"] == editor["window"];
    };

    for (const MenuWindow& window : kMenuWindows) {
        const std::string label = (window.menus.join(' ') + ' ' + window.item).toStdString();
        ASSERT_TRUE(OpenMenus(window.menus)) << label;
        Press(window.item);
        const QJsonObject opened =
            ReadUntil({"focus"},
                      [&](const QJsonObject& got) {
                          return got["focus"]["window"] == window.title && !inScript(got["focus"].toObject());
                      })["focus"]
                .toObject();
        ASSERT_EQ(opened["window"].toString().toStdString(), window.title.toStdString())
            << label << " did not give its window the keyboard";
        ExpectEveryControlNamed(("in " + label).c_str());
        // Tab walks the window's controls and comes round to where it began, never leaving the window.
        std::vector<QJsonObject> walk{opened};
        for (int stop = 0; stop < 2 * kMostTabStops && (walk.size() == 1 || walk.back() != opened); ++stop) {
            Press("Tab");
            walk.push_back(Focused());
            // The reader passes over a pane that only scrolls, such as the preview's pages, and reads no focus there.
            if (!walk.back().isEmpty()) {
                EXPECT_EQ(walk.back()["window"].toString().toStdString(), window.title.toStdString())
                    << "Tab left " << label;
            }
        }
        EXPECT_EQ(walk.back(), opened) << "Tab did not come round in " << label << ", from "
                                       << opened["name"].toString().toStdString() << " to "
                                       << walk.back()["name"].toString().toStdString();
        Press("Escape");
        const QJsonObject back =
            ReadUntil({"focus"}, [&](const QJsonObject& got) { return inScript(got["focus"].toObject()); })["focus"]
                .toObject();
        ASSERT_TRUE(inScript(back)) << "Escape did not close " << label << " for the script: the keyboard is at "
                                    << QJsonDocument(back).toJson(QJsonDocument::Compact).toStdString();
    }
}

} // namespace
