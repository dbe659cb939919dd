#include "core/strings/PWStringUtils.h"
#include "dialogs/spelling/PXSpellCheckerDialog.h"
#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "navigator/shell/PWNavigatorPanel.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "panes/tags/PWTagEditController.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/tags/PWTagManager.h"
#include "script/tags/TagTypes.h"
#include "tests/app/production/ProductionTest.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoObject.h"
#include "views/controls/PXPopover.h"
#include "views/tags/PXTagEditController.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QWindow>

namespace {

class TagPopoverTest : public ProductionTest {
protected:
    TagPopoverTest() {
        Load({{"Scene Heading", "INT. BARN - NIGHT"},
              {"Action", "He lifts the old revolver. The old revolver shines."},
              {"Character", "JOHN"},
              {"Dialogue", "Put the old revolver down."},
              {"Character", "MARY"},
              {"Dialogue", "No."},
              {"Character", "JOHN (CONT'D)"},
              {"Dialogue", "Now."},
              {"Scene Heading", "EXT. FIELD - DAY"},
              {"Character", "JOHN"},
              {"Dialogue", "Run."}});
        // As a script read from a file has them.
        if (Tags().GetCategories().empty())
            Tags().CreateBuiltInCategories();
        if (!PWTagManager::InTagMode())
            Run(CommandId::TagsMode);
        Editor().setFocus();
    }
    ~TagPopoverTest() override {
        if (PWTagManager::InTagMode())
            PWTagManager::SetInTagMode(false);
    }

