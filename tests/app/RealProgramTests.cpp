// These run the program itself, on a display of their own, and work it with real key events.

#include "core/files/PWProgramPaths.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "document/safety/PWRecoveryRecord.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "online/PWDefaultTemplate.h"
#include "online/PWFirstRun.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "script/boards/PWListItemsStream.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPScrapText.h"
#include "tests/app/support/RealProgramTest.h"
#include "tests/app/support/SavedScript.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/xml/support/Version5NavigatorSettings.h"
#include "text/PWStyledText.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <csignal>
#include <gmock/gmock.h>
#include <regex>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

namespace {

/// The element and the text of each paragraph of a saved script, the text in capitals as the page shows it.
std::vector<std::pair<std::string, std::string>> ReadParagraphs(const std::string& xml) {
    std::vector<std::pair<std::string, std::string>> paragraphs = SavedParagraphs(xml);
    for (auto& paragraph : paragraphs)
        paragraph.second = QString::fromStdString(paragraph.second).toUpper().toStdString();
    return paragraphs;
}

class RealProgram : public RealProgramTest {
protected:
    void SetUp() override {
        RealProgramTest::SetUp();
        // These work the ribbon, not the classic menus.
        PWAppPrefs::GetAppPrefs().SetRibbonShown(true);
    }

