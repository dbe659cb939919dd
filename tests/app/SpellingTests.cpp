#include "app/PXPenwickApp.h"
#include "core/styles/PWAttributedString.h"
#include "core/styles/PWFontDesc.h"
#include "core/styles/PWFontSpec.h"
#include "core/styles/PWParagraphDesc.h"
#include "dialogs/spelling/PXSpellCheckPage.h"
#include "dialogs/spelling/PXSpellCheckerDialog.h"
#include "dialogs/spelling/PXThesaurusDlg.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/files/PWFileSpec.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "platform/themes/ThemeKeys.h"
#include "script/text/PWSPText.h"
#include "tables/keys/NumberedStrings.h"
#include "tables/keys/SpellingStrings.h"
#include "tests/app/support/AppTest.h"
#include "tests/core/support/NextPopupMenu.h"
#include "tests/spelling/support/SpellingTest.h"
#include "tests/views/support/PaintedRegion.h"
#include "tests/views/support/ShownPixels.h"
#include "text/styled/PWSpellCheckDocData.h"
#include "views/commands/PXCommandRouter.h"
#include "views/commands/PXContextMenuFactory.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/text/PXKeystrokeRepaint.h"
#include "views/text/PXSPDisplay.h"
#include "views/text/PXTextAreaProvider.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <QTest>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

class Spelling : public AppTest {
protected:
    /// Set PENWICK_PICTURES to a folder to keep a picture of the marks and of the word's menu.
    void KeepPictures() {
        const QString folder = qEnvironmentVariable("PENWICK_PICTURES");
        if (folder.isEmpty())
            return;
        Editor().window()->grab().save(folder + "/Spelling marks.png");
        Text().SetSelection(PWRangeSpec(OffsetOf("recieve") + 2));
        QMenu menu;
        AddMenuItems(menu, Display().GetContextMenuItems(), [](const PWContextMenuItem&) {});
        menu.adjustSize();
        menu.grab().save(folder + "/Spelling menu.png");
    }
    PWSPText& Text() { return *Document().GetScriptText(); }
    PXSPDisplay& Display() { return dynamic_cast<PXSPDisplay&>(Editor()); }
    void Bottom() { Press(QKeySequence(Qt::ControlModifier | Qt::Key_End)); }
    /// Where the words first occur in the script.
    int OffsetOf(std::string_view words) { return static_cast<int>(Text().GetText(PWDocumentRangeSpec()).find(words)); }
    /// The words that a screen reader hears are misspelt, from the text attributes of the script window's runs, with
    /// the look of the first run.
    std::pair<std::vector<std::string>, QString> ReadAsAScreenReader() {
        PXTextAreaProvider* reader = Reader();
        if (!reader)
            return {};
        std::vector<std::string> misspelt;
        QString look;
        int lastEnd = -1;
        for (int offset = 0, start = 0, end = 0; offset < reader->characterCount(); offset = end) {
            const QString attributes = reader->attributes(offset, &start, &end);
            if (start > offset || end <= offset)
                return {{"the run at " + std::to_string(offset) + " does not hold it"}, {}};
            if (offset == 0)
                look = attributes;
            if (!attributes.split(';').contains("invalid:spelling"))
                continue;
            const std::string words = reader->text(start, end).toStdString();
            if (start == lastEnd)
                misspelt.back() += words;
            else
                misspelt.push_back(words);
            lastEnd = end;
        }
        return {misspelt, look};
    }
    PXTextAreaProvider* Reader() {
        PXTextAreaProvider::Install();
        return dynamic_cast<PXTextAreaProvider*>(QAccessible::queryAccessibleInterface(&Editor()));
    }
    std::vector<std::string> MenuTitles() {
        std::vector<std::string> titles;
        for (const auto& item : Display().GetContextMenuItems())
            titles.push_back(item->title.GetText());
        return titles;
    }
};

// The Spelling command says what it checks: the script, or the words that are selected.
TEST_F(Spelling, TheCommandSaysWhetherItChecksTheSelection) {
    Load({{"Action", "Rain on the harbor."}});
    Text().SetSelection(PWRangeSpec(4));
    Idle();
    EXPECT_EQ(PXCommandRouter::Get().GetState(CommandId::Spelling).text, strings::kSpellingMenu.GetString());
    Text().SetSelection(PWRangeSpec(0, 4));
    Idle();
    EXPECT_EQ(PXCommandRouter::Get().GetState(CommandId::Spelling).text, strings::kSpellingSelectionMenu.GetString());
    EXPECT_NE(strings::kSpellingMenu.GetString(), strings::kSpellingSelectionMenu.GetString());
}

