// Runs the program itself on a display of its own, on a script saved with the window split into the script and the
// Beat Board side by side: the window opens so, a double click on the board makes a beat whose title is typed at once,
// the pointer drags it, and all of it, the split too, is there when the saved script is opened again. Beats copied
// from that board paste into the middle of a paragraph, undo and redo as one step, and are there after a reopening;
// a card dragged onto the page goes in where it was let go, as one step too. A switch to the board and back is a
// step of its own.

#include "tests/app/support/BoardScripts.h"
#include "tests/app/support/RealProgramTest.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <gmock/gmock.h>

#include <map>
#include <set>

using testing::Contains;
using testing::Key;

namespace {

struct Beat {
    std::string title;
    QRect bounds;
    bool operator==(const Beat&) const = default;
};

/// The beats of a saved script, by id, with their places on the Beat Board.
std::map<std::string, Beat> Beats(const std::string& xml) {
    std::map<std::string, Beat> beats;
    std::map<std::string, std::string> titles;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    bool onBeatBoard = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == u"DisplayBoard")
            onBeatBoard = false;
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const std::string id = attributes.value("Id").toString().toStdString();
        if (reader.name() == u"ListItem" && attributes.value("Type") == u"Beat") {
            titles[id] = attributes.value("Title").toString().toStdString();
        } else if (reader.name() == u"DisplayBoard") {
            onBeatBoard = attributes.value("Type") == u"Beat";
        } else if (reader.name() == u"Item" && onBeatBoard) {
            beats[id].bounds = QRect(attributes.value("Left").toInt(), attributes.value("Top").toInt(),
                                     attributes.value("Width").toInt(), attributes.value("Height").toInt());
        }
    }
    std::erase_if(beats, [&](const auto& beat) { return !titles.contains(beat.first); });
    for (auto& [id, beat] : beats)
        beat.title = titles[id];
    return beats;
}

/// The saved split state, as the file has it.
std::string SplitState(const std::string& xml) {
    const QRegularExpression state(R"(<SplitState[^>]*?(/>|>.*?</SplitState>))",
                                   QRegularExpression::DotMatchesEverythingOption);
    return state.match(QString::fromStdString(xml)).captured(0).toStdString();
}

/// Three beats on the board, the front one first, and a paragraph of action in the script to paste them into.
constexpr char kThreeBeats[] = R"(<ListItems>
  <ListItem Id="bea70000-0000-4000-8000-000000000001" Title="Meet" Type="Beat"><Content><Paragraph>
    <Text Font="Arial" Size="12" Style="" RevisionID="0">They meet at the pier.</Text></Paragraph></Content></ListItem>
  <ListItem Id="bea70000-0000-4000-8000-000000000002" Title="Fight" Type="Beat"><Content><Paragraph>
    <Text Font="Arial" Size="12" Style="" RevisionID="0">They fight over the boat.</Text></Paragraph></Content></ListItem>
  <ListItem Id="bea70000-0000-4000-8000-000000000003" Title="Part" Type="Beat"><Content><Paragraph>
    <Text Font="Arial" Size="12" Style="" RevisionID="0">They part at dawn.</Text></Paragraph></Content></ListItem>
</ListItems>
<DisplayBoards><DisplayBoard Type="Beat" Id="b0a40000-0000-4000-8000-000000000001" Height="2000" Width="2400"
    ScrollOrigin="0,0" ZoomLevel="100.000">
  <Item Id="bea70000-0000-4000-8000-000000000003" Left="60" Top="380" Width="240" Height="100"/>
  <Item Id="bea70000-0000-4000-8000-000000000002" Left="60" Top="220" Width="240" Height="100"/>
  <Item Id="bea70000-0000-4000-8000-000000000001" Left="60" Top="40" Width="240" Height="100"/>
</DisplayBoard></DisplayBoards>
)";
constexpr char kHarbour[] = R"(<Content>
    <Paragraph Type="Scene Heading"><Text>INT. HARBOUR - NIGHT</Text></Paragraph>
    <Paragraph Type="Action"><Text>Boats knock together in the dark water.</Text></Paragraph>
  </Content>)";

struct Paragraph {
    std::string type;
    std::string text;
    bool operator==(const Paragraph&) const = default;
};