    /// Serves the bytes on the program's clipboard under the program's own type of the format.
    void OfferOnClipboard(const std::string& mimeType, const std::string& bytes) {
        const std::string path = folder.Write("clipboard.bin", bytes);
        QProcess::execute("sh", {"-c", QString("DISPLAY=%1 xclip -selection clipboard -t %2 -i %3")
                                           .arg(environment.value("DISPLAY"), QString::fromStdString(mimeType),
                                                QString::fromStdString(path))});
    }
};

TEST_F(RealProgram, AWriterTypesASceneSavesItAndQuits) {
    Start(program);
    ASSERT_TRUE(Focus("^Untitled - Penwick"));
    Type("int. kitchen - day\rRain on the glass.\r\tmara\rWe are out of bread.\rShe waits.\r\tm");
    Press("Return Tab");
    Type("softly\rAnd time.");
    Press("ctrl+z ctrl+y ctrl+s");

    ASSERT_TRUE(Focus("^Save"));
    Press("ctrl+a");
    Type(QString::fromStdString(folder.Path("Kitchen.pwx")) + '\r');
    ASSERT_TRUE(Focus("^Kitchen - Penwick"));
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    EXPECT_THAT(ReadParagraphs(folder.Read("Kitchen.pwx")),
                ElementsAre(Pair("Scene Heading", "INT. KITCHEN - DAY"), Pair("Action", "RAIN ON THE GLASS."),
                            Pair("Character", "MARA"), Pair("Dialogue", "WE ARE OUT OF BREAD."),
                            Pair("Action", "SHE WAITS."), Pair("Character", testing::StartsWith("MARA")),
                            Pair("Parenthetical", "(SOFTLY)"), Pair("Dialogue", "AND TIME.")));
}

TEST_F(RealProgram, AScriptWithBoardsSavesTheBytesThatItWrote) {
    const QString path = MakeScript("Boards.pwx");
    QFile file(path);
    ASSERT_TRUE(file.open(QFile::ReadOnly));
    QByteArray xml = file.readAll();
    file.close();
    xml.replace("</Penwick>", R"(<ListItems>
  <ListItem Id="bea70000-0000-4000-8000-000000000001" Title="Storm" Type="Beat" Color="#FFFF00000000"/>
  <ListItem Id="bea70000-0000-4000-8000-000000000002" Title="Calm" Type="Beat"/>
  <ListItem Id="bea70000-0000-4000-8000-000000000003" Title="Dawn" Type="Beat"/>
  <ListItem Id="bea70000-0000-4000-8000-000000000004" Type="PeerLink" FrontCap="Arrow"
    StartPoint="bea70000-0000-4000-8000-000000000001" EndPoint="bea70000-0000-4000-8000-000000000002"/></ListItems>
<DisplayBoards>
  <DisplayBoard Type="StoryMap" Id="5a000000-0000-4000-8000-000000000001" Height="900" Width="3000" ScrollOrigin="40,80"
    ZoomLevel="150.000"><Lanes><Lane Id="1a000000-0000-4000-8000-000000000001" Label="Act One" Level="7" Type="Outline 1"/>
    </Lanes><Item Id="bea70000-0000-4000-8000-000000000003" LaneId="1a000000-0000-4000-8000-000000000001"/></DisplayBoard>
  <DisplayBoard Type="Beat" Id="b0a40000-0000-4000-8000-000000000001" Height="2000" Width="2400" ScrollOrigin="0,0"
    ZoomLevel="100.000">
    <Item Id="bea70000-0000-4000-8000-000000000002" Left="400" Top="60" Width="240" Height="100" Visible="Title"/>
    <Item Id="bea70000-0000-4000-8000-000000000001" Left="40" Top="60" Width="240" Height="100"/>
    <Item Id="bea70000-0000-4000-8000-000000000004" Left="280" Top="100" Width="120" Height="20"/>
  </DisplayBoard></DisplayBoards></Penwick>)");
    folder.Write("Boards.pwx", xml.toStdString());

    const auto openAndSave = [&] {
        Start(program, {path});
        ASSERT_TRUE(Focus("^Boards - Penwick"));
        // Saving waits for a change: one typed and taken back.
        Type("x");
        Press("BackSpace ctrl+s ctrl+q");
        ASSERT_TRUE(program.waitForFinished(kPatience));
        EXPECT_EQ(program.exitCode(), 0);
    };
    openAndSave();
    const std::string written = folder.Read("Boards.pwx");
    EXPECT_THAT(written, HasSubstr(R"(ZoomLevel="150.000")"));
    EXPECT_THAT(written, HasSubstr(R"(Label="Act One")"));
    EXPECT_THAT(written, HasSubstr(R"(Width="240" Height="100" Visible="Title")"));
    EXPECT_THAT(written, HasSubstr(R"(LaneId="1a000000-0000-4000-8000-000000000001")"));
    EXPECT_THAT(written, HasSubstr(R"(FrontCap="Arrow" EndCap="None")")) << "the file is Penwick's own";
    EXPECT_LT(written.find(R"(000000000002" Left)"), written.find(R"(000000000001" Left)")) << "cards keep their order";
    openAndSave();
    EXPECT_EQ(folder.Read("Boards.pwx"), written) << "what Penwick wrote comes back byte for byte";
}

TEST_F(RealProgram, AVersion5NavigatorBecomesVersion6WithTheSameValuesAndStaysSoWhenSavedAgain) {
    const QString path = MakeScript("Older.pwx");
    QFile file(path);
    ASSERT_TRUE(file.open(QFile::ReadOnly));
    QByteArray xml = file.readAll();
    file.close();
    ASSERT_TRUE(xml.contains(R"(Version="6")"));
    xml.replace(R"(Version="6")", R"(Version="5")");
    xml.replace("</Penwick>", QByteArray::fromStdString(std::string(kVersion5NavigatorSettings) + "</Penwick>"));
    folder.Write("Older.pwx", xml.toStdString());

    const auto openAndSave = [&] {
        Start(program, {path});
        // An older file opens as changed, which its title shows.
        ASSERT_TRUE(Focus("^Older\\*? - Penwick"));
        // Saving waits for a change: one typed and taken back.
        Type("x");
        Press("BackSpace ctrl+s ctrl+q");
        ASSERT_TRUE(program.waitForFinished(kPatience));
        EXPECT_EQ(program.exitCode(), 0);
    };
    openAndSave();
    const std::string written = folder.Read("Older.pwx");
    EXPECT_THAT(written, HasSubstr(R"(Version="6")"));
    EXPECT_THAT(written, HasSubstr("<ScriptNavigatorPreferences>"));
    EXPECT_THAT(written, HasSubstr("<Navigator>"));
    EXPECT_THAT(written, testing::Not(HasSubstr("SceneNavigatorPreferences")));
    EXPECT_THAT(written, testing::Not(HasSubstr("TagsNavigatorPreferences")));
    // The same values: each table's columns and sort, the trait with its holder, the filter set.
    for (const char* value : {R"(TableIdentifier="NavDynScenes")", R"(TableIdentifier="NavDynTags")",
                              R"(TableIdentifier="NavDynCharacters")", R"(TableIdentifier="NavDynScriptNotes")",
                              R"(SortColumn="Page")", R"(SortColumn="Summary")", R"(SortColumn="Title")",
                              R"(Width="250">Script</Column>)", R"(UserType="TraitColumnType">Role</Column>)",
                              R"(<Trait Name="Role")", R"(ID="3f0e7a52-5a0c-4f43-9a3c-222222222222">Lead</Attribute>)",
                              R"(<Holder Name="ANNA">)", R"(Value="Role")", "<Match>Lead</Match>"})
        EXPECT_THAT(written, HasSubstr(value));
    openAndSave();
    EXPECT_EQ(folder.Read("Older.pwx"), written) << "saved again, the same bytes";
}

/// Three beats as a board copies them, the second one red.
std::string ThreeBeatsAsCopied() {
    using namespace attributes;
    const FakePlatform platform;
    PWListItemsStream stream;
    const std::pair<const char*, const char*> beats[] = {
        {"Meet", "They meet."}, {"Fight", "They fight."}, {"Part", "They part."}};
    for (const auto& [title, body] : beats) {
        auto beat = std::make_shared<PWListItem>(kListItemTypeBeat);
        beat->FindValue(kTitle)->Set(title);
        beat->FindValue(kContent)->Get()->GetText()->ReplaceText(body, PWDocumentRangeSpec());
        if (std::string_view(title) == "Fight")
            beat->FindValue(kColor)->Set(PWColor(0xFFFF, 0, 0));
        stream.AddListItem(beat);
    }
    PWMemObject memory;
    PWOStream(memory).WriteObject(stream);
    return std::string(memory.GetBytes());
}

TEST_F(RealProgram, BeatsFromABoardPasteAsOutlineWithOneStepToTakeThemBack) {
    const QString path = MakeScript("Beats.pwx");
    const std::string empty = folder.Read("Beats.pwx");
    Start(program, {path});
    ASSERT_TRUE(Focus("^Beats - Penwick"));
    OfferOnClipboard("application/x-penwick-70426f78", ThreeBeatsAsCopied());
    Press("ctrl+v ctrl+s");
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.Read("Beats.pwx") != empty; }, kPatience));
    const std::string pasted = folder.Read("Beats.pwx");
    EXPECT_THAT(ReadParagraphs(pasted),
                ElementsAre(Pair("Outline 1", "MEET"), Pair("Summary", "THEY MEET."), Pair("Outline 1", "FIGHT"),
                            Pair("Summary", "THEY FIGHT."), Pair("Outline 1", "PART"), Pair("Summary", "THEY PART.")));
    EXPECT_THAT(pasted, HasSubstr(R"(Color="#FFFF00000000")"));

    Press("ctrl+z ctrl+s");
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.Read("Beats.pwx") != pasted; }, kPatience));
    EXPECT_THAT(ReadParagraphs(folder.Read("Beats.pwx")), ElementsAre(Pair("Scene Heading", "")));
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

