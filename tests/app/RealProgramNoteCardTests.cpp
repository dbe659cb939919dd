// Runs the program itself on a display of its own and works a note's card as a writer would: with real keys and
// clicks, reading the card back through the accessibility bus as a screen reader does and the marker's colour from
// the screen. What was typed on the card reaches the saved script, even when the program quits with the card open,
// and comes back with the script; the card steps from note to note, in place or by scrolling the script.

#include "tests/app/support/RealProgramBusTest.h"

#include <QImage>
#include <QJsonArray>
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

    // Undo brings the card back with the cursor in its body, which is empty again. Saved again, the script has nothing
    // unsaved but the words that the writer now types on the card before quitting at once.
    Press("ctrl+z");
    QTest::qWait(300);
    Press("ctrl+s");
    ASSERT_TRUE(Focus("^Harbour - Penwick"));
    Type("At dawn");
    Press("ctrl+q");
    ASSERT_TRUE(Focus("^Penwick$"));
    Press("alt+s");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_THAT(Notes(folder.Read("Harbour.pwx")), HasSubstr(">At dawn<"));
}

} // namespace

namespace {

/// The palette's violet, as the screen shows it.
constexpr QRgb kViolet = qRgb(154, 174, 219);
constexpr char kVioletInTheFile[] = R"(Color="#9A9AAEAEDBDB")";

class RealProgramNoteCardOnTheBus : public RealProgramBusTest {
protected:
    /// The open card's fields as the bus reads them, by their names; its lists by their descriptions, since a list
    /// reads as the entry that it shows. Empty while no card is open.
    std::map<QString, std::string> ReadCard() {
        std::map<QString, std::string> fields;
        const QJsonObject card = Read({"controls", "Script Note"});
        for (const QJsonValue control : card["controls"].toArray()) {
            // A list reads by its name, with its choice as its description.
            if (control["role"] == "combo box")
                fields[control["name"].toString()] = control["description"].toString().toStdString();
            else if (control["role"] == "text")
                fields[control["name"].toString()] = control["text"].toString().toStdString();
        }
        return fields;
    }
    /// Waits for the card of that title.
    std::map<QString, std::string> AwaitCard(const std::string& title) {
        std::map<QString, std::string> card;
        [[maybe_unused]] const bool came =
            QTest::qWaitFor([&] { return (card = ReadCard())["Title"] == title; }, kReadPatience);
        return card;
    }
    /// Where the open card lies on the screen.
    QRect CardRect() { return RectOf(Read({"controls", "Script Note"})["at"]); }
    /// Clicks the card's button of that name.
    bool ClickOnCard(const QString& name) {
        for (const QJsonValue control : Read({"controls", "Script Note"})["controls"].toArray()) {
            if (control["name"] == name) {
                Click(RectOf(control).center());
                QTest::qWait(500);
                return true;
            }
        }
        return false;
    }
    /// Where the words first lie on the screen, shown or scrolled away, once they are on the bus; a null rectangle
    /// if never.
    QRect Where(const QString& words) {
        const QJsonObject found =
            ReadUntil({"text", words}, [](const QJsonObject& got) { return got["text"].isObject(); });
        mTextArea = RectOf(found["text"]["area"]);
        return found["text"].isObject() ? RectOf(found["text"]["at"]) : QRect();
    }
    /// Whether the words show in the script window.
    bool Shows(const QString& words) { return mTextArea.contains(Where(words)) && !mTextArea.isEmpty(); }
    /// Whether the focus is in the card's body.
    bool IsTypingInTheBody() {
        const QJsonObject focus = ReadUntil({"focus"}, [](const QJsonObject& got) {
            return got["focus"]["name"] == "Body" && got["focus"]["window"] == "Script Note";
        });
        return focus["focus"]["name"] == "Body";
    }
    /// The points of the screen in that colour within the band of rows.
    QRect mTextArea;

    static std::vector<QPoint> PointsOfColor(const QImage& screen, QRgb color, int top, int bottom) {
        std::vector<QPoint> points;
        for (int y = std::max(top, 0); y < std::min(bottom, screen.height()); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                if ((screen.pixel(x, y) & RGB_MASK) == (color & RGB_MASK))
                    points.emplace_back(x, y);
            }
        }
        return points;
    }
};