/// The paragraphs of a saved script, and how many different identifiers they carry.
std::pair<std::vector<Paragraph>, std::size_t> ReadContent(const std::string& xml) {
    std::vector<Paragraph> paragraphs;
    std::set<std::string> identifiers;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd() && !(reader.readNext() == QXmlStreamReader::EndElement && reader.name() == u"Content")) {
        if (reader.isStartElement() && reader.name() == u"Paragraph") {
            paragraphs.push_back({reader.attributes().value("Type").toString().toStdString(), ""});
            identifiers.insert(reader.attributes().value("id").toString().toStdString());
        } else if (reader.isStartElement() && reader.name() == u"Text" && !paragraphs.empty()) {
            paragraphs.back().text += reader.readElementText().toStdString();
        }
    }
    return {paragraphs, identifiers.size()};
}

class RealProgramBeatBoard : public RealProgramTest {
protected:
    /// Where the screen shows that colour, as the smallest rectangle that holds it all.
    QRect ShownIn(const QColor& color) {
        const std::string picture = folder.Path("screen.png");
        Run("import", {"-window", "root", QString::fromStdString(picture)});
        const QImage screen(QString::fromStdString(picture));
        QRect found;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                if (screen.pixelColor(x, y) == color)
                    found |= QRect(x, y, 1, 1);
        return found;
    }

    /// Where the script's window lies on the screen.
    QRect WindowOf(const QString& title) {
        const QString window = XDoTool({"search", "--onlyvisible", "--name", title}).split('\n').value(0);
        const QStringList lines = XDoTool({"getwindowgeometry", "--shell", window}).split('\n');
        std::map<QString, int> geometry;
        for (const QString& line : lines)
            geometry[line.section('=', 0, 0)] = line.section('=', 1).toInt();
        return {geometry["X"], geometry["Y"], geometry["WIDTH"], geometry["HEIGHT"]};
    }

    /// Saves with Ctrl+S and waits until the file on disk has changed.
    std::string Save(const std::string& name, const std::string& before) {
        Press("ctrl+s");
        std::string now;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (now = folder.Read(name)) != before && !now.empty(); }, kPatience));
        return now;
    }

    void Quit() {
        Press("ctrl+q");
        ASSERT_TRUE(program.waitForFinished(kPatience));
        EXPECT_EQ(program.exitCode(), 0);
    }
};

