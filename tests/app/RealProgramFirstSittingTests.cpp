// Runs the program itself on a display and in a home of its own, so that it starts as on a new machine, through a
// writer's first sitting: the first questions answered to begin on the Beat Board, four beats made, dragged and sent
// to the script, three scenes typed, a misspelt word put right from its menu, a scene found with the Navigator's
// Search, a scene report saved as PDF, two drafts compared, and the script saved, quit and opened again, with nothing
// lost and nothing shown as changed that the writer did not change.

#include "tests/app/support/RealProgramTest.h"
#include "tests/app/support/SavedScript.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <gmock/gmock.h>

#include <regex>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

namespace {

/// The paragraphs of a saved script that hold words, the headings in capitals as the page shows them.
std::vector<std::pair<std::string, std::string>> WordsOf(const std::string& xml) {
    auto paragraphs = SavedParagraphs(xml);
    std::erase_if(paragraphs, [](const auto& paragraph) { return paragraph.second.empty(); });
    for (auto& [element, text] : paragraphs)
        if (element == "Scene Heading")
            text = QString::fromStdString(text).toUpper().toStdString();
    return paragraphs;
}

/// The words of a saved script that carry a colour or are struck out, as a comparison marks them.
std::string Marked(const std::string& xml) {
    std::string marked;
    const std::regex run(R"re(<Text [^>]*(Color="#[0-9A-F]+"|Strikeout)[^>]*>([^<]*)</Text>)re");
    const std::string body = xml.substr(0, xml.find("</Content>"));
    for (auto found = std::sregex_iterator(body.begin(), body.end(), run); found != std::sregex_iterator(); ++found)
        marked += (*found)[2].str();
    return marked;
}

/// Where a spelling mark's red shows in that part of the screen, as the smallest rectangle that holds it all.
QRect RedWithin(const QImage& screen, const QRect& within) {
    QRect found;
    const QRect area = within.intersected(screen.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const QColor point = screen.pixelColor(x, y);
                point.red() > 180 && point.green() < 120 && point.blue() < 120)
                found |= QRect(x, y, 1, 1);
    return found;
}

class RealProgramFirstSitting : public RealProgramTest {
protected:
    void SetUp() override {
        RealProgramTest::SetUp();
        // Nothing that the tests before saved: no settings, no recent files, no answers to the first questions.
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
            const QString path = QString::fromStdString(folder.Path("home/")) + variable;
            QDir().mkpath(path);
            environment.insert(variable, path);
        }
    }

    QImage Screen() {
        const std::string picture = folder.Path("screen.png");
        Run("import", {"-window", "root", QString::fromStdString(picture)});
        return QImage(QString::fromStdString(picture));
    }

    /// Keeps a picture of the screen where PENWICK_PICTURES names a folder, to be looked at.
    void Keep(const QString& name) {
        if (const QString pictures = qEnvironmentVariable("PENWICK_PICTURES"); !pictures.isEmpty())
            Screen().save(pictures + "/First sitting, " + name + ".png");
    }

    void MoveTo(const QPoint& at) {
        XDoTool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    }

    void Click(const QPoint& at, int times = 1, int button = 1) {
        MoveTo(at);
        XDoTool({"click", "--repeat", QString::number(times), "--delay", "60", QString::number(button)});
    }

    /// Presses, moves in steps and lets go, as a hand does.
    void Drag(const QPoint& from, const QPoint& to) {
        MoveTo(from);
        XDoTool({"mousedown", "1"});
        for (int step = 1; step <= 8; ++step) {
            MoveTo(from + (to - from) * step / 8);
            QTest::qWait(40);
        }
        XDoTool({"mouseup", "1"});
    }

    /// Waits until the file has been written and differs from `before`; gives what it holds.
    std::string Written(const std::string& name, const std::string& before) {
        std::string now;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (now = folder.Read(name)) != before && !now.empty(); }, kPatience))
            << name;
        return now;
    }

    /// Types the path into the file window in front and takes it.
    void Choose(const std::string& name) {
        Press("ctrl+a");
        Type(QString::fromStdString(folder.Path(name)) + '\r');
    }
};