/// The program started as by a new user, on a screen of a given width, with no place of its window remembered.
class RealProgramFirstStart : public RealProgram, public testing::WithParamInterface<int> {
protected:
    RealProgramFirstStart() { screenSize = QString("%1x1000").arg(GetParam()); }

    /// The width of the first window, once it shows.
    int FirstWindowWidth() {
        PWPreference().Remove("Window Placement");
        Start(program);
        if (!Focus("^Untitled - Penwick"))
            return 0;
        return GeometryOf("^Untitled - Penwick").width();
    }
};

// The ribbon's widest tab needs about 1,720 pixels: on a screen with room for it the window is as wide, and not the
// whole screen, and on a narrower one it takes the whole width, rather than the 1,180 pixels that suit a narrow
// ribbon.
TEST_P(RealProgramFirstStart, TheFirstWindowIsWideEnoughForTheRibbonWithinTheScreen) {
    const int screen = GetParam();
    const int width = FirstWindowWidth();
    if (screen <= 1500)
        EXPECT_EQ(width, screen);
    else
        EXPECT_THAT(width, testing::AllOf(testing::Gt(1500), testing::Lt(screen)));
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

// With no window manager to place them, the first start's windows open over the program's window, not in the middle
// of a screen that it does not fill.
TEST_P(RealProgramFirstStart, WhatsNewAndTheQuestionsOpenOverTheProgramsWindow) {
    PWPreference().Remove("Window Placement");
    PWPreference().Save(PWFirstRun::kKey, true);
    Start(program);
    const auto isOverTheWindow = [&](const QString& title) {
        const QRect dialog = GeometryOf(title);
        const QRect window = GeometryOf("^Untitled - Penwick");
        const QPoint offset = dialog.center() - window.center();
        EXPECT_LE(offset.manhattanLength(), 2)
            << title.toStdString() << " is " << offset.x() << ", " << offset.y() << " from the middle of the window";
    };
    ASSERT_TRUE(Focus("^What's New$"));
    isOverTheWindow("^What's New$");
    Press("Return");
    ASSERT_TRUE(Focus("^Welcome to Penwick$"));
    isOverTheWindow("^Welcome to Penwick$");
    Press("Escape");
    ASSERT_TRUE(Focus("^Untitled - Penwick"));
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

INSTANTIATE_TEST_SUITE_P(Screens, RealProgramFirstStart, testing::Values(1280, 1920));

TEST_F(RealProgram, ASecondStartHandsItsFileToTheFirst) {
    Start(program);
    ASSERT_TRUE(Focus("^Untitled - Penwick"));

    QProcess second;
    Start(second, {MakeScript("Second.pwx")});
    ASSERT_TRUE(second.waitForFinished(kPatience));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(Focus("^Second - Penwick"));
}

TEST_F(RealProgram, AfterACrashTheNextStartLeadsToTheUnsavedWork) {
    crashMeant = true;
    Start(program, {MakeScript("Draft.pwx")});
    ASSERT_TRUE(Focus("^Draft - Penwick"));
    Type("z");
    ASSERT_TRUE(Focus("^Draft\\* - Penwick"));
    ASSERT_TRUE(Signal(program, SIGSEGV));
    ASSERT_TRUE(program.waitForFinished(kPatience));

    const std::vector<std::string> backups = PWRecoveryRecord::GetBackups();
    ASSERT_THAT(backups, ElementsAre(HasSubstr("/Backup/Draft 2")));
    QFile backup(QString::fromStdString(backups[0]));
    ASSERT_TRUE(backup.open(QFile::ReadOnly));
    EXPECT_THAT(ReadParagraphs(backup.readAll().toStdString()), ElementsAre(Pair("Scene Heading", "Z")));

    Start(program);
    ASSERT_TRUE(Focus("^Untitled - Penwick"));
    ASSERT_TRUE(Focus("^Penwick$"));
    Press("Return");
    EXPECT_TRUE(Focus("^Draft 2[0-9]+\\* - Penwick"));
}

TEST_F(RealProgram, AWriterNotesTheWordsAndTheNoteKeepsAllItWasGiven) {
    Start(program, {MakeScript("Notes.pwx")});
    ASSERT_TRUE(Focus("^Notes - Penwick"));
    Type("He lifts the old revolver");
    Press("ctrl+shift+Left ctrl+shift+Left ctrl+shift+Left ctrl+alt+n");
    // The card opens with the cursor in its body.
    Type("Loaded");
    Press("shift+Tab");
    Type("Gun");
    Press("Tab Tab Down Tab End");
    ASSERT_TRUE(Focus("^New ScriptNote Type"));
    Type("Props\r");
    ASSERT_TRUE(Focus("^Notes.* - Penwick"));
    Press("Escape ctrl+s");
    // A slow build may take a while to save: wait until the file holds the note.
    const std::regex noted("<ScriptNote [^>]*>[^]*?</ScriptNote>");
    std::string saved;
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::regex_search(saved = folder.Read("Notes.pwx"), noted); }, kPatience));
    std::smatch note;
    ASSERT_TRUE(std::regex_search(saved, note, noted));
    EXPECT_THAT(note.str(), HasSubstr("Name=\"Gun\""));
    EXPECT_THAT(note.str(), HasSubstr("Type=\"Props\""));
    EXPECT_THAT(note.str(), HasSubstr(">Loaded<"));
    // A colour was chosen from the list, which begins with "None".
    EXPECT_TRUE(std::regex_search(note.str(), std::regex("Color=\"#[0-9A-F]{12}\""))) << note.str();

    // Undo in the script brings the card back, with the cursor in its body.
    Press("ctrl+z");
    QTest::qWait(300);
    Type(" and cold");
    Press("Escape ctrl+s ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_THAT(folder.Read("Notes.pwx"), HasSubstr(">Loaded and cold<"));
}

