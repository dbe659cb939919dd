// Runs the program itself on a display of its own, types with real keys, and reads the spelling marks as a screen
// reader does, through the accessibility bus: the words marked, in the script, a card's body and a note's body, the
// menu that a right-click opens on one, the word that its first suggestion puts in, and the undo that takes it out.
// The marks are for the screen alone: the script's PDF shows none. A word learned from the menu stays learned when
// the program starts again.

#include "platform/prefs/PWAppPrefs.h"
#include "tests/app/support/RealProgramBusTest.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTest>
#include <gmock/gmock.h>

#include <cstdlib>

namespace {

/// A script begun with a heading, a cue and a parenthetical whose second sentence starts in lower case, and an empty
/// action after them.
constexpr char kParagraphs[] = R"(<Paragraph Type="Scene Heading"><Text>INT. HOUSE - DAY</Text></Paragraph>
    <Paragraph Type="Character"><Text>MARA</Text></Paragraph>
    <Paragraph Type="Parenthetical"><Text>(beat. then)</Text></Paragraph>
    <Paragraph Type="Action"/>)";

/// How many points of the picture, within the rectangle, are of the spelling mark's red rather than the text's grey.
int CountRed(const QImage& picture, const QRect& within) {
    int red = 0;
    const QRect area = within.intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor point = picture.pixelColor(x, y);
            if (point.red() > 180 && point.green() < 120 && point.blue() < 120)
                ++red;
        }
    }
    return red;
}

class RealProgramSpelling : public RealProgramBusTest {
protected:
    /// Long enough for the checker's later steps over a short script, even in a slow build.
    static constexpr int kLaterChecks = 10'000;

    void SetUp() override {
        RealProgramBusTest::SetUp();
        // Autocorrect would put the misspelt word right before the check could mark it.
        mAutocorrect = PWAppPrefs::GetAppPrefs().GetAutocorrect();
        PWAppPrefs::GetAppPrefs().SetAutocorrect(false);
    }
    void TearDown() override {
        RealProgramBusTest::TearDown();
        PWAppPrefs::GetAppPrefs().SetAutocorrect(mAutocorrect);
    }

    /// The script window's text on the bus once it holds the words, and meets `met` if given; the last text read
    /// when the patience runs out first.
    QJsonObject TextWith(const QString& words, const std::function<bool(const QJsonObject&)>& met = {},
                         int patience = kReadPatience) {
        return ReadBusUntil({"text", words},
                            [&](const QJsonObject& got) {
                                return got["text"].isObject() && (!met || met(got["text"].toObject()));
                            },
                            patience)["text"]
            .toObject();
    }
    /// The checker marks in idle steps, and leaves the word at the caret for a step after the caret has left it, so
    /// a reader waits for the whole set of marks rather than for the first.
    static std::function<bool(const QJsonObject&)> MarkedExactly(const QStringList& words) {
        return [words](const QJsonObject& got) { return Misspelt(got) == words; };
    }
    static QStringList Misspelt(const QJsonObject& text) {
        QStringList words;
        for (const QJsonValue word : text["misspelt"].toArray())
            words.append(word.toString());
        return words;
    }
    /// The items of the menu that a right-click opens there, as the bus reads them; "-" for a separator.
    QJsonArray OpenMenuAt(const QPoint& at) {
        const std::unique_ptr<QProcess> listener = Listen({"popup"});
        Click(at, 3);
        QTest::qWait(500);
        // The bus tells of a menu's items as the keyboard reaches them.
        Press("Down");
        return Heard(*listener)["items"].toArray();
    }
    static QStringList Names(const QJsonArray& items) {
        QStringList names;
        for (const QJsonValue item : items)
            names.append(item["role"] == "separator" ? "-" : item["name"].toString());
        return names;
    }
    /// A script of the paragraphs, with a file of its own.
    QString MakeScriptOf(const std::string& name, const std::string& paragraphs) {
        std::string xml = EmptyScript();
        const std::string empty = R"(<Paragraph Type="Scene Heading"/>)";
        EXPECT_NE(xml.find(empty), std::string::npos);
        xml.replace(xml.find(empty), empty.size(), paragraphs);
        return QString::fromStdString(folder.Write(name, xml));
    }

private:
    bool mAutocorrect = true;
};