TEST_F(RealProgramBeatBoard, ABeatMadeTypedAndDraggedOnTheBoardBesideTheScriptIsThereWhenTheScriptOpensAgain) {
    const std::string xml = BesideTheBoard(EmptyScript());
    const QString path = QString::fromStdString(folder.Write("Lantern.pwx", xml));

    Start(program, {path});
    ASSERT_TRUE(Focus("^Lantern - Penwick"));
    QTest::qWait(1500);
    const QRect window = WindowOf("^Lantern - Penwick");
    ASSERT_GT(window.width(), kSplitterPosition + 300) << "the window leaves no room for the board";

    // A double click on the empty board, to the right of the splitter, makes a beat that takes the typing at once:
    // which it can only do if the window opened with the board there.
    const QPoint made(window.left() + kSplitterPosition + 60, window.center().y() - 120);
    DoubleClick(made);
    QTest::qWait(800);
    XDoTool({"type", "--delay", "30", "The lantern goes out"});
    QTest::qWait(300);
    Press("Escape");
    QTest::qWait(500);
    const std::string typed = Save("Lantern.pwx", xml);
    const std::map<std::string, Beat> first = Beats(typed);
    ASSERT_EQ(first.size(), 1U) << "no beat was made where the board should be";
    const auto& [id, beat] = *first.begin();
    EXPECT_EQ(beat.title, "The lantern goes out");
    ASSERT_GT(beat.bounds.width(), 40);
    ASSERT_GT(beat.bounds.height(), 40);

    // The beat lies at the double click, snapped to the grid: its middle is a little below and to the right of it.
    // The board is at 100 %, so the pointer's way is the beat's in board units too.
    const QPoint grab = made + QPoint(beat.bounds.width() / 2, beat.bounds.height() / 2) - QPoint(15, 15);
    const QPoint way(150, 120);
    // A click on the empty board below ends the editing, so that the press is the card's, not its field's.
    XDoTool({"mousemove", "--sync", QString::number(made.x()), QString::number(made.y() + 200)});
    XDoTool({"click", "1"});
    QTest::qWait(500);
    Drag(grab, grab + way);
    QTest::qWait(500);
    const std::string dragged = Save("Lantern.pwx", typed);
    const std::map<std::string, Beat> moved = Beats(dragged);
    ASSERT_THAT(moved, Contains(Key(id)));
    ASSERT_EQ(moved.size(), 1U);
    const Beat& now = moved.at(id);
    EXPECT_EQ(now.title, beat.title);
    EXPECT_EQ(now.bounds.size(), beat.bounds.size());
    EXPECT_NEAR(now.bounds.left() - beat.bounds.left(), way.x(), 30);
    EXPECT_NEAR(now.bounds.top() - beat.bounds.top(), way.y(), 30);

    const std::string state = SplitState(dragged);
    EXPECT_THAT(state, testing::HasSubstr(R"(SplitMode="Vertical")"));
    EXPECT_THAT(state, testing::ContainsRegex("<ScriptPanel[^>]*>.*<BeatBoardPanel"));
    Quit();

    // Opened again, the board is beside the script once more: a double click right of the moved beat makes a second
    // beat there, and saving keeps the first where it was dragged and the split as it was.
    Start(program, {path});
    ASSERT_TRUE(Focus("^Lantern - Penwick"));
    QTest::qWait(1500);
    DoubleClick(made + QPoint(0, 260));
    QTest::qWait(800);
    XDoTool({"type", "--delay", "30", "Dawn"});
    Press("Escape");
    QTest::qWait(500);
    const std::string reopened = Save("Lantern.pwx", dragged);
    const std::map<std::string, Beat> last = Beats(reopened);
    ASSERT_EQ(last.size(), 2U) << "the board did not come back beside the script";
    EXPECT_EQ(last.at(id).title, now.title);
    EXPECT_EQ(last.at(id).bounds, now.bounds);
    EXPECT_EQ(SplitState(reopened), state);
    Quit();
}

// A click chose the card and opened its body, whose fields then took every press: a drag from the chosen card's
// title selected its text, and a drag from its bottom-left corner widened its right edge and kept its height.
TEST_F(RealProgramBeatBoard, AChosenCardDragsFromItsTitleAndItsCornerResizesTheTwoEdgesItJoins) {
    const std::string xml = BesideTheBoard(EmptyScript(), RedBeatAt(80));
    const QString path = QString::fromStdString(folder.Write("Pier.pwx", xml));
    Start(program, {path});
    ASSERT_TRUE(Focus("^Pier - Penwick"));
    QTest::qWait(1500);
    const QRect card = ShownIn(QColor(255, 0, 0));
    ASSERT_GE(card.width(), 200) << "the red card does not show";
    const Beat before = Beats(xml).begin()->second;

    // Chosen with a click on its body, then dragged by its title.
    const auto click = [this](const QPoint& at) {
        XDoTool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        XDoTool({"click", "1"});
        QTest::qWait(500);
    };
    click({card.center().x(), card.bottom() - 30});
    const QPoint way(160, 120);
    Drag(card.topLeft() + QPoint(30, 14), card.topLeft() + QPoint(30, 14) + way);
    QTest::qWait(500);
    const std::string moved = Save("Pier.pwx", xml);
    const Beat dragged = Beats(moved).begin()->second;
    EXPECT_NEAR(dragged.bounds.left() - before.bounds.left(), way.x(), 20);
    EXPECT_NEAR(dragged.bounds.top() - before.bounds.top(), way.y(), 20);
    EXPECT_EQ(dragged.bounds.size(), before.bounds.size());
    EXPECT_EQ(dragged.title, "Meet") << "the drag typed or selected in the title";

    // From just inside its bottom-left corner, up and to the right: the left edge and the bottom follow, the top
    // and the right edge stay.
    const QRect shown = card.translated(dragged.bounds.topLeft() - before.bounds.topLeft());
    const QPoint corner = shown.bottomLeft() + QPoint(4, -4);
    Drag(corner, corner + QPoint(60, -40));
    QTest::qWait(500);
    const std::string resized = Save("Pier.pwx", moved);
    const QRect now = Beats(resized).begin()->second.bounds;
    EXPECT_NEAR(now.left() - dragged.bounds.left(), 60, 20);
    EXPECT_NEAR(now.bottom() - dragged.bounds.bottom(), -40, 20);
    EXPECT_EQ(now.right(), dragged.bounds.right());
    EXPECT_EQ(now.top(), dragged.bounds.top());

    // One undo takes the resize back whole.
    Press("ctrl+z");
    QTest::qWait(500);
    EXPECT_EQ(Beats(Save("Pier.pwx", resized)).begin()->second.bounds, dragged.bounds);
    Quit();
}