TEST_F(Spelling, TypedFaultsAreMarkedAfterAPauseAndASuggestionReplacesOneUndoably) {
    Load({{"Scene Heading", "INT. HOUSE - DAY"},
          {"Character", "MARA"},
          {"Parenthetical", "(beat. then)"},
          {"Action", ""}});
    Bottom();
    // Autocorrect would have put this one right.
    PWAppPrefs::GetAppPrefs().SetAutocorrect(false);
    Type("The the harbor recieve it.\n");
    Idle(1000);
    EXPECT_EQ(MarkedWords(Text()), (std::vector<std::string>{"the", "recieve"}));
    KeepPictures();
    // A screen reader learns of them from the text's attributes, as it learns the font.
    const auto [misspelt, look] = ReadAsAScreenReader();
    EXPECT_EQ(misspelt, (std::vector<std::string>{"the", "recieve"}));
    EXPECT_EQ(look.toStdString(), "font-family:Courier Penwick;font-size:12pt;font-weight:400;font-style:normal;"
                                  "color:rgb(0,0,0);");
    int start = 0;
    int end = 0;
    const int length = Reader()->characterCount();
    EXPECT_TRUE(Reader()->attributes(length + 1, &start, &end).isEmpty());
    EXPECT_EQ(std::pair(start, end), std::pair(-1, -1));
    // The end reads as the last character, and the caret, after "recieve" here, as its own run.
    EXPECT_EQ(Reader()->attributes(length, &start, &end), Reader()->attributes(length - 1, &start, &end));
    Text().SetSelection(PWRangeSpec(OffsetOf("recieve") + 2));
    EXPECT_TRUE(Reader()->attributes(-2, &start, &end).contains("invalid:spelling"));
    EXPECT_EQ(Reader()->text(start, end).toStdString(), "recieve");

    Text().SetSelection(PWRangeSpec(OffsetOf("recieve") + 2));
    // The word's entries follow the window's own, each suggestion with its digit to choose it by.
    const std::vector<std::string> titles = MenuTitles();
    const auto changeElement = std::ranges::find(titles, "Change Element To");
    const auto suggestion = std::ranges::find(titles, "&1 receive");
    ASSERT_NE(suggestion, titles.end());
    EXPECT_LT(changeElement, suggestion);
    EXPECT_EQ(*std::prev(suggestion), "-");
    EXPECT_TRUE(Run(kSpellingSuggestionCommands.At(0)));
    EXPECT_NE(Text().GetText(PWDocumentRangeSpec()).find("harbor receive it."), std::string::npos);
    Press(QKeySequence(Qt::ControlModifier | Qt::Key_Z));
    EXPECT_NE(Text().GetText(PWDocumentRangeSpec()).find("harbor recieve it."), std::string::npos);
}

// A title page is checked as it is typed, as a script is, and its window offers the word's suggestions.
TEST_F(Spelling, ATitlePageMarksTypedFaultsAndItsMenuOffersSuggestions) {
    Load({{"Action", "Rain."}});
    PWAppPrefs::GetAppPrefs().SetAutocorrect(false);
    const std::shared_ptr<PWMultiPageText> titlePage = Document().GetTitlePage();
    Run(CommandId::TitlePage);
    ASSERT_EQ(dynamic_cast<PXEngineWindow&>(Editor()).GetStyledText(), titlePage.get());
    Press(QKeySequence(Qt::ControlModifier | Qt::Key_End));
    Type(" recieve it.");
    Idle(1000);
    EXPECT_EQ(MarkedWords(*titlePage), std::vector<std::string>{"recieve"});

    const auto menuAt = [&](std::string_view words) {
        const int offset = static_cast<int>(titlePage->GetText(PWDocumentRangeSpec()).find(words));
        titlePage->SetSelection(PWRangeSpec(offset + 1));
        std::vector<std::string> titles;
        for (const auto& item : dynamic_cast<PXEngineWindow&>(Editor()).GetContextMenuItems())
            titles.push_back(item->title.GetText());
        return titles;
    };
    EXPECT_THAT(menuAt("recieve"), testing::Contains("&1 receive"));
    // The template's lines that go on in lower case are credits, not sentences that want a capital, whether or not
    // the checker has reached them yet.
    for (const std::string_view words : {"by\r(Name of First", "in Order"})
        EXPECT_THAT(menuAt(words), testing::Not(testing::Contains(strings::kCapitalizeWordMenu.GetString()))) << words;
}