    PWTagManager& Tags() { return Document().GetScript()->AccessTagManager(); }
    PXTagEditController& Controller() {
        PWTagDisplayMgr* manager = PWTagDisplayMgr::GetActive();
        return dynamic_cast<PXTagEditController&>(*manager->GetEditController());
    }
    /// As the mouse leaves a selection of the words.
    void SelectWords(std::u16string_view words) {
        const int start = OffsetOf(words);
        Text().SetEngineSelection(PWRangeSpec(start, start + static_cast<int>(words.size())));
        Text().Post(notifications::kUserChangedSelection);
    }
    int RowOf(const std::string& category) {
        const PWTagDisplayMgr& manager = Controller().GetDisplayMgr();
        for (int index = 0; index < manager.CategoryCount(); ++index) {
            if (manager.CategoryAt(index)->Name() == category)
                return index + 1;
        }
        return -1;
    }
    /// Lets the window idle until the card has come, for a few seconds at the most: it comes after a pause of its own,
    /// which a busy machine draws out, and a wait that ends as the pause does leaves it to the next turn of the loop.
    [[nodiscard]] bool IdleUntilShown() {
        for (int round = 0; round < 250 && !Controller().IsShown(); ++round)
            Idle(20);
        return Controller().IsShown();
    }
    /// The labels of the tags on the words, each with its start.
    std::vector<std::pair<std::string, int>> TagsOn(const PWRange& range) {
        std::vector<std::pair<std::string, int>> found;
        for (const PWTaggedRange& tagged : Tags().GetTaggedRanges(range))
            found.emplace_back(Tags().FindDefinition(tagged.tag)->Label(), tagged.range.start);
        return found;
    }
};

TEST_F(TagPopoverTest, ASelectionShowsThePopoverAfterAPauseAndTagsItsWords) {
    SelectWords(u"the old revolver");
    Idle(100);
    EXPECT_TRUE(Controller().IsPending());
    EXPECT_FALSE(Controller().IsShown());
    ASSERT_TRUE(IdleUntilShown());
    EXPECT_EQ(Controller().LabelBox().text(), "the old revolver");
    EXPECT_FALSE(Controller().TagButton().isEnabled()) << "no category yet";
    EXPECT_FALSE(Controller().SelectionGroup().isVisible());

    Controller().GetLists().Categories().SelectItem(RowOf("Props"));
    ASSERT_TRUE(Controller().TagButton().isEnabled());
    Controller().TagButton().click();
    Idle(150);
    EXPECT_FALSE(Controller().IsShown());
    const int start = OffsetOf(u"the old revolver");
    EXPECT_EQ(TagsOn(PWRange(start, start + 16)),
              (std::vector<std::pair<std::string, int>>{{"the old revolver", start}}));
    EXPECT_TRUE(Document().IsModified());

    // A second look at the same words lists the tag, which its cross takes off.
    SelectWords(u"the old revolver");
    ASSERT_TRUE(IdleUntilShown());
    EXPECT_TRUE(Controller().SelectionGroup().isVisible());
    EXPECT_EQ(Controller().GetLists().SelectionTags().GetRowCount(), 1);
    Controller().GetLists().OnCellClick(Controller().GetLists().SelectionTags(), 0, 2);
    EXPECT_TRUE(TagsOn(PWRange(start, start + 16)).empty());
    EXPECT_EQ(Controller().GetLists().SelectionTags().GetRowCount(), 0);

    Run(CommandId::TagsMode);
    Idle(150);
    EXPECT_FALSE(Controller().IsShown());
}

TEST_F(TagPopoverTest, NoCardOpensOverTheSpellingWindowWhileItIsOpen) {
    const auto giveTheScriptTheKeys = [this] {
        Editor().window()->activateWindow();
        return QTest::qWaitForWindowActive(Editor().window()) && (Editor().setFocus(), Editor().hasFocus());
    };
    PXSpellCheckerDialog& spelling = PXSpellCheckerDialog::Get();
    spelling.show();
    ASSERT_TRUE(giveTheScriptTheKeys());
    SelectWords(u"the old revolver");
    for (int round = 0; round < 25; ++round)
        Idle(20);
    EXPECT_FALSE(Controller().IsShown());
    EXPECT_FALSE(Controller().IsPending());

    spelling.hide();
    ASSERT_TRUE(giveTheScriptTheKeys());
    SelectWords(u"He lifts");
    EXPECT_TRUE(IdleUntilShown()) << "once the window is closed";
}

TEST_F(TagPopoverTest, TheFirstTagOnceTagsModeIsOnShowsTheNavigatorsScenesAndTheNextDoesNot) {
    PWNavigatorPalette& navigator = *PWNavigatorPalette::GetInstance();
    if (navigator.IsVisible())
        navigator.Hide();
    const auto tagWords = [this](std::u16string_view words) {
        SelectWords(words);
        ASSERT_TRUE(IdleUntilShown());
        Controller().GetLists().Categories().SelectItem(RowOf("Props"));
        Controller().TagButton().click();
        Idle(150);
    };

    tagWords(u"the old revolver");
    ASSERT_TRUE(navigator.IsVisible());
    const QTabBar& tabs = *dynamic_cast<PXCustomNavWindow&>(navigator).GetTabBar();
    EXPECT_EQ(tabs.tabText(tabs.currentIndex()).toStdString(), pw::navigator::v2::GetDefaultLabel("NavDynScenes"));

    navigator.Hide();
    Editor().setFocus();
    tagWords(u"He lifts");
    EXPECT_FALSE(navigator.IsVisible()) << "only the first tag of the mode";
}

TEST_F(TagPopoverTest, TheCardFitsTheTagsOfEachSelectionAfterAnother) {
    const PWUUID props = Tags().FindCategoryByName("Props", true)->Id();
    const int gun = OffsetOf(u"the old revolver");
    for (const char* label : {"Revolver", "Gun", "Old gun", "Weapon", "Antique", "Heirloom"})
        Tags().TagRange(Tags().CreateDefinition(label, props), PWRange(gun, gun + 16), false);
    const int lifts = OffsetOf(u"lifts");
    Tags().TagRange(Tags().CreateDefinition("Lift", props), PWRange(lifts, lifts + 5), false);

    // Many tags first, then one: the card shrinks to the one row, not only its list.
    for (const std::u16string_view words : {u"the old revolver", u"lifts"}) {
        SelectWords(words);
        ASSERT_TRUE(IdleUntilShown());
        Idle(200);
        const PXPopover& card = *Controller().GetPopover();
        EXPECT_EQ(card.height(), card.sizeHint().height()) << "the card does not fit the tags of the selection";
        Controller().Hide();
        Idle(150);
    }
}

TEST_F(TagPopoverTest, WhileTheButtonIsHeldTheSelectionIsStillBeingMadeAndThePopoverWaits) {
    // Pressed through the window, as the desktop delivers it, so that the application knows the button is down.
    QWindow* window = Editor().window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint point = Editor().mapTo(Editor().window(), Editor().rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, point);
    SelectWords(u"the old revolver");
    Idle(800);
    EXPECT_TRUE(Controller().IsPending());
    EXPECT_FALSE(Controller().IsShown()) << "never while the button is held";
    QTest::mouseRelease(window, Qt::LeftButton, {}, point);
    // The press may have moved the selection: the words are chosen again once the button is up.
    SelectWords(u"the old revolver");
    ASSERT_TRUE(IdleUntilShown());
    EXPECT_EQ(Controller().LabelBox().text(), "the old revolver");
}

TEST_F(TagPopoverTest, TheKeyboardAloneGoesRoundTheCardAndEnterTagsWithoutTypingOverTheWords) {
    SelectWords(u"the old revolver");
    ASSERT_TRUE(IdleUntilShown());
    QLineEdit& label = Controller().LabelBox();
    ASSERT_TRUE(label.hasFocus());
    // The script keeps Tab for itself; in the card Tab reaches the lists, and Shift+Tab from the field the buttons.
    QTest::keyClick(&label, Qt::Key_Tab);
    QWidget* categories = &Controller().GetLists().Categories();
    ASSERT_TRUE(categories->hasFocus());
    QTest::keyClicks(categories, "Props");
    EXPECT_EQ(Controller().GetLists().Categories().GetSelectedRow(), RowOf("Props"));
    QTest::keyClick(categories, Qt::Key_Backtab);
    ASSERT_TRUE(label.hasFocus());
    QTest::keyClick(&label, Qt::Key_Backtab);
    EXPECT_TRUE(Controller().TagButton().hasFocus()) << "the card's controls go round";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(label.hasFocus());

    const Paragraphs before = Dump();
    QTest::keyClick(&label, Qt::Key_Return);
    Idle(150);
    EXPECT_FALSE(Controller().IsShown());
    EXPECT_EQ(Dump(), before) << "Enter in the card reached the script";
    const int start = OffsetOf(u"the old revolver");
    EXPECT_EQ(TagsOn(PWRange(start, start + 16)),
              (std::vector<std::pair<std::string, int>>{{"the old revolver", start}}));
}

TEST_F(TagPopoverTest, SpaceDoesWhatAClickDoesOnATagsRemoveAndOnAReusableTag) {
    const int start = OffsetOf(u"the old revolver");
    const PWRange words(start, start + 16);
    const PWUUID props = Tags().FindCategoryByName("Props", true)->Id();
    for (const char* label : {"Gun", "Revolver"})
        Tags().TagRange(Tags().CreateDefinition(label, props), words, false);
    SelectWords(u"the old revolver");
    ASSERT_TRUE(IdleUntilShown());

    // The tags of the selection, whose last column is Remove: the arrows reach it, and Space takes that tag off.
    PXTagItemTable& onWords = Controller().GetLists().SelectionTags();
    ASSERT_EQ(onWords.GetRowCount(), 2);
    onWords.setFocus();
    QTest::keyClick(&onWords, Qt::Key_Down);
    for (int column = 0; column < 2; ++column)
        QTest::keyClick(&onWords, Qt::Key_Right);
    ASSERT_EQ(onWords.currentIndex().column(), 2);
    EXPECT_EQ(onWords.currentIndex().data(Qt::AccessibleTextRole).toString(), "Remove");
    const std::string removed = onWords.model()->index(onWords.currentIndex().row(), 1).data().toString().toStdString();
    QTest::keyClick(&onWords, Qt::Key_Space);
    Idle(100);
    ASSERT_EQ(TagsOn(words).size(), 1U) << "Space took no tag off";
    EXPECT_NE(removed.find(TagsOn(words).front().first), 0U) << "the tag left is the one removed";

    // The reusable tags: Space on one puts its label in the field, as a click does, for Enter to tag the words with.
    PXTagItemTable& reusable = Controller().GetLists().Reusable();
    reusable.setFocus();
    QTest::keyClick(&reusable, Qt::Key_Down);
    ASSERT_TRUE(reusable.currentIndex().isValid());
    const QString chosen = reusable.model()->index(reusable.currentIndex().row(), 1).data().toString();
    ASSERT_FALSE(chosen.isEmpty());
    QTest::keyClick(&reusable, Qt::Key_Space);
    EXPECT_EQ(Controller().LabelBox().text(), chosen);
}

// The list of the tags on the words shows no header, yet a screen reader hears one over each of its columns, and
// reads each cell under it.
TEST_F(TagPopoverTest, TheTagsInTheSelectionReadAsATableWithItsHeaderThoughNoneShows) {
    const int start = OffsetOf(u"the old revolver");
    const PWUUID props = Tags().FindCategoryByName("Props", true)->Id();
    Tags().TagRange(Tags().CreateDefinition("Gun", props), PWRange(start, start + 16), false);
    SelectWords(u"the old revolver");
    ASSERT_TRUE(IdleUntilShown());
    PXTagItemTable& onWords = Controller().GetLists().SelectionTags();
    ASSERT_EQ(onWords.GetRowCount(), 1);
    EXPECT_EQ(onWords.horizontalHeader()->height(), 0) << "the list shows a header";
    const int firstRow = onWords.visualRect(onWords.model()->index(0, 0)).top();
    EXPECT_EQ(firstRow, 0) << "the row does not start at the list's top";

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&onWords);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), "Tags in Selection");
    ASSERT_NE(table->tableInterface(), nullptr);
    ASSERT_EQ(table->tableInterface()->columnCount(), 3);
    const QString headers[] = {"Text", "Tag", "Remove Tag"};
    const QString cells[] = {"the old revolver", "Gun : Props", "Remove"};
    for (int column = 0; column < 3; ++column) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(0, column);
        ASSERT_TRUE(cell && cell->tableCellInterface()) << column;
        EXPECT_EQ(cell->text(QAccessible::Name), cells[column]);
        const QList<QAccessibleInterface*> over = cell->tableCellInterface()->columnHeaderCells();
        // Qt makes the header cells afresh at each call and keeps none of them. Registered, they are the registry's
        // to delete with the rest, where a Qt that keeps them has them registered already.
        for (QAccessibleInterface* header : over)
            QAccessible::uniqueId(header);
        ASSERT_EQ(over.size(), 1) << column;
        EXPECT_EQ(over.front()->text(QAccessible::Name), headers[column]);
        EXPECT_FALSE(over.front()->state().invisible) << "a screen reader skips a header that is not there";
    }
}

