#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXBeatBoardView.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/strings/PWStringUtils.h"
#include "dialogs/find/PXFindGotoDialog.h"
#include "document/PWSPDocument.h"
#include "panes/find/PWDocFindReplace.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/themes/ThemeKeys.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/fields/PXDisplayItemControl.h"
#include "views/text/PXStyledTextEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace pw::textinterface::range;

namespace {

const Paragraphs kQuarrel{
    {"Scene Heading", "INT. CAT FLAP - DAY"},
    {"Action", "The cat's bobcat sits."},
    {"Character", "ANN"},
    {"Dialogue", "Out!"},
    {"Character", "CAT"},
    {"Dialogue", "One cat, one vote."},
    {"Action", "Cat (cat) wins."},
};

/// The control that shows, by its label or its accessible name.
template <typename Control>
Control& Find(const QWidget& window, const QString& name) {
    for (Control* control : window.findChildren<Control*>()) {
        if (control->isVisibleTo(&window) &&
            (control->accessibleName() == name || control->property("text").toString().remove('&') == name))
            return *control;
    }
    throw std::runtime_error("nothing shows as " + name.toStdString());
}

class FindTest : public AppTest {
protected:
    PWSPText& Text() { return *Document().GetScriptText(); }
    PWUndoMgr& History() { return *Text().GetUndoMgr(); }
    static QDialog& Dialog() { return PXFindGotoDialog::Get(); }

    static void Click(const QString& label) { Find<QAbstractButton>(Dialog(), label).click(); }
    static void Enter(const QString& field, const QString& text) { Find<QComboBox>(Dialog(), field).setEditText(text); }
    static bool Shows(const QString& status) { return Find<QLabel>(Dialog(), status).isVisible(); }
    static void ChooseTarget(const QString& name) {
        auto& targets = Find<QListWidget>(Dialog(), "Go to what");
        targets.setCurrentItem(targets.findItems(name, Qt::MatchExactly).at(0));
    }

    void Search(const QString& words, const QString& replacement = {}) {
        ASSERT_TRUE(Run(CommandId::Find));
        Enter("Find what", words);
        Enter("Replace with", replacement);
    }

    int OffsetOf(std::u16string_view words) { return static_cast<int>(Text().GetWideText(DOCUMENT).find(words)); }
    void Select(int start, int end) { Text().SetEngineSelection(PWRange(start, end)); }
    int Page() { return Text().GetPageNumberAt(SELECTION_START); }

    /// The selection's paragraph, with the selection in angle brackets.
    std::string Found() {
        const PWRange selection = Text().GetSelectionOffsets();
        const PWRange paragraph = Text().GetParagraphRange(selection.start);
        std::string line = Text().GetText(PWRange(paragraph.start, selection.start)) + "<" + Text().GetText(selection) +
                           ">" + Text().GetText(PWRange(selection.end, std::max(paragraph.end, selection.end)));
        std::erase(line, '\r');
        return line;
    }

    std::vector<std::string> FindEach(int count) {
        std::vector<std::string> found;
        while (count-- > 0) {
            Click("Find Next");
            found.push_back(Found());
        }
        return found;
    }

    void LoadQuarrel() {
        Load(kQuarrel);
        ASSERT_GE(Text().InsertDualDialogue(PWRangeSpec(OffsetOf(u"ANN")), true), 0);
        History().Clear();
        Select(0, 0);
    }