TEST_F(RealProgramSpelling, TypedFaultsAreMarkedAndTheMenusFirstSuggestionReplacesOneUndoablyButNotInThePDF) {
    if (!NeedAccessibilityBus())
        return;
    Start(program, {MakeScriptOf("House.pwx", kParagraphs)});
    ASSERT_TRUE(Activate("^House - Penwick"));
    Press("ctrl+End");
    Type("The the harbor recieve it.");
    Press("Return");

    // After an idle second the doubled word and the misspelt one carry marks, and nothing else does.
    QTest::qWait(1000);
    QJsonObject text = TextWith("recieve", MarkedExactly({"the", "recieve"}));
    ASSERT_FALSE(text.isEmpty()) << "the script's text is not on the bus";
    EXPECT_EQ(Misspelt(text), (QStringList{"the", "recieve"}));
    const QRect word = RectOf(text["at"]);
    const QRect underWord = word.adjusted(0, word.height() / 2, 0, word.height() / 2);
    EXPECT_GT(CountRed(Screen(), underWord), 0) << "no wave shows under the word";
    if (const QString pictures = qEnvironmentVariable("PENWICK_PICTURES"); !pictures.isEmpty())
        Screen().save(pictures + "/Spelling marks.png");

    // A right-click on the word opens its menu, whose word entries follow the window's own: Ignore, Learn and
    // Ignore All, then the suggestions, each with its digit, beginning with "receive".
    const QJsonArray items = OpenMenuAt(word.center());
    KeepPicture("Spelling menu");
    const QStringList names = Names(items);
    const qsizetype ignore = names.indexOf("Ignore");
    ASSERT_GT(ignore, names.indexOf("Change Element To")) << names.join(", ").toStdString();
    EXPECT_EQ(names.mid(ignore, 5), (QStringList{"Ignore", "Learn", "Ignore All", "-", "1 receive"}))
        << names.join(", ").toStdString();

    // Choosing it puts it in the script, and an undo takes it out again. The right-click left the caret in the
    // word, which stays unmarked, as one being typed does, until the caret leaves it.
    Click(RectOf(items[ignore + 4]).center(), 1);
    EXPECT_FALSE(TextWith("harbor receive it.").isEmpty()) << "the suggestion did not replace the word";
    Press("ctrl+z");
    ASSERT_FALSE(TextWith("harbor recieve it.").isEmpty()) << "undo did not bring the word back";
    Press("ctrl+End");
    text = TextWith("harbor recieve it.", MarkedExactly({"the", "recieve"}));
    EXPECT_EQ(Misspelt(text), (QStringList{"the", "recieve"}));

    // The PDF of the script, by Ctrl+Shift+P, without its title page, has the words and no wave under any.
    const QString pdf = QString::fromStdString(folder.Path("House.pdf"));
    ASSERT_NO_FATAL_FAILURE(SaveAsPDF(pdf, 500));
    EXPECT_THAT(Run("pdftotext", {pdf, "-"}).toStdString(), testing::HasSubstr("The the harbor recieve it."));
    const QString page = QString::fromStdString(folder.Path("page"));
    Run("pdftoppm", {"-r", "150", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, page});
    const QImage printed(page + ".png");
    ASSERT_FALSE(printed.isNull());
    EXPECT_EQ(CountRed(printed, printed.rect()), 0) << "the PDF shows a spelling mark";
}

TEST_F(RealProgramSpelling, ALearnedWordIsKeptInTheUserDictionaryAndUnmarkedAfterARestart) {
    if (!NeedAccessibilityBus())
        return;
    // The tests in this process check against the same user dictionary, which gets its words back afterwards.
    const std::string dictionary =
        std::string(std::getenv("XDG_DATA_HOME")) + "/Penwick/Penwick 13/User Dictionary.pwdct";
    QFile kept(QString::fromStdString(dictionary));
    const bool existed = kept.open(QFile::ReadOnly);
    const QByteArray before = existed ? kept.readAll() : QByteArray();
    kept.close();
    struct Restore {
        ~Restore() {
            QFile file(path);
            if (!existed)
                file.remove();
            else if (file.open(QFile::WriteOnly | QFile::Truncate))
                file.write(words);
        }
        QString path;
        bool existed;
        QByteArray words;
    } restore{QString::fromStdString(dictionary), existed, before};

    const QString script =
        MakeScriptOf("Okafor.pwx", R"(<Paragraph Type="Action"><Text>Okafor waits for teh boat.</Text></Paragraph>)");
    Start(program, {script});
    ASSERT_TRUE(Activate("^Okafor - Penwick"));
    // The word at the caret waits until the caret leaves it.
    Press("ctrl+End");
    QJsonObject text = TextWith("Okafor", MarkedExactly({"Okafor", "teh"}));
    ASSERT_EQ(Misspelt(text), (QStringList{"Okafor", "teh"}));

    const QJsonArray items = OpenMenuAt(RectOf(text["at"]).center());
    const qsizetype learn = Names(items).indexOf("Learn");
    ASSERT_GE(learn, 0) << Names(items).join(", ").toStdString();
    Click(RectOf(items[learn]).center(), 1);
    text = TextWith("Okafor", MarkedExactly({"teh"}));
    EXPECT_EQ(Misspelt(text), QStringList{"teh"});
    Press("ctrl+q");
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, kPatience))
        << "learning a word left something to save";
    QFile learned(QString::fromStdString(dictionary));
    ASSERT_TRUE(learned.open(QFile::ReadOnly));
    EXPECT_TRUE(learned.readAll().split('\n').contains("Okafor"));

    // Started again, the program marks the other fault but not the learned word.
    Start(program, {script});
    ASSERT_TRUE(Activate("^Okafor - Penwick"));
    Press("ctrl+End");
    EXPECT_EQ(Misspelt(TextWith("Okafor", MarkedExactly({"teh"}))), QStringList{"teh"});
    // The name is checked in a step of its own once the caret has left it; it stays unmarked through that step.
    const QJsonObject later = TextWith(
        "Okafor", [](const QJsonObject& got) { return Misspelt(got).contains("Okafor"); }, kLaterChecks);
    EXPECT_EQ(Misspelt(later), QStringList{"teh"});
}