// A key among marked words paints only the band of its paragraph, and what it leaves on the screen, marks included,
// is what a whole paint draws, as it is once the checker has marked the words that the keys typed. By day and by
// night; set PENWICK_PICTURES to a folder to keep a picture of each.
TEST_F(Spelling, KeysAmongMarkedWordsPaintTheirParagraphAndLeaveWhatAWholePaintDraws) {
    PWAppPrefs::GetAppPrefs().SetAutocorrect(false);
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Load({{"Scene Heading", "INT. HARBOR - DAY"},
              {"Action", "The boats recieve the tide, and nobdy counts them as they come in past the wall, one by one, "
                         "until the last of them is tied up."},
              {"Character", "MARA"},
              {"Dialogue", "Is that all of tehm? I beleive there were more."}});
        Idle(1000);
        ASSERT_EQ(MarkedWords(Text()), (std::vector<std::string>{"recieve", "nobdy", "tehm", "beleive"}));
        QWidget& view = *Display().viewport();
        const int all = view.height();
        PaintedRegion painted(view);
        const auto expectWhole = [&](const std::string& what) {
            QImage shown = Shown(view);
            // What a key leaves to the pause after the typing is painted then.
            if (shown != view.grab().toImage().convertToFormat(QImage::Format_RGB32)) {
                Idle(2 * PXKeystrokeRepaint::kPause);
                shown = Shown(view);
            }
            view.repaint();
            const QImage whole = Shown(view);
            EXPECT_TRUE(shown == whole) << what << ": the screen differs from a whole paint";
        };

        // In the line of "nobdy", in the dialogue between two marked words, and at the end of the action.
        for (const auto& [place, after] :
             {std::pair("after nobdy", "nobdy"), std::pair("between tehm and beleive", "tehm?"),
              std::pair("at the end", "tied up.")}) {
            Text().SetSelection(PWRangeSpec(OffsetOf(after) + static_cast<int>(std::string_view(after).size())));
            Idle(1000);
            // The caret was put there, not moved by a key, so the window shows it afresh.
            view.repaint();
            painted.region = {};
            for (const char key : std::string_view(" teh x\b")) {
                const std::string what = fmt::format("{}, key {}", place, int(key));
                Type(std::string(1, key));
                const QImage shown = Shown(view);
                const int height = HeightOfRows(std::exchange(painted.region, {}));
                EXPECT_GT(height, 0) << what;
                EXPECT_LT(height, all / 2) << what << ": more than the paragraph was painted";
                // Nothing here hangs on the rest of the script, as a page's header may, so nothing waits for the pause.
                EXPECT_TRUE(shown == view.grab().toImage().convertToFormat(QImage::Format_RGB32))
                    << what << ": the screen differs from a whole paint";
                expectWhole(what);
                painted.region = {};
            }
            // The checker marks the word that the keys typed, once the typing pauses.
            Idle(1000);
            expectWhole(fmt::format("{}, marked", place));
        }
        EXPECT_EQ(MarkedWords(Text()),
                  (std::vector<std::string>{"recieve", "nobdy", "teh", "Teh", "tehm", "Teh", "beleive"}));
        if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
            Editor().window()->grab().save(folder + "/Keys among marks - " + theme + ".png");
    }
}

TEST_F(Spelling, ALearnedWordIsKeptInTheUserDictionary) {
    Load({{"Action", "Okafor waits."}});
    Bottom();
    Idle(1000);
    EXPECT_EQ(MarkedWords(Text()), std::vector<std::string>{"Okafor"});
    Text().SetSelection(PWRangeSpec(2));
    (void)MenuTitles();
    EXPECT_TRUE(Run(CommandId::LearnWord));
    Idle(1000);
    EXPECT_TRUE(MarkedWords(Text()).empty());
    std::ifstream file(std::string(std::getenv("XDG_DATA_HOME")) + "/Penwick/Penwick 13/User Dictionary.pwdct");
    std::stringstream words;
    words << file.rdbuf();
    EXPECT_NE(words.str().find("Okafor\n"), std::string::npos);
    // Unlearned again, so that other tests start from an empty dictionary.
    PWSpellCheckEngine::UnlearnWord("Okafor");
}

TEST_F(Spelling, ShiftF10OpensTheMenuOfTheWordAtTheCaret) {
    Load({{"Action", "You recieve it."}});
    Idle(1000);
    Text().SetSelection(PWRangeSpec(OffsetOf("recieve") + 2));
    NextPopupMenu menu;
    QTest::keyClick(&Editor(), Qt::Key_F10, Qt::ShiftModifier);
    Idle();
    const QStringList offered = QStringList(menu.offered).replaceInStrings("&", "");
    EXPECT_TRUE(offered.contains("1 receive")) << offered.join(", ").toStdString();
}

TEST_F(Spelling, IgnoreAllTravelsWithTheScriptAndTheVocabularyIsAccepted) {
    Load({{"Character", "MARA (CONT'D)"}, {"Action", "The FBI and the fbi met Okafor."}});
    Idle(1000);
    EXPECT_EQ(MarkedWords(Text()), std::vector<std::string>{"Okafor"});
    Text().SetSelection(PWRangeSpec(OffsetOf("Okafor") + 1));
    (void)MenuTitles();
    EXPECT_TRUE(Run(CommandId::IgnoreAllWords));
    Idle(1000);
    EXPECT_TRUE(MarkedWords(Text()).empty());

    savePaths.push_back(folder.Path("Okafor.pwx"));
    ASSERT_TRUE(Run(CommandId::SaveAs));
    const int tabs = Tabs().count();
    ASSERT_TRUE(Run(CommandId::Close));
    ASSERT_EQ(Tabs().count(), tabs - 1);
    // Another script does not bring the mark back, nor does opening this one again.
    Load({{"Action", "Elsewhere, recieve it."}});
    App().OpenDocument(PWFileSpec(folder.Path("Okafor.pwx")));
    Idle(1000);
    EXPECT_TRUE(Text().GetSpellCheckData().ignoreAllWords.contains("Okafor"));
    EXPECT_TRUE(MarkedWords(Text()).empty());
}