TEST_F(TagPopoverTest, EnterInTheCardsListsPressesTagAndNothingWhileTagIsOff) {
    SelectWords(u"the old revolver");
    ASSERT_TRUE(IdleUntilShown());
    const int start = OffsetOf(u"the old revolver");
    const PWRange words(start, start + 16);
    PXTagItemTable& categories = Controller().GetLists().Categories();
    categories.SelectItem(RowOf("Props"));
    categories.setFocus();

    Controller().LabelBox().setText("   ");
    QTest::keyClick(&categories, Qt::Key_Return);
    Idle(150);
    EXPECT_TRUE(Controller().IsShown()) << "Enter pressed a Tag that was off";
    EXPECT_TRUE(TagsOn(words).empty());

    Controller().LabelBox().setText("pistol");
    QTest::keyClick(&categories, Qt::Key_Return);
    Idle(150);
    EXPECT_FALSE(Controller().IsShown());
    EXPECT_EQ(TagsOn(words), (std::vector<std::pair<std::string, int>>{{"pistol", start}}));
}

TEST_F(TagPopoverTest, ALabelOfSpacesKeepsTagDisabledAndAnEmptySelectionHides) {
    SelectWords(u"the old revolver");
    ASSERT_TRUE(IdleUntilShown());
    Controller().GetLists().Categories().SelectItem(RowOf("Props"));
    Controller().LabelBox().setText("   ");
    EXPECT_FALSE(Controller().TagButton().isEnabled());
    EXPECT_FALSE(
        Controller().ApplyTag(Controller().GetTagRange(), " \t ", Controller().GetDisplayMgr().CategoryIdAt(0)));

    Text().SetEngineSelection(PWRangeSpec(3));
    Text().Post(notifications::kUserChangedSelection);
    Idle(150);
    EXPECT_FALSE(Controller().IsShown());
}