/// The script and the Beat Board side by side, the board's panel the active one.
constexpr char kScriptBesideBoard[] = R"(<SplitState SplitMode="Vertical" ActivePanel="2" SplitterPosition="400">
  <ScriptPanel DisplayMode="Page"/><BeatBoardPanel/></SplitState>
</Penwick>)";

TEST_F(RealProgramSpelling, ACardsBodyIsMarkedAsTheScriptIsAndItsMenusRemedyReplacesTheWordWithTheKeysLeftInTheCard) {
    if (!NeedAccessibilityBus())
        return;
    std::string xml = EmptyScript();
    xml.replace(xml.rfind("</Penwick>"), std::string("</Penwick>").size(), kScriptBesideBoard);
    Start(program, {QString::fromStdString(folder.Write("Harbour.pwx", xml))});
    ASSERT_TRUE(Focus("^Harbour - Penwick"));
    QTest::qWait(1500);
    // A double click on the empty board makes a beat whose title takes the typing; Tab goes on to its body.
    const QRect window = GeometryOf("^Harbour - Penwick");
    const QPoint made(window.left() + 460, window.center().y() - 120);
    XDoTool({"mousemove", "--sync", QString::number(made.x()), QString::number(made.y())});
    XDoTool({"click", "--repeat", "2", "--delay", "80", "1"});
    QTest::qWait(800);
    Type("Arrival");
    Press("Tab");
    Type("They recieve the boat.");

    QTest::qWait(1000);
    const QJsonObject text = TextWith("They recieve", MarkedExactly({"recieve"}));
    ASSERT_FALSE(text.isEmpty()) << "the card's body is not on the bus";
    EXPECT_EQ(Misspelt(text), QStringList{"recieve"});
    const QRect words = RectOf(text["at"]);
    const QRect word = words.adjusted(words.width() * 5 / 12, 0, 0, 0);
    const QRect underWord = word.adjusted(0, word.height() / 2, 0, word.height() / 2);
    EXPECT_GT(CountRed(Screen(), underWord), 0) << "no wave shows under the word";
    KeepPicture("Spelling in a card");

    // Its menu's first remedy replaces the word, and the keys stay in the card. (The undo of it is one step, as the
    // app tests show; an undo from a card takes the keys to the script, as it does after typing.)
    const QJsonArray items = OpenMenuAt(word.center());
    KeepPicture("Spelling menu of a card");
    const QStringList names = Names(items);
    const qsizetype remedy = names.indexOf("receive");
    ASSERT_GE(remedy, 0) << names.join(", ").toStdString();
    Click(RectOf(items[remedy]).center(), 1);
    EXPECT_FALSE(TextWith("They receive the boat.").isEmpty()) << "the remedy did not replace the word";
    const QJsonObject focus =
        ReadBusUntil({"focus"}, [](const QJsonObject& got) { return got["focus"]["name"] == "Body"; });
    EXPECT_EQ(focus["focus"]["name"], "Body") << "the keys left the card";
}