/// A machine without dictionaries.
struct EmptyDataFolders {
    EmptyDataFolders() { setenv("XDG_DATA_DIRS", folder.Path().c_str(), 1); }
    ~EmptyDataFolders() { unsetenv("XDG_DATA_DIRS"); }
    TemporaryFolder folder;
};

class SpellingWithoutDictionaries : public EmptyDataFolders, public Spelling {};

TEST_F(SpellingWithoutDictionaries, MarksNothingAndOffersNothing) {
    Load({{"Action", "Recieve teh."}});
    Idle(1000);
    EXPECT_FALSE(PWSpellCheckEngine::IsEngineAvailable());
    EXPECT_TRUE(MarkedWords(Text()).empty());
    Text().SetSelection(PWRangeSpec(2));
    for (const std::string& title : MenuTitles())
        EXPECT_NE(title, "Spelled Correctly");
    EXPECT_FALSE(Run(CommandId::Spelling));
    EXPECT_FALSE(Run(CommandId::Thesaurus));
}

} // namespace

namespace {

class SpellingWindow : public Spelling {
protected:
    /// The spelling window's page, after Ctrl+D.
    PXSpellCheckPage& StartSpelling() {
        Press(QKeySequence(Qt::ControlModifier | Qt::Key_D));
        Idle();
        return PXSpellCheckerDialog::Get().GetCheckPage();
    }
    std::string Word(const PXSpellCheckPage& page) { return page.GetCurrentWord(); }
    void Click(PXSpellCheckPage& page, const QString& label) {
        for (QPushButton* button : page.findChildren<QPushButton*>()) {
            if (button->text().remove('&') == label) {
                button->click();
                return;
            }
        }
        FAIL() << "no button " << label.toStdString();
    }
    /// Action, two speeches side by side and action again, with a misspelling in each speech.
    void LoadSpeechesAsDualDialogue() {
        Load({{"Action", "Okafor waits."},
              {"Character", "ANNA"},
              {"Dialogue", "You recieve it."},
              {"Character", "BEN"},
              {"Dialogue", "Nao."},
              {"Action", "Snow falls."}});
        ASSERT_GE(Text().InsertDualDialogue(PWRangeSpec(OffsetOf("Nao."))), 0);
    }
    /// The words that the window shows, each ignored in turn, until it is done or has shown six.
    std::vector<std::string> IgnoreEachWord(PXSpellCheckPage& page) {
        std::vector<std::string> shown;
        for (int answers = 0; answers < 6 && !page.IsFinished() && !Word(page).empty(); ++answers) {
            shown.push_back(Word(page));
            Click(page, "Ignore");
            Idle();
        }
        return shown;
    }
};

TEST_F(SpellingWindow, WalksTheScriptIntoDualDialogueAndAsksToGoOnFromTheTop) {
    ASSERT_NO_FATAL_FAILURE(LoadSpeechesAsDualDialogue());
    Display().SelectRange(PWRangeSpec(OffsetOf("falls")), true);
    Idle();
    dialogs->answers = {DialogResponse::Yes};
    PXSpellCheckPage& page = StartSpelling();
    EXPECT_EQ(IgnoreEachWord(page), (std::vector<std::string>{"Okafor", "recieve", "Nao"}));
    const std::vector<std::string> asked = dialogs->GetMessageTexts();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "The check has reached the end of the document.");
    EXPECT_EQ(asked[1], "The spelling check is complete.");
}

TEST_F(SpellingWindow, ACheckBegunAtTheTopEndsAtTheEndWithoutAskingToGoOn) {
    ASSERT_NO_FATAL_FAILURE(LoadSpeechesAsDualDialogue());
    Display().SelectRange(PWRangeSpec(0), true);
    Idle();
    dialogs->answers = {DialogResponse::Yes};
    PXSpellCheckPage& page = StartSpelling();
    EXPECT_EQ(IgnoreEachWord(page), (std::vector<std::string>{"Okafor", "recieve", "Nao"}));
    EXPECT_EQ(dialogs->GetMessageTexts(), std::vector<std::string>{"The spelling check is complete."});
    EXPECT_TRUE(page.IsFinished());
}