/// The runs of a saved script's text that carry a tag number, in order.
std::vector<std::string> TaggedRuns(const std::string& xml) {
    std::vector<std::string> runs;
    const std::regex tagged("<Text [^>]*TagNumber=\"[0-9]+\"[^>]*>([^<]*)</Text>");
    for (auto run = std::sregex_iterator(xml.begin(), xml.end(), tagged); run != std::sregex_iterator(); ++run)
        runs.push_back((*run)[1].str());
    return runs;
}

TEST_F(RealProgram, InTagsModeASelectionIsTaggedAndTagAllTakesEveryOneInOneStep) {
    Start(program, {MakeScript("Tags.pwx")});
    ASSERT_TRUE(Focus("^Tags - Penwick"));
    // A loaded machine may still be laying out the new window.
    QTest::qWait(1000);
    Type("int. den - night\rHe lifts the old revolver. Then the old revolver falls. She takes the old revolver");
    // Production > Tags Mode, through the ribbon's menu of all menus.
    PressInTurn({"F10", "p", "t"}, 500);

    // The popover comes once the keys are let go, with the words as the tag and the cursor there.
    Press("ctrl+shift+Left ctrl+shift+Left ctrl+shift+Left");
    QTest::qWait(1500);
    Press("Tab");
    Type("Props");
    Press("shift+Tab Return");
    QTest::qWait(300);
    Press("ctrl+s");
    QTest::qWait(500);
    const std::string once = folder.Read("Tags.pwx");
    EXPECT_THAT(TaggedRuns(once), ElementsAre("the old revolver"));
    // Enter in the card tags the words and types nothing over them.
    EXPECT_THAT(
        ReadParagraphs(once),
        ElementsAre(
            Pair("Scene Heading", "INT. DEN - NIGHT"),
            Pair("Action", "HE LIFTS THE OLD REVOLVER. THEN THE OLD REVOLVER FALLS. SHE TAKES THE OLD REVOLVER")));
    EXPECT_TRUE(std::regex_search(once, std::regex("<TagDefinition [^>]*Label=\"the old revolver\"")));

    // Tag All asks about the three, and one undo takes all three back.
    Press("End ctrl+shift+Left ctrl+shift+Left ctrl+shift+Left");
    QTest::qWait(1500);
    Press("Tab");
    Type("Props");
    // Back round the card from the field: the last control is Tag, the one before it Tag All.
    Press("shift+Tab shift+Tab shift+Tab space");
    QTest::qWait(500);
    ASSERT_TRUE(Focus("^Penwick$"));
    Press("Return");
    ASSERT_TRUE(Focus("^Tags.* - Penwick"));
    Press("Escape ctrl+s");
    QTest::qWait(500);
    EXPECT_THAT(TaggedRuns(folder.Read("Tags.pwx")),
                ElementsAre("the old revolver", "the old revolver", "the old revolver"));
    Press("ctrl+z ctrl+s");
    QTest::qWait(500);
    EXPECT_THAT(TaggedRuns(folder.Read("Tags.pwx")), ElementsAre("the old revolver"));
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace

// The menus that F10 opens hang from the right edge of their button, at the window's right end: whole over the
// window, where they stood out past it and, with the window at the screen's right edge, past the screen's.
/// A screen wider than the program's first window, on which Qt kept the menus of F10 but not over the window.
class RealProgramWideScreen : public RealProgram {
protected:
    RealProgramWideScreen() { screenSize = "2600x1200"; }
};

TEST_F(RealProgramWideScreen, TheMenusOfF10StayOverTheWindow) {
    Start(program);
    ASSERT_TRUE(Activate("^Untitled - Penwick"));
    ASSERT_TRUE(OpenMenus({"F10"}));
    // The window widens to its ribbon's width just after it first shows: it is measured with the menu open.
    const QRect window = GeometryOf("^Untitled - Penwick");
    // A menu is named after the program alone, which a search by name does not find.
    QRect menu;
    for (const QString& found : XDoTool({"search", "--onlyvisible", "--class", "^Penwick$"}).split('\n'))
        if (!found.isEmpty() && XDoTool({"getwindowname", found}) == "Penwick")
            menu = Geometry(found);
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_LE(menu.right(), window.right()) << "the menu ends at " << menu.right() << ", the window at "
                                            << window.right();
    EXPECT_GE(menu.left(), window.left());
    EXPECT_TRUE(CloseMenus());
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

// A menu opened from one of F10's menus opens on the left of that one, as F10's own open on the left of F10's: Qt
// opened a narrow one to the right, where it fitted, over the menus of F10 and the entries beneath it.
TEST_F(RealProgram, TheMenusOpenedFromTheMenusOfF10CoverNoneOfThem) {
    // Opened, the script is the one entry of File > Open Recent, a narrow menu.
    Start(program, {MakeScript("Draft.pwx")});
    ASSERT_TRUE(Activate("^Draft - Penwick"));
    ASSERT_TRUE(OpenMenus({"F10", "f", "r"}));
    std::vector<QRect> menus;
    for (const QString& found : XDoTool({"search", "--onlyvisible", "--class", "^Penwick$"}).split('\n'))
        if (!found.isEmpty() && XDoTool({"getwindowname", found}) == "Penwick")
            menus.push_back(Geometry(found));
    ASSERT_EQ(menus.size(), 3u);
    for (size_t one = 0; one < menus.size(); ++one)
        for (size_t other = one + 1; other < menus.size(); ++other)
            EXPECT_FALSE(menus[one].intersects(menus[other]))
                << "menus at x " << menus[one].left() << " to " << menus[one].right() << " and " << menus[other].left()
                << " to " << menus[other].right() << " cross";
    EXPECT_TRUE(CloseMenus());
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

// F10 typed as soon as a menu has chosen opens the menus again: the desktop still sent it to the menu, which had
// closed by the time the program read it, and it was lost. Production > Tags Mode, chosen an even number of times,
// leaves the script as it was; the moment is short, so it is tried a few times.
TEST_F(RealProgram, F10TypedAsAMenuChoosesOpensTheMenusAgain) {
    constexpr int kTries = 8;
    Start(program);
    ASSERT_TRUE(Activate("^Untitled - Penwick"));
    int lost = 0;
    for (int chosen = 1; chosen <= kTries; ++chosen) {
        ASSERT_TRUE(OpenMenus({"F10", "p"}));
        XDoTool({"key", "--delay", "0", "t", "F10"});
        if (!QTest::qWaitFor([&] { return CountMenus() == 1; }, 3000))
            ++lost;
        ASSERT_TRUE(CloseMenus());
    }
    EXPECT_EQ(lost, 0) << "of " << kTries;
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

// The window shows at the size it keeps, whether the start makes a new script, opens one or restores the workspace
// with the Navigator beside it: it showed narrower, and widened to its ribbon a moment later, for a ribbon names some
// of its commands after the script in front.
TEST_F(RealProgramWideScreen, TheWindowFirstShowsAtTheSizeItKeeps) {
    const QString opened = MakeScript("Opened.pwx");
    const QString restored = MakeScript("Restored.pwx");
    const struct {
        const char* start;
        QStringList arguments;
        bool restoresWorkspace;
        QString title;
    } starts[] = {
        {"a new script", {}, false, "^Untitled - Penwick"},
        {"a script opened", {opened}, false, "^Opened - Penwick"},
        {"the workspace restored", {}, true, "^Restored - Penwick"},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.start);
        PWPreference().Remove("Window Placement");
        PWAppPrefs::GetAppPrefs().SetRememberWorkspace(start.restoresWorkspace);
        PWPreference().Save(PWNavigatorPalette::kVisibleKey, start.restoresWorkspace);
        if (start.restoresWorkspace)
            PWPreference().Save("WorkspaceFile1", restored.toStdString());
        QProcess run;
        Start(run, start.arguments);
        QString window;
        QRect first;
        const auto shown = [&] {
            window = XDoTool({"search", "--onlyvisible", "--name", "Penwick$"}).section('\n', 0, 0);
            first = window.isEmpty() ? QRect() : Geometry(window);
            return !first.isEmpty() || run.state() == QProcess::NotRunning;
        };
        ASSERT_TRUE(QTest::qWaitFor(shown, kPatience));
        ASSERT_FALSE(first.isEmpty());
        ASSERT_TRUE(Activate(start.title));
        QTest::qWait(500);
        EXPECT_EQ(Geometry(window), first);
        Press("ctrl+q");
        ASSERT_TRUE(run.waitForFinished(kPatience));
    }
    PWAppPrefs::GetAppPrefs().SetRememberWorkspace(false);
    PWPreference().Save(PWNavigatorPalette::kVisibleKey, false);
}

/// A window's place as the program keeps it: where it stood and how large it was, neither maximised nor full screen.
std::string KeptPlacement(const QRect& place) {
    constexpr quint32 kMagic = 0x1D9D0CB;
    constexpr quint16 kMajor = 3;
    constexpr quint16 kMinor = 0;
    constexpr qint32 kKeptScreenWidth = 1280;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const auto writeRect = [&] {
        out << qint32(place.left()) << qint32(place.top()) << qint32(place.right()) << qint32(place.bottom());
    };
    out << kMagic << kMajor << kMinor;
    writeRect();
    writeRect();
    out << qint32(0) << quint8(0) << quint8(0) << kKeptScreenWidth;
    writeRect();
    return bytes.toBase64().toStdString();
}

// A place kept past the screen, or smaller than the window can be, as another screen or a hand-edited setting leaves
// it: the window shows wholly on this screen. Kept too small, it grew to what its script's panels need once they
// opened, and reached past the screen's corner, most of it out of sight.
TEST_F(RealProgram, AWindowKeptOffTheScreenOrTooSmallShowsWhollyOnIt) {
    const struct {
        const char* kept;
        QRect place;
    } places[] = {
        {"small, past the bottom right", {6000, 5000, 300, 200}},
        {"a pixel, past the top left", {-500, -400, 1, 1}},
        {"larger than the screen", {-3000, -3000, 5000, 4000}},
    };
    const QRect screen(0, 0, 1280, 960);
    for (const auto& kept : places) {
        SCOPED_TRACE(kept.kept);
        PWPreference().Save("Window Placement", KeptPlacement(kept.place));
        Start(program);
        ASSERT_TRUE(Focus("^Untitled - Penwick"));
        QTest::qWait(500);
        const QRect window = GeometryOf("^Untitled - Penwick");
        EXPECT_TRUE(screen.contains(window)) << "the window lies at " << window.x() << ", " << window.y() << ", "
                                             << window.width() << " by " << window.height();
        EXPECT_GT(window.width(), 300);
        Press("ctrl+q");
        ASSERT_TRUE(program.waitForFinished(kPatience));
    }
    PWPreference().Remove("Window Placement");
}

// What the start tells or asks as it opens a file shows over the window, shown first at the size it keeps with a new
// script in front, and owned by it: the message stood alone on the desktop, with no window behind it to belong to, or
// over a window without its script that widened once the message was answered. A file that waits on the answer, as
// a text asks whether it opens as a script, opens once it is given, into the window shown.
TEST_F(RealProgramWideScreen, AMessageAsTheStartOpensAFileShowsOverTheWindowShownFirst) {
    // A folder in the file's place cannot be read, by whoever runs the tests.
    const std::string unreadable = folder.Path("Unreadable.pwx");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(unreadable)));
    const std::string damaged = folder.Write(
        "Damaged.pwx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PenwickDocument Version=\"6\"><Content><Para");
    const std::string text = folder.Write("Notes.txt", "INT. HOUSE - DAY\n\nShe waits.\n");
    const QString screenplay = QString::fromStdString(pw::paths::GetDataFolder()) + "Templates/Script/Screenplay.pwxt";
    const struct {
        const char* start;
        QStringList files;
        QString message;
        QString titleAfter;
        bool changed;
    } starts[] = {
        {"a file that cannot be read", {QString::fromStdString(unreadable)}, "^Penwick$", "^Untitled - Penwick$",
         false},
        {"a damaged file", {QString::fromStdString(damaged)}, "^Penwick$", "^Untitled - Penwick$", false},
        // An imported text is a new script, which has changes to save.
        {"a text, asked how it opens", {QString::fromStdString(text)}, "^Open File As$", "^Notes\\* - Penwick$",
         true},
        // A template's new script takes the place, and the title, of the blank one that the window showed with.
        {"a damaged file and a template", {QString::fromStdString(damaged), screenplay}, "^Penwick$",
         "^Untitled - Penwick$", false},
    };
    const auto transientFor = [&](const QString& window) {
        const QString hint = Run("xprop", {"-id", window, "WM_TRANSIENT_FOR"});
        return hint.contains('#') ? hint.section('#', 1).trimmed().toULongLong(nullptr, 16) : 0;
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.start);
        PWPreference().Remove("Window Placement");
        // The fixture's own program, for which Focus and Activate wait.
        Start(program, start.files);
        QString message;
        const auto asked = [&] {
            message = XDoTool({"search", "--onlyvisible", "--name", start.message}).section('\n', -1, -1);
            return !message.isEmpty() || program.state() == QProcess::NotRunning;
        };
        ASSERT_TRUE(QTest::qWaitFor(asked, kPatience));
        ASSERT_FALSE(message.isEmpty());
        const QString window = XDoTool({"search", "--onlyvisible", "--name", "^Untitled - Penwick$"});
        ASSERT_FALSE(window.isEmpty()) << "no window beneath the message";
        EXPECT_EQ(transientFor(message), window.toULongLong());
        // On top of the program's windows, and over the middle of the main one.
        EXPECT_EQ(XDoTool({"search", "--onlyvisible", "--class", "^Penwick$"}).section('\n', -1, -1), message);
        const QRect shown = Geometry(window);
        EXPECT_TRUE(shown.contains(Geometry(message).center()));

        ASSERT_TRUE(Focus(start.message));
        Press("Return");
        ASSERT_TRUE(Activate(start.titleAfter));
        QTest::qWait(500);
        EXPECT_EQ(Geometry(window), shown) << "the window changed its size after the message";
        EXPECT_EQ(Count("Penwick$"), 1);
        // One document, as the start opens without a message: the new script that the window showed with is gone.
        Press("ctrl+Tab");
        QTest::qWait(300);
        EXPECT_TRUE(Shows(start.titleAfter));
        Press("ctrl+q");
        if (start.changed) {
            ASSERT_TRUE(Focus("^Penwick$"));
            Press("alt+d");
        }
        ASSERT_TRUE(program.waitForFinished(kPatience));
    }
}