TEST_F(RealProgramBeatBoard, BeatsCopiedFromTheBoardPasteIntoAParagraphUndoRedoAndAreThereWhenTheScriptOpensAgain) {
    std::string xml = EmptyScript();
    const std::size_t content = xml.find("<Content>");
    ASSERT_NE(content, std::string::npos);
    xml.replace(content, xml.find("</Content>") + std::string("</Content>").size() - content, kHarbour);
    xml = BesideTheBoard(xml, kThreeBeats);
    const QString path = QString::fromStdString(folder.Write("Harbour.pwx", xml));

    Start(program, {path});
    ASSERT_TRUE(Focus("^Harbour - Penwick"));
    QTest::qWait(1500);
    const QRect window = WindowOf("^Harbour - Penwick");
    ASSERT_GT(window.width(), kSplitterPosition + 700) << "the window leaves no room for the board";

    // The board's every beat on the clipboard, from a click on the board's empty part, right of the beats.
    XDoTool({"mousemove", "--sync", QString::number(window.left() + kSplitterPosition + 600),
             QString::number(window.center().y())});
    XDoTool({"click", "1"});
    QTest::qWait(300);
    Press("ctrl+a ctrl+c");
    QTest::qWait(300);
    // Into the action, before "dark water.": the paragraph is split, and one step takes the beats away again.
    XDoTool({"mousemove", "--sync", QString::number(window.left() + 150), QString::number(window.center().y())});
    XDoTool({"click", "1"});
    QTest::qWait(300);
    Press("ctrl+End");
    XDoTool({"key", "--repeat", "11", "--delay", "20", "Left"});
    Press("ctrl+v");
    QTest::qWait(500);
    Press("ctrl+z");
    QTest::qWait(300);
    const std::string undone = Save("Harbour.pwx", xml);
    const std::vector<Paragraph> before{{"Scene Heading", "INT. HARBOUR - NIGHT"},
                                        {"Action", "Boats knock together in the dark water."}};
    EXPECT_EQ(ReadContent(undone).first, before);
    Press("ctrl+y");
    QTest::qWait(300);
    const std::string pasted = Save("Harbour.pwx", undone);

    // In the board's order, the front beat first.
    const std::vector<Paragraph> expected{{"Scene Heading", "INT. HARBOUR - NIGHT"},
                                          {"Action", "Boats knock together in the "},
                                          {"Outline 1", "Part"},
                                          {"Summary", "They part at dawn."},
                                          {"Outline 1", "Fight"},
                                          {"Summary", "They fight over the boat."},
                                          {"Outline 1", "Meet"},
                                          {"Summary", "They meet at the pier."},
                                          {"Action", "dark water."}};
    const auto [paragraphs, identifiers] = ReadContent(pasted);
    EXPECT_EQ(paragraphs, expected);
    EXPECT_EQ(identifiers, paragraphs.size()) << "two paragraphs share an identifier";
    EXPECT_EQ(Beats(pasted).size(), 3U) << "the beats stay on the board";
    Quit();

    // Opened again and saved, the script and the board are as they were.
    Start(program, {path});
    ASSERT_TRUE(Focus("^Harbour - Penwick"));
    QTest::qWait(1000);
    // Saving waits for a change: one typed and taken back, in the script.
    XDoTool({"mousemove", "--sync", QString::number(window.left() + 150), QString::number(window.center().y())});
    XDoTool({"click", "1"});
    Press("ctrl+End");
    Type("x");
    Press("BackSpace");
    const std::string reopened = Save("Harbour.pwx", pasted);
    EXPECT_EQ(ReadContent(reopened).first, expected);
    EXPECT_EQ(Beats(reopened), Beats(pasted));
    Quit();
}