TEST_F(SpellingWindow, AComparisonsAddedWordIsChangedAloneAndTheSentenceAfterAStruckOneWantsItsCapital) {
    Load({{"Action", "Wet slatestoen lay. The old line. then it rained."}});
    const PWFontDesc struck = PWFontDesc::StyleOn(PWStyleBits::Strikeout);
    Text().SetFontSpec(struck, PWRangeSpec(OffsetOf("slate"), OffsetOf("stoen")), false);
    Text().SetFontSpec(struck, PWRangeSpec(OffsetOf("The old"), OffsetOf(" then")), false);
    Display().SelectRange(PWRangeSpec(0), true);
    Idle();
    dialogs->answers = {DialogResponse::No};
    PXSpellCheckPage& page = StartSpelling();
    ASSERT_EQ(Word(page), "stoen");
    page.findChild<QLineEdit*>()->setText("stone");
    Click(page, "Replace");
    Idle();
    EXPECT_EQ(Dump().front().second, "Wet slatestone lay. The old line. then it rained.");
    const auto isStruck = [&](int offset) {
        return (Text().GetFontDesc(PWRangeSpec(offset, offset + 1)).GetStyle() & PWStyleBits::Strikeout) != 0;
    };
    EXPECT_TRUE(isStruck(OffsetOf("slate") + 4));
    EXPECT_FALSE(isStruck(OffsetOf("stone")));
    EXPECT_EQ(Word(page), "then");
}

TEST_F(SpellingWindow, NoProblemsFoundIsSaidOnlyOnceTheCheckHasEnded) {
    Load({{"Action", "You recieve it."}, {"Action", "Snow falls."}});
    Display().SelectRange(PWRangeSpec(OffsetOf("Snow")), true);
    Idle();
    const QString none = "No problems found.";
    const auto says = [&](const PXSpellCheckPage& page) {
        const auto labels = page.findChildren<QLabel*>();
        return std::ranges::any_of(labels, [&](const QLabel* label) { return label->text() == none; });
    };
    std::vector<bool> saidWhenAsked;
    dialogs->onMessage = [&](const PWMessageRequest&) {
        saidWhenAsked.push_back(says(PXSpellCheckerDialog::Get().GetCheckPage()));
    };
    dialogs->answers = {DialogResponse::No};
    PXSpellCheckPage& page = StartSpelling();
    ASSERT_EQ(dialogs->GetMessageTexts(), std::vector<std::string>{"The check has reached the end of the document."});
    EXPECT_EQ(saidWhenAsked, std::vector<bool>{false}) << "the part above the caret is still to be checked";
    EXPECT_TRUE(says(page));
}

TEST_F(SpellingWindow, AScreenReaderHearsTheWordAfterTheFindingThatLabelsIt) {
    Load({{"Action", "You recieve it."}});
    Display().SelectRange(PWRangeSpec(0), true);
    Idle();
    dialogs->answers = {DialogResponse::No};
    PXSpellCheckPage& page = StartSpelling();
    ASSERT_EQ(Word(page), "recieve");
    QLabel* word = nullptr;
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->text() == "recieve")
            word = label;
    ASSERT_NE(word, nullptr);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(word);
    EXPECT_EQ(reader->text(QAccessible::Name), "recieve");
    const auto labels = reader->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Not in the dictionary:");
}

TEST_F(SpellingWindow, TheWindowLeavesTheLineOfEachFaultInSight) {
    Paragraphs paragraphs(24, {"Action", "Snow falls on the harbor."});
    for (const size_t at : {0, 9, 12, 15, 23})
        paragraphs[at].second = "The wind recieves it.";
    Load(paragraphs);
    // A main window shorter than the screen, as on a small or magnified one, with room on the screen below it.
    QWidget& mainWindow = *Editor().window();
    const QRect screen = mainWindow.screen()->availableGeometry();
    mainWindow.showNormal();
    mainWindow.setGeometry(screen.x(), screen.y(), screen.width(), screen.height() * 3 / 4);
    Idle();
    Display().SelectRange(PWRangeSpec(0), true);
    Idle();
    dialogs->answers = {DialogResponse::No};
    PXSpellCheckPage& page = StartSpelling();
    int seen = 0;
    for (; seen < 6 && !page.IsFinished() && !Word(page).empty(); ++seen) {
        const QRect caret = Editor().inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QRect line(Editor().mapToGlobal(caret.topLeft()), caret.size());
        EXPECT_FALSE(page.window()->frameGeometry().intersects(line))
            << "fault " << seen << ": the window " << page.window()->frameGeometry().y() << " to "
            << page.window()->frameGeometry().bottom() << ", the line " << line.y() << " to " << line.bottom();
        // Over the program's own window, and not past its foot.
        const QRect room = mainWindow.frameGeometry() & screen;
        EXPECT_TRUE(room.contains(page.window()->frameGeometry()))
            << "fault " << seen << ": the window " << page.window()->frameGeometry().y() << " to "
            << page.window()->frameGeometry().bottom() << " x " << page.window()->frameGeometry().x()
            << ", the main window to " << room.bottom() << " x " << room.right();
        Click(page, "Ignore");
        Idle();
    }
    EXPECT_EQ(seen, 5);
}

TEST_F(SpellingWindow, ASelectionIsCheckedAloneAndARepeatedWordIsDeletedWithTheSpaceBeforeIt) {
    Load({{"Action", "Teh one. The the end. Tehx three."}});
    Display().SelectRange(PWRangeSpec(OffsetOf("The the"), OffsetOf(" Tehx")), true);
    Idle();
    dialogs->answers = {DialogResponse::No};
    PXSpellCheckPage& page = StartSpelling();
    ASSERT_EQ(Word(page), "the");
    Click(page, "Delete");
    Idle();
    EXPECT_EQ(Dump().front().second, "Teh one. The end. Tehx three.");
    EXPECT_EQ(dialogs->GetMessageTexts(), std::vector<std::string>{"The selection has been checked."});
    EXPECT_TRUE(Word(page).empty());
}