TEST_F(TagPopoverTest, TagWithShiftKeepsTheCardAndListsTheNewTagAndTagAllWaitsForLessThanHalfTheScript) {
    SelectWords(u"the old revolver");
    ASSERT_TRUE(IdleUntilShown());
    Controller().GetLists().Categories().SelectItem(RowOf("Props"));
    EXPECT_TRUE(Controller().TagAllButton().isEnabled());
    QTest::mouseClick(&Controller().TagButton(), Qt::LeftButton, Qt::ShiftModifier);
    Idle(150);
    EXPECT_TRUE(Controller().IsShown());
    EXPECT_TRUE(Controller().SelectionGroup().isVisible());
    ASSERT_EQ(Controller().GetLists().SelectionTags().GetRowCount(), 1);
    const PXTagItemTable& list = Controller().GetLists().SelectionTags();
    EXPECT_EQ(Controller().GetLists().GetCell(list, 0, "label").text, "the old revolver : Props");
    // Shift is let go, and the writer goes back to the script.
    QTest::mouseClick(&Controller().LabelBox(), Qt::LeftButton);
    Editor().setFocus();

    // Words that make up more than half of the script have no others to tag.
    const std::u16string_view from = u"He lifts";
    const std::u16string_view to = u"Put the old revolver down.";
    const int start = OffsetOf(from);
    const int end = OffsetOf(to) + static_cast<int>(to.size());
    ASSERT_GT(2 * (end - start), Text().GetLength());
    Text().SetEngineSelection(PWRangeSpec(start, end));
    Text().Post(notifications::kUserChangedSelection);
    for (int round = 0; round < 250 && Controller().IsPending(); ++round)
        Idle(20);
    ASSERT_TRUE(Controller().IsShown());
    EXPECT_EQ(Controller().LabelBox().text(),
              "He lifts the old revolver. The old revolver shines. JOHN Put the old revolver down.")
        << "each paragraph break reads as a space";
    Controller().GetLists().Categories().SelectItem(RowOf("Props"));
    EXPECT_TRUE(Controller().TagButton().isEnabled());
    EXPECT_FALSE(Controller().TagAllButton().isEnabled());
}