/// A window over the script, opened by its keys and closed with Escape, hands the keyboard back to the script.
class RealProgramKeyboardHandBack : public RealProgramTest {
protected:
    [[nodiscard]] bool KeyboardGoesTo(const QString& title) {
        const auto hasIt = [&] { return XDoTool({"getwindowfocus", "getwindowname"}).startsWith(title); };
        return QTest::qWaitFor(hasIt, 5000);
    }
    void OpenAndClose(const QString& keys, const QString& title) {
        Press(keys);
        ASSERT_TRUE(KeyboardGoesTo(title));
        Press("Escape");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows("^" + title + "$"); }, 5000));
        EXPECT_TRUE(KeyboardGoesTo("Untitled - Penwick"));
    }
};

/// With no window manager to hand the keyboard from window to window, a window that opens beside or over the script
/// gives it back to the script's window once closed: the keys typed next were lost.
class RealProgramWindowBeside : public RealProgramKeyboardHandBack {};

TEST_F(RealProgramWindowBeside, OnceClosedItsKeysGoBackToTheScriptsWindow) {
    Start(program, {MakeScript("Dock.pwx")});
    ASSERT_TRUE(Activate("^Dock - Penwick$"));
    // A word for the Spelling window to stop at, which its Done button needs.
    Type("Zorblat waits.");
    Press("ctrl+s");
    ASSERT_TRUE(KeyboardGoesTo("Dock - Penwick"));
    struct Closing {
        QStringList menus;
        QString keys;
        QString title;
        QString closes;
    };
    // By Escape and by the window's Close or Done button; the Reformat window's Close button does what Escape does.
    const Closing closings[] = {
        {{}, "ctrl+f", "Find/Goto", "Escape"},         {{}, "ctrl+g", "Find/Goto", "Escape"},
        {{}, "ctrl+g", "Find/Goto", "alt+c"},          {{}, "ctrl+Home ctrl+d", "Spelling", "Escape"},
        {{}, "ctrl+Home ctrl+d", "Spelling", "alt+o"}, {{}, "ctrl+r", "Reformat", "Escape"},
        {{}, "ctrl+shift+d", "Thesaurus", "Escape"},   {{"alt+t"}, "w", "Writing Stats", "Escape"},
        {{"alt+t"}, "w", "Writing Stats", "alt+c"},   {{"alt+t"}, "f", "Format Assistant", "Escape"},
        {{"alt+t"}, "f", "Format Assistant", "alt+c"},
    };
    for (const Closing& closing : closings) {
        SCOPED_TRACE((closing.title + " closed by " + closing.closes).toStdString());
        ASSERT_TRUE(OpenMenus(closing.menus));
        Press(closing.keys);
        ASSERT_TRUE(KeyboardGoesTo(closing.title));
        Press(closing.closes);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows("^" + closing.title + "$"); }, 5000));
        // Text reaches the script, and so do the window's shortcuts: without an active window the keys went in as
        // text while Ctrl+S and Ctrl+F did nothing. The word takes the place of the one that the Spelling window chose,
        // which keeps one for it to stop at.
        Type("Zorblat ");
        EXPECT_TRUE(KeyboardGoesTo("Dock* - Penwick"));
        Press("ctrl+s");
        EXPECT_TRUE(KeyboardGoesTo("Dock - Penwick"));
        Press("ctrl+f");
        EXPECT_TRUE(KeyboardGoesTo("Find/Goto"));
        Press("Escape");
        ASSERT_TRUE(KeyboardGoesTo("Dock"));
    }
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