TEST_F(SpellingWindow, ReplaceAllChangesTheWordAndItsPluralsButNotLongerWords) {
    Load({{"Action", "Teh dog met teh cat, then teh's owner. In tehran, teh."}});
    dialogs->answers = {DialogResponse::No};
    PXSpellCheckPage& page = StartSpelling();
    ASSERT_EQ(Word(page), "Teh");
    Click(page, "Ignore");
    Idle();
    ASSERT_EQ(Word(page), "teh");
    page.findChild<QLineEdit*>()->setText("the");
    Click(page, "Replace All");
    Idle();
    EXPECT_EQ(Dump().front().second, "Teh dog met the cat, then the's owner. In tehran, the.");
    Run(CommandId::Undo);
    EXPECT_EQ(Dump().front().second, "Teh dog met teh cat, then teh's owner. In tehran, teh.");
}

TEST_F(SpellingWindow, DoneEndsTheCheckAfterTheScriptHasHadTheKeyboardWhileAMovedCaretStartsAnew) {
    Load({{"Action", "Snow falls. You recieve it."}});
    Display().SelectRange(PWRangeSpec(0), true);
    Idle();
    dialogs->answers = {DialogResponse::No};
    PXSpellCheckPage& page = StartSpelling();
    ASSERT_EQ(Word(page), "recieve");
    QWidget& spelling = *page.window();
    const auto hasButton = [&](const QString& label) {
        const auto buttons = page.findChildren<QPushButton*>();
        return std::ranges::any_of(buttons, [&](const QPushButton* b) { return b->text().remove('&') == label; });
    };
    const auto keyboardTo = [&](QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Idle();
    };
    // A caret that the writer moves in the script makes a new check, which Start begins.
    ASSERT_NO_FATAL_FAILURE(keyboardTo(*Editor().window()));
    Display().SelectRange(PWRangeSpec(OffsetOf("falls")), true);
    Idle();
    EXPECT_TRUE(hasButton("Start"));
    ASSERT_NO_FATAL_FAILURE(keyboardTo(spelling));
    Click(page, "Start");
    Idle();
    ASSERT_EQ(Word(page), "recieve");

    // The keyboard back in the script and again in the window, with the fault still chosen, leaves the check as it
    // was: Done ends it, where it had turned to Start and began the check again.
    ASSERT_NO_FATAL_FAILURE(keyboardTo(*Editor().window()));
    ASSERT_TRUE(Editor().hasFocus());
    ASSERT_NO_FATAL_FAILURE(keyboardTo(spelling));
    ASSERT_TRUE(hasButton("Done"));
    Click(page, "Done");
    Idle();
    EXPECT_FALSE(spelling.isVisible());
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(0, 0));
}

// The whole walk from the keyboard, as a writer who never takes the mouse does it: each answer goes to the field
// that holds the focus after a fault is shown.
TEST_F(SpellingWindow, AWalkByTheKeyboardAnswersEachFaultAndWrapsOnceToTheTop) {
    Load({{"Action", "Okafor met Okafor. You recieve it."},
          {"Action", "Blorft waits. Teh dog met teh cat."},
          {"Action", "The the end. Quxly went."}});
    Display().SelectRange(PWRangeSpec(OffsetOf("Blorft")), true);
    Idle();
    dialogs->answers = {DialogResponse::Yes};
    PXSpellCheckPage& page = StartSpelling();
    QWidget& spelling = *page.window();
    spelling.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&spelling));
    auto* changeTo = page.findChild<QLineEdit*>();
    const auto answer = [&](const QKeySequence& keys, const char* typed = nullptr) {
        ASSERT_TRUE(changeTo->hasFocus()) << Word(page);
        if (typed) {
            changeTo->selectAll();
            QTest::keyClicks(changeTo, typed);
        }
        QTest::keySequence(QApplication::focusWidget(), keys);
        Idle();
    };
    std::vector<std::string> shown;
    const auto next = [&](const QKeySequence& keys, const char* typed = nullptr) {
        shown.push_back(Word(page));
        answer(keys, typed);
    };
    ASSERT_NO_FATAL_FAILURE(next(QKeySequence(Qt::AltModifier | Qt::Key_L)));
    ASSERT_NO_FATAL_FAILURE(next(QKeySequence(Qt::AltModifier | Qt::Key_E), "the"));
    ASSERT_NO_FATAL_FAILURE(next(QKeySequence(Qt::Key_Return)));
    ASSERT_NO_FATAL_FAILURE(next(QKeySequence(Qt::AltModifier | Qt::Key_D)));
    ASSERT_NO_FATAL_FAILURE(next(QKeySequence(Qt::AltModifier | Qt::Key_R), "Quickly"));
    ASSERT_NO_FATAL_FAILURE(next(QKeySequence(Qt::AltModifier | Qt::Key_A)));
    ASSERT_NO_FATAL_FAILURE(next(QKeySequence(Qt::Key_Return)));
    EXPECT_EQ(shown, (std::vector<std::string>{"Blorft", "Teh", "teh", "the", "Quxly", "Okafor", "recieve"}));
    EXPECT_EQ(dialogs->GetMessageTexts(), (std::vector<std::string>{"The check has reached the end of the document.",
                                                                    "The spelling check is complete."}));
    EXPECT_TRUE(page.IsFinished());
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Okafor met Okafor. You recieve it."},
                                  {"Action", "Blorft waits. The dog met teh cat."},
                                  {"Action", "The end. Quickly went."}}));
    EXPECT_TRUE(PWSpellCheckEngine::CheckWord("Blorft", SpellCheckMode::AsYouType, 0) == SpellFinding::None);

    // The script takes the keyboard back, and each change undoes as one step.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Editor().window()));
    Press(QKeySequence::Undo);
    Idle();
    EXPECT_EQ(Dump().back().second, "The end. Quxly went.");
    Press(QKeySequence::Undo);
    Press(QKeySequence::Undo);
    Idle();
    EXPECT_EQ(Dump()[1].second, "Blorft waits. Teh dog met teh cat.");
    // Unlearned again, so that other tests start from an empty dictionary.
    PWSpellCheckEngine::UnlearnWord("Blorft");
}