TEST_F(TagPopoverTest, ScrollingTheScriptAFewPixelsKeepsThePopoverAndFartherHidesIt) {
    SelectWords(u"the old revolver");
    ASSERT_TRUE(IdleUntilShown());
    const PWPoint start = Text().GetScrollPosition();
    ASSERT_GE(Text().GetScrollMaximum().y - start.y, PXTagEditController::kScrollTolerance);
    Text().SetScrollPosition({start.x, start.y + PXTagEditController::kScrollTolerance - 1});
    Idle(50);
    EXPECT_TRUE(Controller().IsShown());
    Text().SetScrollPosition({start.x, start.y + PXTagEditController::kScrollTolerance});
    Idle(50);
    EXPECT_FALSE(Controller().IsShown());
}

TEST_F(TagPopoverTest, TagAllAsksAndIsOneUndoStep) {
    SelectWords(u"the old revolver");
    ASSERT_TRUE(IdleUntilShown());
    Controller().GetLists().Categories().SelectItem(RowOf("Props"));
    dialogs->answers.push_back(DialogResponse::OK);
    Controller().TagAllButton().click();
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_EQ(dialogs->messages.back().text, "Tag All");
    EXPECT_EQ(dialogs->messages.back().detail, "Tag: \"the old revolver\"\r\nwill be applied to 3 instances of\r\n"
                                               "\"the old revolver\"");
    EXPECT_EQ(TagsOn(Text().GetWholeRange()).size(), 3U);

    PWUndoMgr& undo = *Text().GetUndoMgr();
    EXPECT_EQ(undo.GetTopUndoObject()->GetName(), "Tag All");
    undo.Undo();
    EXPECT_TRUE(TagsOn(Text().GetWholeRange()).empty());
}

TEST_F(TagPopoverTest, TagAllFindsWordsThatSpanAParagraphBreak) {
    const int start = OffsetOf(u"shines.");
    Text().SetEngineSelection(PWRangeSpec(start, start + 12));
    Text().Post(notifications::kUserChangedSelection);
    ASSERT_TRUE(IdleUntilShown());
    EXPECT_EQ(Controller().LabelBox().text(), "shines. JOHN") << "the label is one line";
    Controller().GetLists().Categories().SelectItem(RowOf("Props"));
    dialogs->answers.push_back(DialogResponse::OK);
    Controller().TagAllButton().click();
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_NE(dialogs->messages.back().detail.find("1 instance of"), std::string::npos);
    EXPECT_EQ(TagsOn(Text().GetWholeRange()), (std::vector<std::pair<std::string, int>>{{"shines. JOHN", start}}));
}