// The Spelling dialog closes itself once the message that the check is complete is answered: the keys went to no
// window then, and the script's shortcuts waited for a click.
TEST_F(RealProgramWindowBeside, TheSpellingDialogThatClosesAsItsCheckEndsGivesItsKeysBackToTheScript) {
    Start(program);
    ASSERT_TRUE(Activate("^Untitled - Penwick"));
    Type("Zorblat waits.");
    Press("ctrl+Home");
    Press("ctrl+d");
    ASSERT_TRUE(KeyboardGoesTo("Spelling"));
    Press("alt+i");
    ASSERT_TRUE(KeyboardGoesTo("Penwick")) << "no message that the check is complete";
    Press("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows("^Spelling$"); }, 5000));
    EXPECT_TRUE(KeyboardGoesTo("Untitled* - Penwick"));
    // A shortcut of the window, not only text.
    Press("ctrl+f");
    EXPECT_TRUE(KeyboardGoesTo("Find/Goto"));
    Press("Escape");
    Press("ctrl+q");
    ASSERT_TRUE(Focus("^Penwick$"));
    Press("alt+d");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

/// With no window manager, the program's window takes the keyboard as it starts and again as each modal dialog
/// closes: the keys went to it as text while the pointer lay over it, but its shortcuts waited for a click.
class RealProgramModalDialog : public RealProgramKeyboardHandBack {};

TEST_F(RealProgramModalDialog, OnceClosedTheScriptsWindowTakesItsShortcutsWithNoClick) {
    Start(program);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shows("^Untitled - Penwick"); }, kPatience));
    ASSERT_TRUE(KeyboardGoesTo("Untitled - Penwick")) << "on starting";
    struct Opening {
        QString keys;
        QString title;
    };
    // Options, and the template chooser of File > New from Template, which ran apart from the other dialogs.
    for (const Opening& opening : {Opening{"ctrl+comma", "Options"}, Opening{"ctrl+shift+n", "Choose a Template"}}) {
        SCOPED_TRACE(opening.title.toStdString());
        ASSERT_NO_FATAL_FAILURE(OpenAndClose(opening.keys, opening.title));
        // A shortcut of the window, not only text.
        Press("ctrl+f");
        EXPECT_TRUE(KeyboardGoesTo("Find/Goto"));
        Press("Escape");
        ASSERT_TRUE(KeyboardGoesTo("Untitled - Penwick"));
    }
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