TEST_F(RealProgramBeatBoard, SwitchingTheViewIsAStepThatUndoBringsBackAndRedoTakesAgain) {
    const std::string xml = EmptyScript();
    Start(program, {QString::fromStdString(folder.Write("Switch.pwx", xml))});
    ASSERT_TRUE(Focus("^Switch - Penwick"));
    QTest::qWait(1000);
    // View > Beat Board puts the board where the script was.
    ASSERT_TRUE(OpenMenus({"alt+v"}));
    Press("d");
    QTest::qWait(800);
    const std::string board = Save("Switch.pwx", xml);
    EXPECT_THAT(SplitState(board), testing::HasSubstr("<BeatBoardPanel"));
    EXPECT_THAT(SplitState(board), testing::Not(testing::HasSubstr("<ScriptPanel")));

    Press("ctrl+z");
    QTest::qWait(800);
    const std::string undone = Save("Switch.pwx", board);
    EXPECT_THAT(SplitState(undone), testing::HasSubstr("<ScriptPanel"));
    EXPECT_THAT(SplitState(undone), testing::Not(testing::HasSubstr("<BeatBoardPanel")));

    // The script has the keys again, and Redo is theirs too.
    Press("ctrl+y");
    QTest::qWait(800);
    const std::string redone = Save("Switch.pwx", undone);
    EXPECT_EQ(SplitState(redone), SplitState(board));
    Quit();
}

// On the board that View > Beat Board puts in the script's place, Edit > Undo and Ctrl+Z take back the board's steps
// one by one, Ctrl+Y does one again, and the last Undo takes back the switch to the board.
TEST_F(RealProgramBeatBoard, UndoOnTheBoardTakesBackItsStepsAndThenTheSwitchFromTheMenuAndTheKeys) {
    const std::string xml = EmptyScript();
    Start(program, {QString::fromStdString(folder.Write("Steps.pwx", xml))});
    ASSERT_TRUE(Focus("^Steps - Penwick"));
    QTest::qWait(1000);
    ASSERT_TRUE(OpenMenus({"alt+v"}));
    Press("d");
    QTest::qWait(800);
    const QRect window = WindowOf("^Steps - Penwick");
    const QPoint made(window.left() + 200, window.top() + 250);
    DoubleClick(made);
    QTest::qWait(800);
    XDoTool({"type", "--delay", "30", "Storm"});
    Press("Escape");
    QTest::qWait(300);
    // A click on the empty board gives it the keys.
    XDoTool({"mousemove", "--sync", QString::number(made.x() + 400), QString::number(made.y() + 300)});
    XDoTool({"click", "1"});
    QTest::qWait(500);
    const std::string typed = Save("Steps.pwx", xml);
    ASSERT_EQ(Beats(typed).size(), 1U);
    ASSERT_EQ(Beats(typed).begin()->second.title, "Storm");

    ASSERT_TRUE(OpenMenus({"alt+e"}));
    Press("u");
    QTest::qWait(500);
    const std::string untyped = Save("Steps.pwx", typed);
    ASSERT_EQ(Beats(untyped).size(), 1U) << "Edit > Undo took back more than the typing";
    EXPECT_EQ(Beats(untyped).begin()->second.title, "") << "Edit > Undo did not take back the typing";

    Press("ctrl+z");
    QTest::qWait(500);
    const std::string undone = Save("Steps.pwx", untyped);
    EXPECT_TRUE(Beats(undone).empty()) << "Ctrl+Z did not take back the beat";
    EXPECT_THAT(SplitState(undone), testing::HasSubstr("<BeatBoardPanel"));

    Press("ctrl+y");
    QTest::qWait(500);
    const std::string redone = Save("Steps.pwx", undone);
    EXPECT_EQ(Beats(redone).size(), 1U) << "Ctrl+Y did not make the beat again";

    Press("ctrl+z");
    QTest::qWait(500);
    Press("ctrl+z");
    QTest::qWait(800);
    const std::string script = Save("Steps.pwx", redone);
    EXPECT_TRUE(Beats(script).empty());
    EXPECT_THAT(SplitState(script), testing::HasSubstr("<ScriptPanel"));
    EXPECT_THAT(SplitState(script), testing::Not(testing::HasSubstr("<BeatBoardPanel")));
    Quit();
}