TEST_F(RealProgramNoteCardOnTheBus, ACardKeepsItsTitleBodyColorAndTypeAndItsMarkerItsColorAfterReopening) {
    if (!NeedAccessibilityBus())
        return;
    const QString script = MakeScript("Props.pwx");
    Start(program, {script});
    ASSERT_TRUE(Activate("^Props - Penwick"));
    Type("INT. ATTIC - NIGHT");
    Press("Return");
    Type("He lifts the old revolver and aims.");
    // "the old revolver", from the paragraph's start by words and then by letters.
    Press("Home ctrl+Right ctrl+Right" + QString(" shift+Right").repeated(16));
    Press("ctrl+alt+n");
    Type("Loaded, six rounds");
    Press("shift+Tab");
    Type("Gun");
    // The body, the colour, whose list a typed letter chooses from, and the type, whose last entry asks for a new one.
    Press("Tab Tab v Tab End");
    ASSERT_TRUE(Focus("^New ScriptNote Type$"));
    Type("Props");
    Press("Return");
    ASSERT_TRUE(Activate("^Props\\* - Penwick"));
    Press("Escape ctrl+s");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Notes(folder.Read("Props.pwx")).find("Props") != std::string::npos; }, kPatience));
    const std::string saved = Notes(folder.Read("Props.pwx"));
    EXPECT_THAT(saved, HasSubstr(R"(Name="Gun")"));
    EXPECT_THAT(saved, HasSubstr(R"(Type="Props")"));
    EXPECT_THAT(saved, HasSubstr(kVioletInTheFile));
    EXPECT_THAT(saved, HasSubstr(">Loaded, six rounds<"));
    Press("ctrl+q");
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, kPatience))
        << "the saved script did not let the program quit";

    // Started again on the script: the marker beside the line shows the note's colour.
    Start(program, {script});
    ASSERT_TRUE(Activate("^Props - Penwick"));
    const QRect line = Where("He lifts");
    ASSERT_FALSE(line.isNull()) << "the script's text is not on the bus";
    std::vector<QPoint> marker;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !(marker = PointsOfColor(Screen(), kViolet, line.top(), line.bottom() + 1)).empty(); }, kPatience))
        << "no violet marker beside the note's line";

    // A click on the marker opens the card, which reads as it was left, with the cursor in the body.
    const QPoint centre = marker[marker.size() / 2];
    Click(centre);
    std::map<QString, std::string> card = AwaitCard("Gun");
    EXPECT_EQ(card["Title"], "Gun");
    EXPECT_EQ(card["Body"], "Loaded, six rounds");
    EXPECT_EQ(card["Color"], "Violet");
    EXPECT_EQ(card["Type"], "Props");
    EXPECT_TRUE(IsTypingInTheBody());

    // What is typed there and left undoes from the script, and the undo brings the card back, in the body again.
    Type(" and a spare");
    Press("Escape");
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadCard().empty(); }, kReadPatience)) << "Escape left the card open";
    Press("ctrl+z");
    card = AwaitCard("Gun");
    EXPECT_EQ(card["Body"], "Loaded, six rounds");
    EXPECT_TRUE(IsTypingInTheBody()) << "undo did not bring the cursor back to the body";
}

TEST_F(RealProgramNoteCardOnTheBus, NextStepsInPlaceBetweenNotesOfOnePlaceAndScrollsToANoteElsewhere) {
    if (!NeedAccessibilityBus())
        return;
    std::string paragraphs = R"(<Paragraph Type="Scene Heading"><Text>INT. ATTIC - NIGHT</Text></Paragraph>
    <Paragraph Type="Action"><Text>He lifts the old revolver and aims.</Text></Paragraph>)";
    for (int wait = 0; wait < 80; ++wait)
        paragraphs += R"(<Paragraph Type="Action"><Text>The wind keeps on.</Text></Paragraph>)";
    paragraphs += R"(<Paragraph Type="Action"><Text>She opens the cellar door.</Text></Paragraph>)";
    std::string xml = EmptyScript();
    const std::string empty = R"(<Paragraph Type="Scene Heading"/>)";
    ASSERT_NE(xml.find(empty), std::string::npos);
    xml.replace(xml.find(empty), empty.size(), paragraphs);
    Start(program, {QString::fromStdString(folder.Write("Attic.pwx", xml))});
    ASSERT_TRUE(Activate("^Attic - Penwick"));
    ASSERT_FALSE(Where("He lifts").isNull());

    // Two notes on the same words of the first action, and one on the last paragraph, many pages on.
    const auto insertNote = [&](const QString& selecting, const QString& title) {
        Press(selecting + " ctrl+alt+n");
        Press("shift+Tab");
        Type(title);
        Press("Escape");
    };
    insertNote("ctrl+Home Down Home ctrl+shift+Right", "One");
    insertNote("ctrl+Home Down Home ctrl+shift+Right", "Two");
    Press("ctrl+End Home ctrl+shift+Right ctrl+alt+n");
    Press("shift+Tab");
    Type("Three");
    ASSERT_EQ(AwaitCard("Three")["Title"], "Three");
    EXPECT_FALSE(Shows("He lifts")) << "the script is too short to scroll";

    // Next goes round to the first note: the script scrolls back to it and its card opens at its marker.
    ASSERT_TRUE(ClickOnCard("Next Note"));
    ASSERT_EQ(AwaitCard("One")["Title"], "One");
    EXPECT_TRUE(Shows("He lifts"));
    const QRect first = Where("He lifts");
    const QRect shown = CardRect();
    EXPECT_TRUE(shown.top() <= first.center().y() && first.center().y() <= shown.bottom())
        << "the card does not stand beside its marker";

    // The second note at the same place replaces the card where it stands, and the script stays.
    ASSERT_TRUE(ClickOnCard("Next Note"));
    ASSERT_EQ(AwaitCard("Two")["Title"], "Two");
    EXPECT_EQ(CardRect(), shown);
    EXPECT_EQ(Where("He lifts"), first);

    // The third lies elsewhere again: the script scrolls down to it.
    ASSERT_TRUE(ClickOnCard("Next Note"));
    ASSERT_EQ(AwaitCard("Three")["Title"], "Three");
    EXPECT_TRUE(Shows("She opens"));
    EXPECT_FALSE(Shows("He lifts"));
    const QRect last = Where("She opens");
    EXPECT_TRUE(CardRect().top() <= last.center().y() && last.center().y() <= CardRect().bottom());
}

} // namespace