// The question after a crash opens at once as the program starts, while its window's own call for the keyboard
// may still be on its way.
TEST_F(RealProgramModalDialog, TheQuestionAfterACrashTakesTheKeyboard) {
    const QString backup = MakeScript("Lost.pwx");
    PWRecoveryRecord::Add(backup.toStdString());
    Start(program, {MakeScript("Open.pwx")});
    const auto keyboardGoesTo = [&](const QString& title) {
        const auto hasIt = [&] { return XDoTool({"getwindowfocus", "getwindowname"}).trimmed() == title; };
        return QTest::qWaitFor(hasIt, 5000);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shows("^Penwick$"); }, kPatience));
    ASSERT_TRUE(keyboardGoesTo("Penwick"));
    // Not Now, from the keyboard, hands it back to the script's window.
    Press("Escape");
    EXPECT_TRUE(keyboardGoesTo("Open - Penwick"));
    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

// The desktop may hand the keyboard to the window beneath before the program has taken the key that closes the dialog
// over it, and the program then hears both at once: it counted no window active, took the window's keys as text
// and none of its shortcuts, and with the keyboard on the window already nothing told it again.
TEST_F(RealProgramModalDialog, AWindowThatTheKeyboardReachesBeforeItsDialogClosesTakesItsShortcuts) {
    Start(program);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shows("^Untitled - Penwick"); }, kPatience));
    ASSERT_TRUE(KeyboardGoesTo("Untitled - Penwick")) << "on starting";
    const QString window = XDoTool({"search", "--onlyvisible", "--name", "^Untitled - Penwick$"});
    const auto pid = static_cast<pid_t>(program.processId());
    ASSERT_GT(pid, 0);
    struct Closing {
        QString keys;
        QString title;
        QString closes;
    };
    // A dialog, and a message: Cancel in the question whether to save the script before quitting.
    const Closing closings[] = {{"ctrl+comma", "^Options$", "Escape"}, {"x ctrl+q", "^Penwick$", "Escape"}};
    for (const Closing& closing : closings) {
        SCOPED_TRACE(closing.title.toStdString());
        Press(closing.keys);
        ASSERT_TRUE(Focus(closing.title));
        // Held still, the program finds the key and the keyboard's move waiting together.
        ASSERT_EQ(kill(pid, SIGSTOP), 0);
        Press(closing.closes);
        XDoTool({"windowfocus", "--sync", window});
        ASSERT_EQ(kill(pid, SIGCONT), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows(closing.title); }, kPatience));
        // A shortcut of the window, not only text.
        Press("ctrl+f");
        EXPECT_TRUE(KeyboardGoesTo("Find/Goto"));
        Press("Escape");
        ASSERT_TRUE(KeyboardGoesTo("Untitled"));
    }
    Press("ctrl+q");
    ASSERT_TRUE(Focus("^Penwick$"));
    Press("alt+d");
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