TEST_F(RealProgramFirstSitting, FromTheFirstQuestionsToAScriptOpenedAgainAsItWasLeft) {
    // The first start asks its questions; the writer is new, starting out, writes a screenplay, sets no goal, keeps
    // the day theme and begins on the Beat Board. A mnemonic clicks a moment after its key, so the keys wait.
    Start(program);
    ASSERT_TRUE(Focus("^What's New$"));
    Keep("What's New");
    Press("Return");
    ASSERT_TRUE(Focus("^Welcome to Penwick$"));
    XDoTool(QString("key --delay 400 alt+w alt+n alt+s alt+n alt+s alt+n alt+n alt+d alt+n alt+a alt+f").split(' '));
    ASSERT_TRUE(Focus("^Untitled"));
    EXPECT_EQ(Count(" - Penwick$"), 1) << "one script, not an empty one besides";
    // A loaded machine may still be laying out the new window.
    QTest::qWait(1000);
    Keep("the Beat Board");

    // Four beats, each made by a double click on the empty board and named at once, in a row; then each dragged to
    // the row below, the first to the last place and the last to the first.
    const char* const titles[] = {"Storm", "Wreck", "Rescue", "Dawn"};
    const auto place = [](int column, int row) { return QPoint(60 + 300 * column, 320 + 240 * row); };
    for (int beat = 0; beat < 4; ++beat) {
        Click(place(beat, 0), 2);
        QTest::qWait(800);
        XDoTool({"type", "--delay", "30", titles[beat]});
        Press("Escape");
        QTest::qWait(300);
    }
    // A click on the empty board ends the editing, so that a press is the card's, not its field's.
    Click({640, 800});
    QTest::qWait(500);
    Keep("four beats");
    // A card lies at its double click, snapped to the grid; its body is grabbed well inside it.
    const QPoint grab(100, 40);
    for (int beat = 0; beat < 4; ++beat) {
        Drag(place(beat, 0) + grab, place(3 - beat, 1) + grab);
        QTest::qWait(400);
    }
    Keep("four beats dragged");

    // Saved under a name of its own, then every beat sent to the script: they go in the board's order, left to
    // right, which the drags reversed.
    Press("ctrl+s");
    ASSERT_TRUE(Focus("^Save"));
    Choose("Sitting.pwx");
    ASSERT_TRUE(Focus("^Sitting - Penwick$"));
    const std::string named = Written("Sitting.pwx", "");
    EXPECT_THAT(BeatTitles(named), testing::UnorderedElementsAre("Storm", "Wreck", "Rescue", "Dawn"));
    Press("ctrl+a ctrl+shift+c");
    QTest::qWait(500);
    Keep("beats sent");

    // The script, through the menu of all menus: View > Page View. The beats stand at its top and the caret goes to
    // the empty scene heading below them.
    ASSERT_TRUE(OpenMenus({"F10", "v"}));
    Press("p");
    QTest::qWait(500);
    Press("ctrl+End");
    Type("int. harbor - night\rWaves knock the little boats together.\r");
    // Enter on an empty paragraph opens the elements' menu, where S is the scene heading.
    PressInTurn({"Return", "s"}, 500);
    Type("ext. lighthouse - night\rThe keeper lights the lanturn and waits.\r");
    PressInTurn({"Return", "s"}, 500);
    Type("int. cottage - day\rShe reads the letter twice and smiles.");
    QTest::qWait(1500);
    Keep("three scenes");

    // The misspelt word carries the red wave, the only one on the page; a right-click on the word opens its menu,
    // whose first remedy its digit chooses.
    const QRect wave = RedWithin(Screen(), {200, 260, 850, 600});
    ASSERT_FALSE(wave.isEmpty()) << "no spelling mark shows";
    EXPECT_LT(wave.width(), 120) << "more than the one word is marked";
    Click({wave.center().x(), wave.top() - 6}, 1, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CountMenus() == 1; }, kPatience)) << "no menu opened on the word";
    Keep("the word's menu");
    PressInTurn({"1"}, 150);
    QTest::qWait(1500);
    EXPECT_TRUE(RedWithin(Screen(), {200, 260, 850, 600}).isEmpty()) << "the word is still marked";
    Keep("the word put right");
    Press("ctrl+s");
    const std::string draft = Written("Sitting.pwx", named);
    EXPECT_THAT(draft, HasSubstr("The keeper lights the lantern and waits."));

    // A second draft, by Save As; the first stays as it was.
    Press("ctrl+shift+s");
    ASSERT_TRUE(Focus("^Save"));
    Choose("Sitting 2.pwx");
    ASSERT_TRUE(Focus("^Sitting 2 - Penwick$"));

    // View > Navigator, and F6 to its Search: the lighthouse's scene is found by a word of its heading, and Enter
    // takes the writer there, where a line of action goes in below the heading.
    ASSERT_TRUE(OpenMenus({"F10", "v"}));
    Press("n");
    QTest::qWait(1000);
    Press("F6");
    QTest::qWait(300);
    Type("lighthouse");
    QTest::qWait(800);
    Keep("the Navigator's Search");
    Press("Return");
    QTest::qWait(500);
    Press("End");
    Type("\rGulls circle the lamp.");
    QTest::qWait(500);
    Keep("a scene found in the Navigator");
    Press("ctrl+s");
    Written("Sitting 2.pwx", "");
    EXPECT_EQ(folder.Read("Sitting.pwx"), draft) << "the first draft changed";

    // Tools > Reports > Scene Report, and File > Save As PDF of the report.
    ASSERT_TRUE(OpenMenus({"F10", "t", "e"}));
    Press("s");
    ASSERT_TRUE(Focus("^Scene Report$"));
    Press("Return");
    ASSERT_TRUE(Focus("^Sitting 2 - Scene Report - Penwick"));
    Keep("the scene report");
    Press("ctrl+shift+p");
    ASSERT_TRUE(Focus("^Save As PDF"));
    Choose("Scenes.pdf");
    const QString pdf = QString::fromStdString(folder.Path("Scenes.pdf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(pdf).size() > 0; }, kPatience));
    // The file may still be being written when it first has bytes.
    QString report;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return (report = Run("pdftotext", {"-layout", pdf, "-"})).contains("INT. COTTAGE - DAY");
        },
        kPatience));
    EXPECT_THAT(report.toStdString(), HasSubstr("SCENE REPORT"));
    for (const char* heading : {"INT. HARBOR - NIGHT", "EXT. LIGHTHOUSE - NIGHT", "INT. COTTAGE - DAY"})
        EXPECT_THAT(report.toStdString(), HasSubstr(heading));
    ASSERT_TRUE(Focus("^Sitting 2 - Scene Report - Penwick"));
    Press("ctrl+w");
    ASSERT_TRUE(Focus("^Sitting 2 - Penwick$"));

    // The first draft opened beside it, and Tools > ScriptCompare of it with the second: the changes open as a new
    // script, the line added in blue and nothing else marked, which is saved to be read.
    Press("ctrl+o");
    ASSERT_TRUE(Focus("^Open$"));
    Choose("Sitting.pwx");
    ASSERT_TRUE(Focus("^Sitting - Penwick$"));
    ASSERT_TRUE(OpenMenus({"F10", "t"}));
    Press("r");
    ASSERT_TRUE(Focus("^Choose a Script to Compare With$"));
    Choose("Sitting 2.pwx");
    ASSERT_TRUE(Focus("^Sitting Changes\\* - Penwick$"));
    QTest::qWait(500);
    Keep("two drafts compared");
    Press("ctrl+shift+s");
    ASSERT_TRUE(Focus("^Save"));
    Choose("Changes.pwx");
    const std::string changes = Written("Changes.pwx", "");
    EXPECT_EQ(Marked(changes), "Gulls circle the lamp.");
    EXPECT_THAT(changes, HasSubstr("The keeper lights the lantern and waits."));
    ASSERT_TRUE(Focus("^Changes - Penwick$"));
    Press("ctrl+w");
    // The first draft was only read: it closes without a question.
    ASSERT_TRUE(Focus("^Sitting - Penwick$"));
    Press("ctrl+w");

    // Back in the second draft, nothing unsaved: it quits without a question.
    ASSERT_TRUE(Focus("^Sitting 2 - Penwick$"));
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience)) << "quitting asked a question";
    EXPECT_EQ(program.exitCode(), 0);

    const std::string saved = folder.Read("Sitting 2.pwx");
    EXPECT_THAT(BeatTitles(saved), testing::UnorderedElementsAre("Storm", "Wreck", "Rescue", "Dawn"));
    EXPECT_THAT(WordsOf(saved),
                ElementsAre(Pair(testing::_, "Dawn"), Pair(testing::_, "Rescue"), Pair(testing::_, "Wreck"),
                            Pair(testing::_, "Storm"), Pair("Scene Heading", "INT. HARBOR - NIGHT"),
                            Pair("Action", "Waves knock the little boats together."),
                            Pair("Scene Heading", "EXT. LIGHTHOUSE - NIGHT"), Pair("Action", "Gulls circle the lamp."),
                            Pair("Action", "The keeper lights the lantern and waits."),
                            Pair("Scene Heading", "INT. COTTAGE - DAY"),
                            Pair("Action", "She reads the letter twice and smiles.")))
        << saved;

    // Opened again, the script shows no change: no mark in its title or its tab, while it settles and after.
    Start(program, {QString::fromStdString(folder.Path("Sitting 2.pwx"))});
    ASSERT_TRUE(Focus("^Sitting 2"));
    EXPECT_FALSE(QTest::qWaitFor([&] { return Shows("^Sitting 2\\*"); }, 3000)) << "opened marked as changed";
    EXPECT_TRUE(Shows("^Sitting 2 - Penwick$"));
    Keep("opened again");
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience)) << "quitting asked a question";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(folder.Read("Sitting 2.pwx"), saved) << "opening and quitting wrote the script again";
}

} // namespace