/// One beat as large as the board's view, or larger.
constexpr char kOneWideBeat[] = R"(<ListItems>
  <ListItem Id="bea70000-0000-4000-8000-000000000001" Title="Meet" Type="Beat"><Content><Paragraph>
    <Text Font="Arial" Size="12" Style="" RevisionID="0">They meet at the pier.</Text></Paragraph></Content></ListItem>
</ListItems>
<DisplayBoards><DisplayBoard Type="Beat" Id="b0a40000-0000-4000-8000-000000000001" Height="4000" Width="4000"
    ScrollOrigin="0,0" ZoomLevel="100.000">
  <Item Id="bea70000-0000-4000-8000-000000000001" Left="0" Top="0" Width="3000" Height="2000"/>
</DisplayBoard></DisplayBoards>
)";

/// The action of a script of that many lines, "Line 1." and on.
std::string Lines(int count) {
    std::string content = R"(<Content>
    <Paragraph Type="Scene Heading"><Text>INT. HARBOUR - NIGHT</Text></Paragraph>)";
    for (int line = 1; line <= count; ++line)
        content += R"(<Paragraph Type="Action"><Text>Line )" + std::to_string(line) + ".</Text></Paragraph>";
    return content + "</Content>";
}

TEST_F(RealProgramBeatBoard, ACardDraggedOntoThePageBecomesItsTitleThereInOneStep) {
    constexpr int kLines = 40;
    std::string xml = EmptyScript();
    const std::size_t content = xml.find("<Content>");
    ASSERT_NE(content, std::string::npos);
    xml.replace(content, xml.find("</Content>") + std::string("</Content>").size() - content, Lines(kLines));
    xml = BesideTheBoard(xml, kOneWideBeat);
    Start(program, {QString::fromStdString(folder.Write("Drop.pwx", xml))});
    ASSERT_TRUE(Focus("^Drop - Penwick"));
    QTest::qWait(1500);
    const QRect window = WindowOf("^Drop - Penwick");
    ASSERT_GT(window.width(), kSplitterPosition + 300) << "the window leaves no room for the board";

    // The card covers all of the board that shows, wherever the view has scrolled to: pressed anywhere there, it is
    // dragged over the splitter into the script's page, halfway down.
    const QPoint meet(window.left() + kSplitterPosition + 300, window.center().y());
    Drag(meet, QPoint(window.left() + kSplitterPosition - 60, window.center().y()));
    QTest::qWait(800);
    const std::string dropped = Save("Drop.pwx", xml);
    const std::vector<Paragraph> after = ReadContent(dropped).first;
    const std::vector<Paragraph> before = ReadContent(xml).first;
    const auto title = std::ranges::find(after, Paragraph{"Outline 1", "Meet"});
    ASSERT_NE(title, after.end()) << "the card's title did not reach the script";
    const auto at = title - after.begin();
    EXPECT_GT(at, 1) << "the card went to the top, not where it was let go";
    EXPECT_LT(at, static_cast<long>(after.size()) - 1) << "the card went to the end, not where it was let go";
    // Apart from the title, the script is as it was, a line perhaps split where the card went in.
    // The title leaves the caret in an empty paragraph after it, as a paste of cards does.
    std::vector<Paragraph> rest = after;
    rest.erase(rest.begin() + at);
    if (static_cast<std::size_t>(at) < rest.size() && rest[at].text.empty())
        rest.erase(rest.begin() + at);
    if (static_cast<std::size_t>(at) < rest.size() && rest.size() == before.size() + 1 &&
        rest[at - 1].type == rest[at].type) {
        rest[at - 1].text += rest[at].text;
        rest.erase(rest.begin() + at);
    }
    EXPECT_EQ(rest, before);
    EXPECT_EQ(Beats(dropped).size(), 1U) << "the card stays on the board";

    // One step takes it all back, and the same step does it again.
    Press("ctrl+z");
    QTest::qWait(500);
    const std::string undone = Save("Drop.pwx", dropped);
    EXPECT_EQ(ReadContent(undone).first, before);
    Press("ctrl+y");
    QTest::qWait(500);
    EXPECT_EQ(ReadContent(Save("Drop.pwx", undone)).first, after);
    Quit();
}

} // namespace