TEST_F(SpellingWindow, TheOptionsApplyAtOnceAndTheMarksFollowThem) {
    Load({{"Action", "the harbor recieve it."}});
    Bottom();
    Idle(1000);
    ASSERT_EQ(MarkedWords(Text()), (std::vector<std::string>{"the", "recieve"}));
    dialogs->answers = {DialogResponse::No, DialogResponse::No};
    PXSpellCheckPage& page = StartSpelling();
    auto* pages = page.window()->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    pages->setCurrentIndex(1);
    const auto box = [&](const QString& label) {
        for (QCheckBox* box : pages->currentWidget()->findChildren<QCheckBox*>())
            if (box->text().remove('&') == label)
                return box;
        return static_cast<QCheckBox*>(nullptr);
    };
    ASSERT_TRUE(box("Automatic spell checking") && box("Check capitalization"));
    box("Check capitalization")->click();
    Idle(1000);
    EXPECT_EQ(MarkedWords(Text()), std::vector<std::string>{"recieve"});
    box("Automatic spell checking")->click();
    Idle(1000);
    EXPECT_TRUE(MarkedWords(Text()).empty());
    EXPECT_FALSE(PWSpellCheckEngine::IsAutoSpellCheckEnabled());
    box("Automatic spell checking")->click();
    Idle(1000);
    EXPECT_EQ(MarkedWords(Text()), (std::vector<std::string>{"recieve"}));
    box("Check capitalization")->click();
    Idle(1000);
    EXPECT_EQ(MarkedWords(Text()), (std::vector<std::string>{"the", "recieve"}));
}

TEST_F(SpellingWindow, AWordTypedInChangeToKeepsAsTypedWhenItsSuggestionsComeAndTheClockRunsOnlyForThem) {
    Load({{"Action", "You recieve it."}});
    dialogs->answers = {DialogResponse::No};
    PXSpellCheckPage& page = StartSpelling();
    ASSERT_EQ(Word(page), "recieve");
    auto* clock = page.findChild<QTimer*>({}, Qt::FindDirectChildrenOnly);
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(clock->isActive());

    auto* changeTo = page.findChild<QLineEdit*>();
    changeTo->selectAll();
    QTest::keyClicks(changeTo, "happyness");
    EXPECT_TRUE(clock->isActive());
    const auto* suggestions = page.findChild<QListWidget*>();
    for (int waited = 0; waited < 3000 && suggestions->findItems("happiness", Qt::MatchExactly).isEmpty();
         waited += 100)
        Idle(100);
    EXPECT_FALSE(suggestions->findItems("happiness", Qt::MatchExactly).isEmpty());
    EXPECT_EQ(changeTo->text().toStdString(), "happyness");
    Idle(600);
    EXPECT_FALSE(clock->isActive());

    // A suggestion that the writer picks still goes to the field.
    QTest::keyClick(const_cast<QListWidget*>(suggestions), Qt::Key_Down);
    EXPECT_EQ(changeTo->text().toStdString(), suggestions->currentItem()->text().toStdString());
}