    Paragraphs Unfolded() {
        Text().ExpandAllDualDialogue();
        const Paragraphs paragraphs = Dump();
        Text().CollapseAllDualDialogue();
        return paragraphs;
    }
};

using Lines = std::vector<std::string>;

TEST_F(FindTest, WithTheBeatBoardInFrontTheDialogFindsAndReplacesInTheBeats) {
    using namespace attributes;
    Load(kQuarrel);
    const Paragraphs script = Dump();
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    const auto board = std::dynamic_pointer_cast<PWDisplayBoard>(
        Document().GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    ASSERT_TRUE(board);
    std::vector<std::shared_ptr<PWListItem>> beats;
    for (const auto& [title, body] : {std::pair{"A boat", "Rain on the boat."}, {"Dock", "No boat here."}}) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        const auto rect = PWGenericRect<int>::FromSize(100 + 300 * static_cast<int>(beats.size()), 100, 240, 100);
        board->AddListItem(beat, &rect);
        beat->FindValue(kTitle)->Set(title);
        beat->FindValue(kContent)->Get()->GetText()->SetText(body, PWDocumentRangeSpec());
        beats.push_back(beat);
    }
    board->ClearSelection();
    const auto texts = [&] {
        std::vector<std::string> all;
        for (const auto& beat : beats) {
            all.push_back(beat->FindValue(kTitle)->Get());
            all.push_back(beat->FindValue(kContent)->Get()->GetText()->GetText(PWDocumentRangeSpec()));
        }
        return all;
    };
    const std::vector<std::string> before = texts();

    Search("boat", "ship");
    Click("Find Next");
    ASSERT_EQ(board->GetSelectedItems().size(), 1U) << "the beat with the match is selected";
    EXPECT_EQ(Dump(), script) << "the script is not searched";

    Click("Replace All");
    EXPECT_TRUE(Shows("3 replaced"));
    EXPECT_THAT(texts(), testing::ElementsAre("A ship", "Rain on the ship.", "Dock", "No ship here."));
    EXPECT_EQ(Dump(), script);
    ASSERT_TRUE(Run(CommandId::Undo));
    EXPECT_EQ(texts(), before) << "one undo takes every replacement back";
    if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty()) {
        for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
            PWThemeCommand(theme).Execute();
            Idle(100);
            App().GetMainFrame().grab().save(folder + "/Beat Board - " + theme + ".png");
        }
        PWThemeCommand(PWThemeIdConstants::kFileMode).Execute();
    }
}

// Each match shows on the board as it is found: its card chosen, in sight, with the field open on the match, and the
// card the chosen one to a screen reader. Enter in the dialog finds the next.
TEST_F(FindTest, TheBeatBoardShowsEachMatchAsItIsFound) {
    using namespace attributes;
    Load(kQuarrel);
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    const auto board = std::dynamic_pointer_cast<PWDisplayBoard>(
        Document().GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    ASSERT_TRUE(board);
    // Far apart, so that no two are in sight at once; searched in the order of their ids.
    std::vector<std::shared_ptr<PWListItem>> beats;
    for (int at = 0; at < 4; ++at) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        const auto rect = PWGenericRect<int>::FromSize(100 + 1800 * at, 100 + 1200 * (at % 2), 240, 140);
        board->AddListItem(beat, &rect);
        beats.push_back(beat);
    }
    std::ranges::sort(beats, {}, [](const auto& beat) { return beat->GetUUID(); });
    const std::vector<std::pair<std::string, std::string>> texts{
        {"Dawn", "The storm breaks."}, {"Calm", "Nothing stirs."}, {"A Storm", "Rain."}, {"Dusk", "Still calm."}};
    for (std::size_t at = 0; at < beats.size(); ++at) {
        beats[at]->FindValue(kTitle)->Set(texts[at].first);
        beats[at]->FindValue(kContent)->Get()->GetText()->SetText(texts[at].second, PWDocumentRangeSpec());
    }
    board->ClearSelection();
    Idle();
    PXBoardView& view = dynamic_cast<PXBeatBoardView&>(Tabs().GetActiveFrame()->GetActiveView()).GetBoardView();
    QAccessibleInterface* cards = QAccessible::queryAccessibleInterface(&view);
    ASSERT_TRUE(cards);

    // "2 Title <Storm>": the beat shown, its open field and what that field has selected; or what is wrong.
    const auto shown = [&]() -> std::string {
        const std::deque<PWUUID> selected = board->GetSelectedItems();
        PXItemBox* box = view.GetFocusItemBox();
        if (selected.size() != 1 || !box || box->GetListItemId() != selected.front())
            return "no card shown";
        const auto beat = std::ranges::find(beats, selected.front(), &PWListItem::GetUUID);
        const QRect frame = box->geometry();
        if (!view.viewport()->rect().contains(frame))
            return "out of sight";
        int chosen = 0;
        for (int index = 0; index < cards->childCount(); ++index)
            chosen += cards->child(index)->state().selected ? 1 : 0;
        if (chosen != 1)
            return fmt::format("{} cards chosen to a screen reader", chosen);
        PXDisplayItemControl* field = box->FindControlById(board->GetItem(selected.front())->GetEditControlId());
        if (!field)
            return "no field open";
        std::string words;
        if (auto* line = dynamic_cast<QLineEdit*>(&field->GetWidget()))
            words = line->selectedText().toStdString();
        else if (auto* styled = dynamic_cast<PXStyledTextEdit*>(&field->GetWidget()))
            words = styled->GetStyledText()->GetText(styled->GetSelectionOffsets());
        return fmt::format("{} {} <{}>", beat - beats.begin(), field->GetFieldName(), words);
    };

    Search("storm");
    {
        // The keys are in another window, as a writer's are in the Find window, and move there, as a question over
        // it takes them and gives them back: the match stays in sight.
        QWidget elsewhere;
        auto* one = new QLineEdit(&elsewhere);
        auto* other = new QLineEdit(&elsewhere);
        other->move(0, 40);
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        one->setFocus();
        Click("Find Next");
        EXPECT_EQ(shown(), "0 Content <storm>");
        other->setFocus();
        Idle();
        one->setFocus();
        Idle();
        EXPECT_EQ(shown(), "0 Content <storm>");
    }
    QTest::keyClick(Dialog().focusWidget(), Qt::Key_Return);
    EXPECT_EQ(shown(), "2 Title <Storm>");
    Enter("Find what", "calm");
    Click("Find Next");
    EXPECT_EQ(shown(), "3 Content <calm>");
    // Past the last beat, the search asks once and goes on from the first.
    dialogs->answers = {DialogResponse::Yes};
    Click("Find Next");
    EXPECT_EQ(shown(), "1 Title <Calm>");
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_EQ(dialogs->messages[0].text, "Penwick has reached the end of your Beat Board.");

    // Upwards, and round from the first beat to the last.
    Click("Up");
    dialogs->answers = {DialogResponse::Yes};
    Click("Find Next");
    EXPECT_EQ(shown(), "3 Content <calm>");
    EXPECT_EQ(dialogs->messages.back().text, "Penwick has reached the beginning of your Beat Board.");

    dialogs->answers = {DialogResponse::Yes};
    Enter("Find what", "hail");
    Click("Find Next");
    EXPECT_TRUE(Shows("Not found"));
    ASSERT_EQ(board->GetSelectedItems().size(), 1U);
    EXPECT_EQ(board->GetSelectedItems().front(), beats[3]->GetUUID()) << "the search ends where it began";
    if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty()) {
        Click("Down");
        Enter("Find what", "storm");
        dialogs->answers = {DialogResponse::Yes};
        Click("Find Next");
        for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
            PWThemeCommand(theme).Execute();
            Idle(100);
            App().GetMainFrame().grab().save(folder + "/Beat Board find - " + theme + ".png");
            Dialog().grab().save(folder + "/Beat Board find dialog - " + theme + ".png");
        }
        PWThemeCommand(PWThemeIdConstants::kFileMode).Execute();
    }
}