TEST_F(TagPopoverTest, TheQuestionCountsAndShortensWhatItQuotes) {
    EXPECT_EQ(PWTagEditController::DescribeTagAll("Gun", "gun", 1),
              "Tag: \"Gun\"\r\nwill be applied to 1 instance of\r\n\"gun\"");
    const std::string longer(100, 'a');
    const std::string shown = PWTagEditController::DescribeTagAll(longer, "a", 2);
    const std::string quoted = shown.substr(6, shown.find('"', 6) - 6);
    EXPECT_LE(PWStringUtils::GetUTF16Length(quoted), 70);
    EXPECT_EQ(quoted.front(), 'a');
    EXPECT_EQ(quoted.back(), 'a');
}

TEST_F(TagPopoverTest, TagAllCharactersTagsTheFirstCueOfEachNameInEachScene) {
    Run(CommandId::TagsMode);
    EXPECT_FALSE(Run(CommandId::TagAllCharacters)) << "only in Tags Mode";
    Run(CommandId::TagsMode);
    EXPECT_TRUE(Run(CommandId::TagAllCharacters));

    const int john = OffsetOf(u"JOHN");
    const int mary = OffsetOf(u"MARY");
    const int later = static_cast<int>(Text().GetWideText(Text().GetWholeRange()).rfind(u"JOHN\r"));
    EXPECT_EQ(TagsOn(Text().GetWholeRange()),
              (std::vector<std::pair<std::string, int>>{{"JOHN", john}, {"MARY", mary}, {"JOHN", later}}));
    for (const PWTaggedRange& tagged : Tags().GetTaggedRanges(Text().GetWholeRange()))
        EXPECT_EQ(tagged.range.GetLength(), 4);
    const PWTagDefinition* tag =
        Tags().FindDefinitionByLabel("JOHN", Tags().GetCastMembersCategory(false)->Id(), false);
    ASSERT_NE(tag, nullptr);

    PWUndoMgr& undo = *Text().GetUndoMgr();
    EXPECT_EQ(undo.GetTopUndoObject()->GetName(), "Tag Characters");
    undo.Undo();
    EXPECT_TRUE(TagsOn(Text().GetWholeRange()).empty());
}

TEST_F(TagPopoverTest, TheWindowsListsFollowTheChosenCategory) {
    PWTagDisplayMgr& manager = Controller().GetDisplayMgr();
    manager.Refresh();
    EXPECT_EQ(manager.CategoryAt(-1), nullptr);
    EXPECT_EQ(manager.CategoryAt(manager.CategoryCount()), nullptr);
    EXPECT_FALSE(PWTagDisplayMgr::SetDefListType(4));

    SelectWords(u"the old revolver");
    ASSERT_TRUE(IdleUntilShown());
    Controller().GetLists().Categories().SelectItem(RowOf("Props"));
    Controller().TagButton().click();
    SelectWords(u"MARY");
    ASSERT_TRUE(IdleUntilShown());
    Controller().GetLists().Categories().SelectItem(RowOf("Cast Members"));
    Controller().TagButton().click();

    manager.SetTabValues({});
    manager.Refresh();
    EXPECT_EQ(manager.DefinitionCount(PWTagDefListType::All), 2);
    EXPECT_EQ(manager.DefinitionCount(PWTagDefListType::Category), 2);
    manager.SetTabValues({RowOf("Props"), -1, -1});
    manager.Refresh();
    ASSERT_EQ(manager.DefinitionCount(PWTagDefListType::Category), 1);
    EXPECT_EQ(manager.DefinitionAt(0, PWTagDefListType::Category)->Label(), "the old revolver");

    // A tag deleted before the lists are built again is no longer handed out.
    Tags().DeleteDefinition(
        Tags().FindDefinitionIdByLabel("the old revolver", Tags().FindCategoryByName("Props", true)->Id()));
    EXPECT_EQ(manager.DefinitionAt(0, PWTagDefListType::Category), nullptr);
    EXPECT_EQ(manager.DefinitionAt(0, PWTagDefListType::All)->Label(), "MARY");
}

} // namespace