TEST_F(SpellingWindow, TheThesaurusListsTheMeaningsOfTheWordAtTheCaret) {
    Load({{"Action", "They are happy."}});
    Text().SetSelection(PWRangeSpec(OffsetOf("happy") + 1));
    std::string shown;
    HandleDialog([&] { Press(QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_D)); },
                 [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); },
                 [&](QDialog& dialog) {
                     auto& thesaurus = dynamic_cast<PXThesaurusDlg&>(dialog);
                     shown = thesaurus.GetEntryView().GetPlainText();
                     thesaurus.GetWordField().setEditText("glad");
                     thesaurus.accept();
                 });
    EXPECT_NE(shown.find("1) "), std::string::npos);
    EXPECT_NE(shown.find("Synonyms: "), std::string::npos);
    EXPECT_NE(shown.find("Antonyms: unhappy"), std::string::npos);
    EXPECT_EQ(Dump().front().second, "They are glad.");
}

TEST_F(SpellingWindow, TheThesaurusShowsMeaningsInBlueCapitalsAQueryNotFoundUnderlinedAndHangsItsParagraphs) {
    PXThesaurusEntryView view;
    view.resize(480, 360);
    view.ShowEntries("happy");
    // Set PENWICK_PICTURES to a folder to keep a picture of the meanings.
    if (const QString pictures = qEnvironmentVariable("PENWICK_PICTURES"); !pictures.isEmpty())
        view.grab().save(pictures + "/Thesaurus meanings.png");
    const PWStyledText& shown = view.GetEngineText();
    const std::string text = view.GetPlainText();
    const auto at = [&](std::string_view words) {
        const std::size_t found = text.find(words);
        EXPECT_NE(found, std::string::npos) << words;
        return static_cast<int>(found);
    };
    const auto style = [&](int offset) { return shown.GetFontDesc(PWRangeSpec(offset, offset + 1)).GetStyle(); };
    const auto indents = [&](int offset) {
        const PWParagraphDesc format = shown.GetParagraphDesc(PWRangeSpec(offset));
        return std::pair(format.GetLeftIndent(), format.GetFirstIndent());
    };

    // "1) " leads the first meaning, whose words come after the number.
    const int meaning = at("1) (adj) ") + 3;
    EXPECT_TRUE(style(meaning) & PWStyleBits::AllCaps);
    const PWColor blue = shown.GetFontDesc(PWRangeSpec(meaning, meaning + 1)).GetTextColor();
    EXPECT_GT(blue.GetBlue(), 30000);
    EXPECT_EQ(blue.GetRed(), 0);
    EXPECT_EQ(indents(meaning), std::pair(15, -15));
    EXPECT_EQ(indents(at("Synonyms: ")), std::pair(40, -25));

    view.ShowEntries("qzxvw");
    EXPECT_EQ(style(0), PWStyleBits::Underline) << view.GetPlainText();
    EXPECT_EQ(indents(0), std::pair(40, -25));
}

TEST_F(SpellingWindow, TheThesaurusKeepsTheLastTenWordsLookedUpLatestFirst) {
    Load({{"Action", "They are happy."}});
    Text().SetSelection(PWRangeSpec(OffsetOf("happy") + 1));
    PXThesaurusDlg::History().clear();
    HandleDialog(
        [&] { Press(QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_D)); },
        [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); },
        [&](QDialog& dialog) {
            auto& thesaurus = dynamic_cast<PXThesaurusDlg&>(dialog);
            for (const char* word : {"glad", "sad", "big", "small", "fast", "slow", "old", "new", "hot", "cold"}) {
                thesaurus.GetWordField().setEditText(word);
                thesaurus.LookUp();
            }
            thesaurus.GetWordField().setEditText("sad");
            thesaurus.LookUp();
            // Replace with no word leaves the dialog open and the script as it was.
            thesaurus.GetWordField().setEditText("");
            thesaurus.accept();
            EXPECT_TRUE(thesaurus.isVisible());
        });
    EXPECT_EQ(PXThesaurusDlg::History(),
              (std::vector<std::string>{"sad", "cold", "hot", "new", "old", "slow", "fast", "small", "big", "glad"}));
    EXPECT_EQ(Dump().front().second, "They are happy.");
}

/// Remembers the words that the view hands on.
struct ChosenWords : PXThesaurusViewOwner {
    void OnWordChosen(const std::string& word, int clicks) override { chosen.emplace_back(word, clicks); }
    std::vector<std::pair<std::string, int>> chosen;
};

TEST_F(SpellingWindow, AClickInTheThesaurusViewTakesTheWholeAccentedTerm) {
    PXThesaurusEntryView view;
    ChosenWords owner;
    view.SetOwner(&owner);
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.GetEngineText().SetSuspended(false);
    view.SetAttributedText(PWAttributedString("Synonyms: caf\u00E9, na\u00EFve, old hat\r"));
    view.GetEngineText().SetSuspended(true);
    for (const auto& [offset, expected] : {std::pair{12, "caf\u00E9"}, {18, "na\u00EFve"}, {25, "old hat"}}) {
        const PWPoint centre = view.GetEngineText().GetCharacterRect(offset).GetCenter();
        const QPoint point(centre.x, centre.y);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
        ASSERT_FALSE(owner.chosen.empty());
        EXPECT_EQ(owner.chosen.back(), (std::pair<std::string, int>{expected, 1}));
    }
}

} // namespace