TEST_F(RealProgramSpelling, ANotesBodyIsMarkedAsTheScriptIsAndItsMenusRemedyReplacesTheWordInOneStep) {
    if (!NeedAccessibilityBus())
        return;
    Start(program, {MakeScriptOf("Attic.pwx",
                                 R"(<Paragraph Type="Action"><Text>He lifts the old revolver.</Text></Paragraph>)")});
    ASSERT_TRUE(Activate("^Attic - Penwick"));
    // "the old revolver", and a note on it, whose card opens with the keys in its body.
    Press("ctrl+End Home ctrl+Right ctrl+Right" + QString(" shift+Right").repeated(16));
    Press("ctrl+alt+n");
    QTest::qWait(500);
    Type("They recieve a large boat.");

    QTest::qWait(1000);
    const QJsonObject text = TextWith("They recieve a large", MarkedExactly({"recieve"}));
    ASSERT_FALSE(text.isEmpty()) << "the note's body is not on the bus";
    EXPECT_EQ(text["window"].toString(), "Script Note");
    EXPECT_EQ(Misspelt(text), QStringList{"recieve"});
    const QRect words = RectOf(text["at"]);
    const QRect word(words.left() + words.width() * 5 / 20, words.top(), words.width() * 7 / 20, words.height());
    const QRect underWord = word.adjusted(0, word.height() / 2, 0, word.height() / 2);
    EXPECT_GT(CountRed(Screen(), underWord), 0) << "no wave shows under the word";
    KeepPicture("Spelling in a note");

    const QJsonArray items = OpenMenuAt(word.center());
    KeepPicture("Spelling menu of a note");
    const QStringList names = Names(items);
    const qsizetype remedy = names.indexOf("receive");
    ASSERT_GE(remedy, 0) << names.join(", ").toStdString();
    Click(RectOf(items[remedy]).center(), 1);
    EXPECT_FALSE(TextWith("They receive a large boat.").isEmpty()) << "the remedy did not replace the word";
    Press("ctrl+z");
    EXPECT_FALSE(TextWith("They recieve a large boat.").isEmpty()) << "one undo did not bring the word back";
}

/// The Spelling window worked with the keys alone, with no window manager to hand the keyboard from window to window.
class RealProgramSpellingWindow : public RealProgramTest {};

TEST_F(RealProgramSpellingWindow, TheQuestionAtTheEndOpensOverItAndOnceAnsweredItsKeysGoBackToIt) {
    std::string xml = EmptyScript();
    const std::string empty = R"(<Paragraph Type="Scene Heading"/>)";
    ASSERT_NE(xml.find(empty), std::string::npos);
    xml.replace(xml.find(empty), empty.size(),
                R"(<Paragraph Type="Scene Heading"><Text>INT. DOCK - DAY</Text></Paragraph>
    <Paragraph Type="Action"><Text>Teh harbor is calm.</Text></Paragraph>
    <Paragraph Type="Action"><Text>The boat comes in.</Text></Paragraph>)");
    Start(program, {QString::fromStdString(folder.Write("Harbor.pwx", xml))});
    ASSERT_TRUE(Activate("^Harbor - Penwick"));

    // From the last paragraph, which is spelt right, the check asks at once whether to go on from the top.
    Press("ctrl+End");
    QTest::qWait(500);
    Press("ctrl+d");
    ASSERT_TRUE(Focus("^Penwick$"));
    const auto middleOf = [&](const QString& title) { return GeometryOf(title).center(); };
    EXPECT_LE((middleOf("^Penwick$") - middleOf("^Spelling$")).manhattanLength(), 2)
        << "the question is not over the Spelling window";

    Press("alt+y");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows("^Penwick$"); }, kPatience));
    // The keys typed next go to the Change To field of the Spelling window, not to no window at all.
    const auto keyboardGoesTo = [&](const QString& title) {
        const auto hasIt = [&] { return XDoTool({"getwindowfocus", "getwindowname"}).startsWith(title); };
        return QTest::qWaitFor(hasIt, 5000);
    };
    EXPECT_TRUE(keyboardGoesTo("Spelling"));
    Press("Escape");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Shows("^Spelling$"); }, 5000)) << "Escape did not reach the window";
    // Closed, it hands the keyboard back to the script's window.
    EXPECT_TRUE(keyboardGoesTo("Harbor - Penwick"));

    ASSERT_TRUE(Focus("^Harbor - Penwick"));
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

// The keyboard back in the script and again in the window, as a writer's click in the script and back takes it, left
// the fault on show but turned Done to Start: its letter then did nothing, and a click began the check again.
TEST_F(RealProgramSpellingWindow, DoneClosesItAfterTheKeyboardHasBeenBackInTheScript) {
    Start(program);
    ASSERT_TRUE(Activate("^Untitled - Penwick"));
    Type("Zorblat waits.");
    Press("ctrl+Home ctrl+d");
    ASSERT_TRUE(Focus("^Spelling$"));
    ASSERT_TRUE(Focus("^Untitled\\* - Penwick$"));
    ASSERT_TRUE(Focus("^Spelling$"));
    Press("alt+o");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows("^Spelling$"); }, 5000)) << "Done did not close the window";
    const auto keyboardGoesTo = [&](const QString& title) {
        const auto hasIt = [&] { return XDoTool({"getwindowfocus", "getwindowname"}).startsWith(title); };
        return QTest::qWaitFor(hasIt, 5000);
    };
    EXPECT_TRUE(keyboardGoesTo("Untitled* - Penwick"));
    Press("ctrl+q");
    ASSERT_TRUE(Focus("^Penwick$"));
    Press("alt+d");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

} // namespace