TEST_F(RealProgram, TheFirstStartAsksItsQuestionsOnceAndStartsTheChosenTutorial) {
    PWPreference().Save(PWFirstRun::kKey, true);
    Start(program);
    ASSERT_TRUE(Focus("^What's New$"));
    Press("Return");
    ASSERT_TRUE(Focus("^Welcome to Penwick$"));
    // Beginner with the program and with writing, a stage play, no goals, the night theme and its tutorial.
    // A mnemonic clicks a moment after its key, so each key waits for the page that the one before brings.
    XDoTool(QString("key --delay 400 alt+w alt+n alt+s alt+n alt+t alt+n alt+n alt+g alt+n alt+t alt+f").split(' '));
    ASSERT_TRUE(Focus("^Untitled 2"));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(kPatience));

    EXPECT_FALSE(PWPreference().Get(PWFirstRun::kKey, true));
    EXPECT_EQ(PWPreference().Get("onboard.experience.pw", 0), 1);
    EXPECT_EQ(PWPreference().Get("onboard.experience.writing", 0), 1);
    EXPECT_EQ(PWPreference().Get("onboard.format", 0), 3);

    Start(program);
    ASSERT_TRUE(Focus("^Untitled - Penwick"));
    EXPECT_TRUE(XDoTool({"search", "--onlyvisible", "--name", "^What's New$"}).isEmpty()) << "asked only once";
    PWPreference().Save(PWFirstRun::kKey, false);
    PWPreference().Save(PWDefaultTemplate::kKey, std::string());
    // The next programs start in the day theme again.
    PWPreference().Save("Current Theme", std::string("Day Mode"));
}