TEST_F(FindTest, TheStatusLineIsClearedWhenIndexCardsComeToTheFrontAndNotByTheScript) {
    Load(kQuarrel);
    const auto says = [](const QString& status) {
        const QWidgetList shown = Dialog().findChildren<QWidget*>();
        return std::ranges::any_of(shown, [&](const QWidget* widget) {
            const auto* label = qobject_cast<const QLabel*>(widget);
            return label && label->isVisibleTo(&Dialog()) && label->text() == status;
        });
    };
    Search("okapi");
    dialogs->answers = {DialogResponse::Yes};
    Click("Find Next");
    ASSERT_TRUE(says("Not found"));
    ASSERT_TRUE(Run(CommandId::SpeedView));
    EXPECT_TRUE(says("Not found")) << "another view of the same script";

    ASSERT_TRUE(Run(CommandId::IndexCardsSummary));
    EXPECT_FALSE(says("Not found"));
}

TEST_F(FindTest, WalksThroughDualDialogueBothWaysAndLeavesNoTrace) {
    LoadQuarrel();
    const Paragraphs folded = Dump();
    Document().GetPlatformDocument().SetModified(false);
    Search("cat");
    Click("Match whole word only");
    Lines matches{"INT. <CAT> FLAP - DAY", "<CAT>", "One <cat>, one vote.", "<Cat> (cat) wins.", "Cat (<cat>) wins."};
    EXPECT_EQ(FindEach(5), matches);
    EXPECT_EQ(Dump(), folded);

    matches.pop_back();
    std::ranges::reverse(matches);
    Click("Up");
    EXPECT_EQ(FindEach(4), matches);
    EXPECT_EQ(Dump(), folded);
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(Document().GetPlatformDocument().IsModified());
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(FindTest, AsksOnceAtTheEndAndKeepsTheSelectionWhenThereIsNothing) {
    LoadQuarrel();
    Search("flap");
    Click("Find Next");
    dialogs->answers = {DialogResponse::No, DialogResponse::Yes, DialogResponse::Yes};
    Click("Find Next");
    EXPECT_TRUE(Shows("Not found"));
    Enter("Find what", "int.");
    Click("Find Next");
    EXPECT_EQ(Found(), "<INT.> CAT FLAP - DAY");

    Enter("Find what", "[");
    Click("Find Next");
    EXPECT_EQ(Found(), "<INT.> CAT FLAP - DAY");
    EXPECT_EQ(dialogs->messages.size(), 3);
    EXPECT_EQ(Find<QComboBox>(Dialog(), "Find what").count(), 3);
}

TEST_F(FindTest, FromEitherEndOfTheScriptAsksAndGoesOnFromTheOther) {
    Load(kQuarrel);
    Select(Text().GetLength(), Text().GetLength());
    Search("bobcat");
    dialogs->answers = {DialogResponse::Yes};
    Click("Find Next");
    EXPECT_EQ(Found(), "The cat's <bobcat> sits.");

    Select(0, 0);
    Enter("Find what", "wins");
    Click("Up");
    dialogs->answers = {DialogResponse::Yes};
    Click("Find Next");
    EXPECT_EQ(Found(), "Cat (cat) <wins>.");
    EXPECT_EQ(dialogs->GetMessageTexts(),
              (std::vector<std::string>{
                  "Penwick has reached the end of your script.\nDo you want to continue from the beginning?",
                  "Penwick has reached the beginning of your script.\nDo you want to continue from the end?"}));
}

TEST_F(FindTest, TheEndsOfASelectionAskWhetherToGoOn) {
    struct SelectionSearch : PWDocFindReplace {
        using PWDocFindReplace::OnReachedSelectionBeginning;
        using PWDocFindReplace::OnReachedSelectionEnd;
    } engine;
    Load(kQuarrel);
    dialogs->answers = {DialogResponse::Yes, DialogResponse::No};
    EXPECT_TRUE(engine.OnReachedSelectionEnd());
    EXPECT_FALSE(engine.OnReachedSelectionBeginning());
    EXPECT_EQ(dialogs->GetMessageTexts(),
              (std::vector<std::string>{"Penwick has reached the end of the selection.",
                                        "Penwick has reached the beginning of the selection. "}));
}

TEST_F(FindTest, PassesOverUncheckedElements) {
    LoadQuarrel();
    Search("cat", "dog");
    Click("More>>");
    Click("Exclude All");
    Find<QListWidget>(Dialog(), "Search in").findItems("Dialogue", Qt::MatchExactly).at(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(FindEach(1), Lines{"One <cat>, one vote."});
    Click("Replace All");
    EXPECT_TRUE(Shows("1 replaced"));
}

TEST_F(FindTest, WorksFromTheKeyboard) {
    LoadQuarrel();
    Select(5, 9);
    Run(CommandId::FindSelection);
    EXPECT_EQ(Found(), "The <cat>'s bobcat sits.");
    Run(CommandId::FindNext);
    EXPECT_EQ(Found(), "The cat's bob<cat> sits.");

    Run(CommandId::Find);
    QTest::keyClicks(Dialog().focusWidget(), "wins\r");
    EXPECT_EQ(Found(), "Cat (cat) <wins>.");
    Run(CommandId::GoTo);
    QTest::keyClicks(Dialog().focusWidget(), "7\r");
    EXPECT_EQ(dialogs->messages.size(), 1);
    QTest::keyClick(Dialog().focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(Dialog().isVisible());
}

TEST_F(FindTest, ReplaceTakesOnlyAMatchAndNeverItsOwnWork) {
    Load({{"Action", "Cat and cat."}});
    Select(12, 12);
    Search("cat", "cats");
    Click("Up");
    Click("Replace");
    EXPECT_EQ(Found(), "Cat and <cat>.");
    Click("Replace");
    EXPECT_EQ(Found(), "<Cat> and cats.");
    Enter("Replace with", "");
    Click("Replace");
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", " and cats."}}));
}

TEST_F(FindTest, ReplaceAllIsOneStepThatIncludesDualDialogue) {
    LoadQuarrel();
    Select(OffsetOf(u"wins"), OffsetOf(u"wins"));
    Document().GetPlatformDocument().SetModified(false);
    Search("mouse", "cats");
    Click("Replace All");
    EXPECT_TRUE(Shows("Not found"));
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(Document().GetPlatformDocument().IsModified());

    Enter("Find what", "cat");
    Click("Up");
    Click("Replace All");
    const Paragraphs replaced{
        {"Scene Heading", "INT. CATS FLAP - DAY"},
        {"Action", "The cats's bobcats sits."},
        {"Character", "ANN"},
        {"Dialogue", "Out!"},
        {"Character", "CATS"},
        {"Dialogue", "One cats, one vote."},
        {"Action", "Cats (cats) wins."},
    };
    EXPECT_TRUE(Shows("7 replaced"));
    EXPECT_EQ(Found(), "Cats (cats) <>wins.");
    EXPECT_EQ(Dump().size(), 4);
    EXPECT_EQ(Unfolded(), replaced);
    EXPECT_TRUE(Document().GetPlatformDocument().IsModified());

    EXPECT_EQ(History().GetUndoCount(), 1);
    Run(CommandId::Undo);
    EXPECT_EQ(Dump().size(), 4);
    EXPECT_EQ(Unfolded(), kQuarrel);
    Run(CommandId::Redo);
    EXPECT_EQ(Unfolded(), replaced);
}

TEST_F(FindTest, ReplaceAllLeavesObjectsAndStruckTextAlone) {
    LoadQuarrel();
    Search(" ", "");
    Click("Replace All");
    EXPECT_EQ(Unfolded().at(5).second, "Onecat,onevote.");
    Run(CommandId::Undo);

    Text().SetTrackChanges(true, true);
    Search("vote", "voice");
    Click("Replace All");
    EXPECT_TRUE(Shows("1 replaced"));
    Click("Replace All");
    EXPECT_TRUE(Shows("Not found"));
    Text().SetTrackChanges(false, false);
    EXPECT_EQ(Unfolded(), kQuarrel);
}

TEST_F(FindTest, ReplacesThroughoutAFeatureScript) {
    const Paragraphs script = GenerateScreenplay(120);
    Load(script);
    Search("v", "3");
    Click("Replace All");
    EXPECT_NE(Dump(), script);
    EXPECT_EQ(Text().GetText(DOCUMENT).find_first_of("vV"), std::string::npos);
    Run(CommandId::Undo);
    EXPECT_EQ(Dump(), script);
}

TEST_F(FindTest, ReplacesInsideAnOpenedBlockOfDualDialogue) {
    LoadQuarrel();
    Search("VOTE", "voice");
    Click("Find Next");
    EXPECT_EQ(Found(), "One cat, one <vote>.");
    Click("Replace");
    EXPECT_EQ(dialogs->GetMessageTexts(),
              std::vector<std::string>{
                  "Penwick has reached the end of your script.\nDo you want to continue from the beginning?"});
    Select(0, 0);
    Idle();
    EXPECT_EQ(Dump().size(), 4);
    Paragraphs replaced = kQuarrel;
    replaced[5].second = "One cat, one voice.";
    EXPECT_EQ(Unfolded(), replaced);
    Run(CommandId::Undo);
    EXPECT_EQ(Unfolded(), kQuarrel);
}

TEST_F(FindTest, SearchesUpForTheNearestMatchThatEndsBeforeTheSelection) {
    Load({{"Action", "cat dog cat dog cat"}});
    Select(9, 14);
    Search("cat");
    Click("Up");
    Click("Find Next");
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(0, 3));
    Click("Down");
    for (const PWRange next : {PWRange(8, 11), PWRange(16, 19)}) {
        Click("Find Next");
        EXPECT_EQ(Text().GetSelectionOffsets(), next);
    }
}

/// A feature whose three exchanges at a quarter, a half and three quarters of the way are dual dialogue, with a word
/// that only their right columns say.
class FeatureFindTest : public FindTest {
protected:
    void SetUp() override {
        script = GenerateScreenplay(120);
        std::vector<std::size_t> exchanges;
        for (std::size_t index = 0; index + 3 < script.size(); ++index) {
            if (script[index].first == "Character" && script[index + 1].first == "Dialogue" &&
                script[index + 2].first == "Character" && script[index + 3].first == "Dialogue")
                exchanges.push_back(index);
        }
        ASSERT_GT(exchanges.size(), 4);
        for (int quarter = 1; quarter <= 3; ++quarter) {
            const std::size_t index = exchanges[exchanges.size() * quarter / 4];
            script[index].second = "QUILL " + std::to_string(quarter);
            script[index + 3].second = "The zebra sleeps.";
        }
        Load(script);
        for (int quarter = 1; quarter <= 3; ++quarter) {
            const int cue = OffsetOf(PWStringUtils::GetWStringFromUTF8("QUILL " + std::to_string(quarter)));
            ASSERT_GE(Text().InsertDualDialogue(PWRangeSpec(cue), true), 0);
        }
        folded = Dump();
        History().Clear();
        Select(0, 0);
    }

    Paragraphs script;
    Paragraphs folded;
};

TEST_F(FeatureFindTest, FindsEachBlockInTurnAndReplacesThemAllInOneStep) {
    Search("zebra", "lion");
    std::vector<int> pages;
    for (int block = 0; block < 3; ++block) {
        Click("Find Next");
        EXPECT_EQ(Found(), "The <zebra> sleeps.");
        EXPECT_TRUE(Text().GetDualDialogueEditState().IsOpen());
        pages.push_back(Page());
    }
    EXPECT_TRUE(pages[0] > 20 && pages[0] < pages[1] && pages[1] < pages[2] && pages[2] < 100);

    Click("Replace All");
    EXPECT_TRUE(Shows("3 replaced"));
    EXPECT_EQ(History().GetUndoCount(), 1);
    EXPECT_EQ(Text().GetText(PWDocumentRangeSpec()).find("zebra"), std::string::npos);
    Paragraphs replaced = script;
    for (auto& [element, words] : replaced) {
        if (words == "The zebra sleeps.")
            words = "The lion sleeps.";
    }
    EXPECT_EQ(Unfolded(), replaced);
    Run(CommandId::Undo);
    EXPECT_EQ(Unfolded(), script);
    EXPECT_EQ(Dump(), folded);
}

TEST_F(FeatureFindTest, GoesToAPageAndComesBackEmptyHandedFromAFruitlessSearch) {
    Run(CommandId::GoTo);
    Enter("Enter page number", "100");
    Click("Go To");
    EXPECT_EQ(Page(), 99);
    const PWRange selection = Text().GetSelectionOffsets();
    const int firstPage = Text().GetFirstVisiblePage();

    Search("okapi");
    dialogs->answers = {DialogResponse::Yes};
    Click("Find Next");
    EXPECT_TRUE(Shows("Not found"));
    EXPECT_EQ(dialogs->messages.size(), 1);
    EXPECT_EQ(Text().GetSelectionOffsets(), selection);
    EXPECT_EQ(Text().GetFirstVisiblePage(), firstPage);
    EXPECT_EQ(Dump(), folded);
}

TEST_F(FeatureFindTest, AGoToFieldShownAgainIsChosenWholeSoThatANewNumberReplacesIt) {
    Run(CommandId::GoTo);
    auto& field = Find<QComboBox>(Dialog(), "Enter page number");
    QTest::keyClicks(field.lineEdit(), "12");
    Click("Go To");
    EXPECT_EQ(Page(), 11);
    QTest::keyClick(field.lineEdit(), Qt::Key_Escape);
    Idle(1000);

    Run(CommandId::GoTo);
    // The desktop tells the window that it is active only once it shows, and the window reads the pages again.
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(&Dialog(), &activation);
    QTest::keyClicks(field.lineEdit(), "5");
    EXPECT_EQ(field.currentText().toStdString(), "5");
    Click("Go To");
    EXPECT_EQ(Page(), 4);
}

TEST_F(FindTest, ASpellingRunAsksWhetherToWrapAround) {
    LoadQuarrel();
    Select(20, 20);
    dialogs->answers = {DialogResponse::Yes};
    PWSpellCheckFindReplace engine;
    engine.Reset();
    EXPECT_FALSE(engine.FindNext({"flap"}, WalkDirection::Forward, true));
    EXPECT_TRUE(engine.FindNext({"flap"}));
}

// Replace All lengthens the script past the end that the last reset found. Running out of text there, the spelling
// run goes on past that end without asking, and so no further than the text's real end; the Find window's search
// stops there without asking either, as nothing lies beyond. A reset brings back the question at the end.
TEST_F(FindTest, AfterReplaceAllLengthensTheScriptTheOldEndAsksNothing) {
    const auto run = [&](PWDocFindReplace& engine) {
        Load({{"Action", "The flap, the teh, the end."}});
        Select(OffsetOf(u"teh"), OffsetOf(u"teh"));
        dialogs->answers = {DialogResponse::Yes, DialogResponse::Yes};
        dialogs->messages.clear();
        engine.Reset();
        EXPECT_EQ(engine.ReplaceAll({.text = "teh", .matchCase = true}, "thee"), 1);
        EXPECT_FALSE(engine.FindNext({"flap"}));
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(Found(), "The flap, the <>thee, the end.");

        engine.Reset();
        EXPECT_TRUE(engine.FindNext({"flap"}));
        EXPECT_EQ(Found(), "The <flap>, the thee, the end.");
        return dialogs->GetMessageTexts();
    };
    PWSpellCheckFindReplace spelling;
    EXPECT_EQ(run(spelling), std::vector<std::string>{"Penwick has reached the end of your script. "});
    PWDocFindReplace find;
    EXPECT_EQ(run(find),
              std::vector<std::string>{
                  "Penwick has reached the end of your script.\nDo you want to continue from the beginning?"});

    // Going on past the old end, the spelling run reaches what the growth has pushed there from behind the caret.
    dialogs->messages.clear();
    const auto findPastTheOldEnd = [&](PWDocFindReplace& engine) {
        Load({{"Action", "teh flap"}});
        Select(OffsetOf(u"p") + 1, OffsetOf(u"p") + 1);
        engine.Reset();
        EXPECT_EQ(engine.ReplaceAll({.text = "teh", .matchCase = true}, "thee thee"), 1);
        return engine.FindNext({"p"}) ? Found() : "";
    };
    EXPECT_EQ(findPastTheOldEnd(spelling), "thee thee fla<p>");
    EXPECT_EQ(findPastTheOldEnd(find), "");
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(FindTest, GoesToPagesAndScenes) {
    Load(GenerateScreenplay(120));
    const PWElement& heading = *Text().GetElementList()->GetSceneHeadingElement();
    Text().GetSceneNumberMgr().NumberScenes(heading, false, "1", PWTextPosition(0));
    Run(CommandId::GoTo);
    Click("Next");
    EXPECT_EQ(Page(), 1);
    Click("Previous");
    Click("Previous");
    EXPECT_EQ(Page(), 0);
    Select(30, 30);
    Click("Previous");
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(0, 0)) << "nothing comes before the first page's top";

    Enter("Enter page number", "57");
    EXPECT_FALSE(Find<QPushButton>(Dialog(), "Previous").isEnabled());
    Click("Go To");
    EXPECT_EQ(Page(), 56);
    EXPECT_EQ(Text().GetFirstVisiblePage(), 56);
    Enter("Enter page number", "12A");
    Click("Go To");
    EXPECT_EQ(dialogs->messages.size(), 1);
    Text().GetLockedPageMgr().LockPages();
    Text().GetLockedPageMgr().InsertLockedPageAt(
        PWTextPosition(Text().GetParagraphRange(Text().GetPageRange(11).end - 1).start));
    Click("Go To");
    EXPECT_EQ(Page(), 12);

    Enter("Enter page number", "");
    Select(Text().GetLength(), Text().GetLength());
    Click("Next");
    EXPECT_EQ(dialogs->messages.size(), 2);

    ChooseTarget("Scene");
    Enter("Enter scene number", "9");
    Click("Go To");
    EXPECT_EQ(Text().GetSelectionOffsets().start, Document().GetScript()->GetSceneStart(8));
    Enter("Enter scene number", "");
    Click("Next");
    EXPECT_EQ(Text().GetSceneNumberMgr().GetSceneNumberAt(SELECTION_START), "10");
    Click("Previous");
    EXPECT_EQ(Text().GetSceneNumberMgr().GetSceneNumberAt(SELECTION_START), "9");
}

TEST_F(FindTest, GoesToParagraphsAndToLabelsThatHaveMoved) {
    LoadQuarrel();
    PWSceneNumberMgr& values = Text().GetSceneNumberMgr();
    values.SetParData(ParDataKind::Label, "Act Two", PWTextPosition(OffsetOf(u"Cat (")));
    Run(CommandId::GoTo);
    ChooseTarget("Paragraph");
    Find<QComboBox>(Dialog(), "Select Element").setCurrentText("Action");
    Click("Next");
    EXPECT_EQ(Found(), "<The cat's bobcat sits.>");
    Find<QLineEdit>(Dialog(), "Enter paragraph text").setText("vote");
    Click("Next");
    EXPECT_EQ(Found(), "One cat, one <vote>.");

    ChooseTarget("Header label");
    Select(0, 0);
    Text().TypeText("A long way round, and then a good deal further: ");
    Click("Next");
    EXPECT_EQ(Found(), "<Cat (cat) wins.>");
    // Once a label is picked, the page goes to it, and cannot step back from it.
    Q_EMIT Find<QComboBox>(Dialog(), "Enter Label name").activated(0);
    EXPECT_FALSE(Find<QPushButton>(Dialog(), "Previous").isEnabled());
    Select(0, 0);
    Click("Go To");
    EXPECT_EQ(Found(), "<Cat (cat) wins.>");
    dialogs->inputs = {"Act Three"};
    Click("Change...");
    EXPECT_EQ(Find<QComboBox>(Dialog(), "Enter Label name").currentText(), "Act Three");
    Click("Delete");
    EXPECT_FALSE(values.HasAnyParagraphData(ParDataKind::Label));
}

TEST_F(FindTest, StepsBetweenRevisedRunsAndDeletions) {
    Load({{"Action", "One two three four five six."}});
    const int revision = Text().GetRevisionMgr().GetActiveRevision().GetId();
    Text().SetRevisionMark(revision, PWRange(4, 13));
    Text().SetFontSpec(PWFontDesc::Size(14), PWRange(4, 7));
    Text().GetDeletionMgr()->Add(revision, 18);
    Text().SetRevisionMark(revision, PWRange(24, 27));
    const auto step = [&](CommandId id) {
        Run(id);
        return Text().GetSelectionOffsets();
    };
    for (const PWRange& stop : {PWRange(4, 13), PWRange(18, 18), PWRange(24, 27), PWRange(24, 27)})
        EXPECT_EQ(step(CommandId::NextRevision), stop);
    for (const PWRange& stop : {PWRange(18, 18), PWRange(4, 13), PWRange(4, 13)})
        EXPECT_EQ(step(CommandId::PreviousRevision), stop);
}

TEST_F(FindTest, BookmarksChangeOnlyOnOK) {
    LoadQuarrel();
    PWSceneNumberMgr& values = Text().GetSceneNumberMgr();
    values.SetParData(ParDataKind::Bookmark, "Opening", PWTextPosition(0));
    values.SetParData(ParDataKind::Bookmark, "Ending", PWTextPosition(OffsetOf(u"Cat (")));
    const auto before = values.CollectParData(ParDataKind::Bookmark);
    const auto edit = [](QDialog& dialog) {
        Find<QPushButton>(dialog, "Delete").click();
        QTest::keyClicks(&Find<QLineEdit>(dialog, "Bookmark name"), "Finale");
        Find<QPushButton>(dialog, "Goto").click();
    };

    Run(CommandId::EditBookmarks, edit);
    EXPECT_EQ(values.CollectParData(ParDataKind::Bookmark), before);
    EXPECT_EQ(Found(), "<Cat (cat) wins.>");

    Run(CommandId::EditBookmarks, [&](QDialog& dialog) {
        edit(dialog);
        dialog.accept();
    });
    EXPECT_EQ(values.CollectParData(ParDataKind::Bookmark), (std::vector<PWParDataInfo>{{before[1].offset, "Finale"}}));
    Run(CommandId::Undo);
    EXPECT_EQ(values.CollectParData(ParDataKind::Bookmark), before);
}

TEST_F(FindTest, OutlivesTheLastDocument) {
    Search("cat");
    Run(CommandId::Close);
    Idle();
    EXPECT_FALSE(Find<QPushButton>(Dialog(), "Find Next").isEnabled());
    Run(CommandId::New);
    EXPECT_TRUE(Find<QPushButton>(Dialog(), "Replace All").isEnabled());
}

} // namespace
