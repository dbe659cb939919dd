#include "navigator/controllers/PWNavBottomPaneObserver.h"
#include "navigator/controllers/PWNavCastListController.h"
#include "navigator/controllers/PWNavScenePropertiesController.h"
#include "navigator/controllers/PWNavScriptNoteController.h"

#include "core/PWScopedHandler.h"
#include "core/color/PWColorMenuMgr.h"
#include "core/messaging/PWNotificationNames.h"
#include "navigator/shell/PWNavigatorWindow.h"
#include "panes/PaneNotifications.h"
#include "panes/windows/PWDisplayMgr.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/cast/PWCastList.h"
#include "script/elements/ElementType.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteDialogs.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "tests/panes/support/ScenePaneFixture.h"
#include "tests/panes/support/TwoPanelWindow.h"
#include "tests/text/support/OffscreenField.h"
#include "text/PWStyledText.h"
#include "text/edit/PWStyledTextEdit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// A field that hides when its edit ends, as the Navigator's fields do.
class Field : public OffscreenField {
public:
    Field() : OffscreenField(true) {}
};

/// The Navigator's window, showing one bottom pane.
class OnePaneWindow : public PWNavigatorWindow {
public:
    int GetSplitterPosition() const override { return 0; }
    void SetSplitterPosition(int) override {}
    void HandleTabKey(bool) override {}
    PWDynamic* GetDynamic() override { return nullptr; }
    PWNavBottomPaneController* GetCurrentController() override { return pane; }
    void SelectPanel(const std::string& name) override { SetCurrentPanelName(name); }
    PWFloatingPaletteImp* GetImp() const override { return nullptr; }
    pw::navigator::v2::PWNavigator* GetNavigator() override { return nullptr; }

    PWNavBottomPaneController* pane = nullptr;
};

/// The cast pane, as a window shows it: a list of names, one of them selected.
class CastPane : public PWNavCastListController {
public:
    int GetSelectedRow() const override { return selected; }
    /// The list shows the cast of the scene, as the script has it.
    std::string GetNameAtRow(int row) const override {
        const PWCastList cast =
            script && GetSceneIndex() >= 0 ? script->GetScene(GetSceneIndex()).GetCastList() : PWCastList();
        return row >= 0 && row < static_cast<int>(cast.size()) ? cast.GetAt(row).GetName() : std::string();
    }
    void SelectRow(int row) override { selected = row; }
    void SetListEnabled(bool enabled) override { listEnabled = enabled; }
    void SetAddEnabled(bool enabled) override { addEnabled = enabled; }
    void SetRemoveEnabled(bool enabled) override { removeEnabled = enabled; }
    PWStyledTextEdit* GetArcEditor() const override { return editor; }
    void SetEditingEnabled(bool enabled) override { editingEnabled = enabled; }
    void SetSceneTitle(const std::string& text) override { title = text; }
    void ShowAddedCharacter(const std::string& name) override { added.push_back(name); }

    const PWScript* script = nullptr;
    PWStyledTextEdit* editor = nullptr;
    int selected = -1;
    bool listEnabled = false;
    bool addEnabled = false;
    bool removeEnabled = false;
    bool editingEnabled = false;
    std::string title;
    std::vector<std::string> added;
};

/// The script-note pane, with fields that keep what they are given.
class NotePane : public PWNavScriptNoteController {
public:
    void SetTitle(const std::string& text) override { title = text; }
    std::string GetTitle() const override { return title; }
    void SetSelectedColorIndex(int index) override { colorIndex = index; }
    int GetSelectedColorIndex() const override { return colorIndex; }
    void SetBody(PWStyledText* text) override {
        body = text ? std::make_shared<PWStyledText>() : nullptr;
        if (text)
            body->SetAttributedText(text->GetAttributedText());
    }
    std::shared_ptr<PWStyledText> GetBody() const override { return body; }
    void SelectType(const std::string& text) override { type = text; }
    std::string GetSelectedType() const override { return type; }
    void EnableTitle(bool enabled) override { enabledFields += enabled ? 1 : 0; }
    void EnableColor(bool enabled) override { enabledFields += enabled ? 1 : 0; }
    void EnableBody(bool enabled) override { enabledFields += enabled ? 1 : 0; }
    void EnableType(bool enabled) override { enabledFields += enabled ? 1 : 0; }
    void FocusBody() override {}

    std::string title;
    std::string type;
    int colorIndex = -1;
    std::shared_ptr<PWStyledText> body;
    int enabledFields = 0;
};

class PaneControllersTest : public NavigatorTest {
protected:
    PaneControllersTest() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - DAY"},
                        {kCharacterElementName, "ANNA"},
                        {kDialogueElementName, "Hello."},
                        {kSceneHeadingElementName, "EXT. GARDEN - NIGHT"},
                        {kActionElementName, "Rain."}});
    }
};

TEST_F(PaneControllersTest, TheCastPaneShowsTheSceneOfTheSelectionAndSeveralScenesAsSuch) {
    Select({OffsetOf("Hello"), OffsetOf("Hello")});
    CastPane pane;
    pane.script = &Script();
    pane.Refresh();
    EXPECT_EQ(pane.title, "INT. KITCHEN - DAY");
    EXPECT_TRUE(pane.editingEnabled);
    EXPECT_EQ(pane.GetSelectedName(), "ANNA");
    EXPECT_FALSE(pane.removeEnabled) << "a character who speaks cannot be removed";

    Select({0, OffsetOf("Rain")});
    pane.SelectionChanged();
    pane.Refresh();
    EXPECT_EQ(pane.title, "Multiple scenes are selected.");
    EXPECT_FALSE(pane.editingEnabled);
}

TEST_F(PaneControllersTest, ARefreshKeepsTheCharacterTheWriterChose) {
    OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - DAY"},
                    {kCharacterElementName, "ANNA"},
                    {kDialogueElementName, "Hello."},
                    {kCharacterElementName, "BEN"},
                    {kDialogueElementName, "Hi."}});
    Select({OffsetOf("Hello"), OffsetOf("Hello")});
    CastPane pane;
    pane.script = &Script();
    pane.Refresh();
    ASSERT_EQ(pane.GetSelectedName(), "ANNA");
    ASSERT_EQ(pane.GetNameAtRow(1), "BEN");

    pane.selected = 1;
    pane.AnnounceSelectedCharacter();
    ASSERT_EQ(pane.GetSelectedName(), "BEN");
    pane.Refresh();
    EXPECT_EQ(pane.GetSelectedName(), "BEN");
    EXPECT_EQ(pane.selected, 1);
}

TEST_F(PaneControllersTest, CharactersAddedTwiceGetTwoNamesAndOnlyThoseWhoDoNotSpeakCanBeRemoved) {
    Select({OffsetOf("Hello"), OffsetOf("Hello")});
    CastPane pane;
    pane.script = &Script();
    pane.Refresh();
    pane.AddNewNonSpeakingCharacterName();
    pane.AddNewNonSpeakingCharacterName();
    ASSERT_EQ(pane.added.size(), 2u);
    EXPECT_NE(pane.added[0], pane.added[1]);
    EXPECT_EQ(Script().GetScene(0).GetCastList().size(), 3u);

    pane.ReplaceCharacter(pane.added[1], "WAITER");
    EXPECT_TRUE(Script().GetScene(0).GetCastList().Contains("WAITER"));
    pane.selected = 2;
    (void)pane.GetCurrentCastList();
    EXPECT_FALSE(pane.removeEnabled) << "without the application, editing is held back";
    pane.DeleteSelectedItem(false);
    EXPECT_EQ(Script().GetScene(0).GetCastList().size(), 2u);
}

TEST_F(PaneControllersTest, AnArcBeatIsWrittenIntoTheSceneOnlyWhenItChanged) {
    Select({OffsetOf("Hello"), OffsetOf("Hello")});
    Field field;
    field.Setup(PWRect(0, 0, 400, 100), "", true, false);
    CastPane pane;
    pane.script = &Script();
    pane.editor = &field;
    auto window = std::make_unique<OnePaneWindow>();
    window->pane = &pane;
    const PWScopedInstance<PWNavigatorPalette> palette(std::move(window));
    pane.Refresh();
    ASSERT_EQ(pane.GetSelectedName(), "ANNA");

    NotificationLog log({notifications::kScenePropertiesChanged});
    const int steps = document->GetUndoCount();
    pane.SaveChangesToScript(&Pane());
    EXPECT_EQ(document->GetUndoCount(), steps) << "an unchanged beat is no step";
    EXPECT_EQ(log.Count(notifications::kScenePropertiesChanged), 0);

    field.SetText("Wants coffee.");
    pane.SaveChangesToScript(&Pane());
    EXPECT_EQ(Script().GetScene(0).GetCastMemberAttributedName("ANNA").GetText(), "Wants coffee.");
    EXPECT_EQ(document->GetUndoCount(), steps + 1);
    EXPECT_EQ(log.Count(notifications::kScenePropertiesChanged), 1);
    document->Undo();
    EXPECT_EQ(Script().GetScene(0).GetCastMemberAttributedName("ANNA").GetText(), "");
}

TEST_F(PaneControllersTest, AnExportWithoutATableSaysSoAndEditingWaitsForTheApplication) {
    CastPane pane;
    pane.ExportToCSV();
    ASSERT_EQ(dialogs.GetMessageTexts(), std::vector<std::string>{"Error Exporting to CSV"});
    EXPECT_EQ(dialogs.messages[0].detail, "No export handler.");
    EXPECT_TRUE(pane.IsEditingBlocked());
}

TEST_F(PaneControllersTest, TheNotePaneWithoutAPaneShowsNothingToEdit) {
    CloseWindow();
    NotePane pane;
    pane.Refresh();
    EXPECT_EQ(pane.enabledFields, 0);
    EXPECT_EQ(pane.title, "");
    EXPECT_EQ(pane.type, "None");
    EXPECT_EQ(pane.GetColor(), PWColor::kUnset);
    EXPECT_EQ(pane.body, nullptr);
    pane.colorIndex = -1;
    EXPECT_EQ(pane.GetColor(), PWColor::kInvalid);
}

TEST_F(PaneControllersTest, ANoteIsSavedIntoItsOwnScriptAfterAnotherDocumentComesInFront) {
    Select({OffsetOf("Rain"), OffsetOf("Rain")});
    const int id = Text().GetScriptNoteMgr()->InsertNote(true);
    Pane().SetNavigatorContext({Text().GetScriptNoteMgr()->GetNote(id), Text().GetScriptNoteMgr()});
    NotePane pane;
    pane.Refresh();
    ASSERT_EQ(pane.GetCurrentItem(nullptr), id);
    pane.title = "Wetter";

    const std::shared_ptr<PWSPDocument> first = document;
    const int firstSteps = first->GetUndoCount();
    OpenParagraphs({{kActionElementName, "Another script."}});
    pane.SaveChanges();
    EXPECT_EQ(first->GetScriptText()->GetScriptNoteMgr()->GetNote(id)->GetName(), "Wetter");
    EXPECT_EQ(first->GetUndoCount(), firstSteps + 1) << "the step is the note's own script's";
    EXPECT_EQ(document->GetUndoCount(), 0);

    // A note that its script no longer holds is left alone.
    first->GetScriptText()->GetScriptNoteMgr()->DeleteNote(id);
    pane.title = "Gone";
    pane.SaveChanges();
    EXPECT_EQ(document->GetUndoCount(), 0);
}

TEST_F(PaneControllersTest, TheNotePaneShowsTheNoteWhoseCardIsOpen) {
    /// A card that stays open on one note.
    struct OpenCard : PWScriptNoteDialogs {
        explicit OpenCard(int id) : shown(id) {}
        void ShowNoteDialog(const std::shared_ptr<PWScriptNote>&) override {}
        void ShowNoteDialogById(int, UndoKind) override {}
        void FocusCurrentDialogField(int, UndoKind) override {}
        int GetCurrentNoteId() const override { return shown; }
        int shown;
    };
    Select({OffsetOf("Rain"), OffsetOf("Rain")});
    const std::shared_ptr<PWScriptNoteMgr> notes = Text().GetScriptNoteMgr();
    const int first = notes->InsertNote(true);
    const int second = notes->InsertNote(false);
    Pane().SetNavigatorContext({notes->GetNote(first), notes});
    NotePane pane;
    pane.Refresh();
    EXPECT_EQ(pane.GetCurrentItem(nullptr), first) << "no card is open";

    PWScriptNoteDialogs::InstallMaker([second](const auto&) { return std::make_shared<OpenCard>(second); });
    const PWScopedHandler uninstall([] { PWScriptNoteDialogs::InstallMaker({}); });
    pane.Refresh();
    EXPECT_EQ(pane.GetCurrentItem(nullptr), second);
    EXPECT_EQ(pane.title, notes->GetNote(second)->GetName());
}

/// A script's window split between index cards and the script; whichever panel is active is in front.
class CardsBesideScript : public TwoPanelWindow<ShownPanel>, public PWDisplayMgr {
public:
    CardsBesideScript(PWDisplayPane& cards, PWDisplayPane& script)
        : TwoPanelWindow(ShownPanel(PanelType::IndexCard, cards), ShownPanel(PanelType::Script, script),
                         SplitMode::Vertical) {}

    bool SetPanelType(int, PanelType, int) override { return false; }
    void SwapPanes() override {}
    int GetFirstPaneSize() const override { return 0; }
    int GetTotalSize() const override { return 0; }
    void SetFirstPaneSize(int) override {}

    PWDisplayPane* GetActiveDisplayPane() const override { return GetActivePane()->GetDisplayPane(); }
    PWDocument* GetActiveDocument() const override { return nullptr; }
    PWSplitView* GetActiveSplitView() const override { return const_cast<CardsBesideScript*>(this); }
    PWTextDisplay* GetTextDisplayOf(const PWDocument&) const override { return nullptr; }
    PWSplitView* GetSplitViewOf(const PWDocument&) const override { return nullptr; }
};

TEST_F(PaneControllersTest, AChosenCardTakesTheScriptBesideItToItsSceneWhateverPaneShows) {
    TestCardPane cards(&Script());
    TestPane script(Text());
    auto owned = std::make_unique<CardsBesideScript>(cards, script);
    CardsBesideScript& window = *owned;
    const PWScopedInstance<PWDisplayMgr> displays(std::move(owned));
    const auto chosen = [&] {
        window.ActivatePane(window.GetFirstPane());
        pw::Notifications().PostGenericNotification(notifications::kSceneDoubleClick, "1", &cards);
    };
    cards.SelectOnly(1);
    const int start = Script().GetScene(1).GetRange().start;
    {
        NotePane notes;
        notes.StartObserving();
        window.SetSplitMode(SplitMode::None);
        chosen();
        EXPECT_EQ(window.GetActivePane(), window.GetFirstPane()) << "nothing beside the cards";

        window.SetSplitMode(SplitMode::Vertical);
        chosen();
        EXPECT_EQ(script.GetSelection(), PWRange(start, start));
        EXPECT_EQ(window.GetActivePane(), window.GetSecondPane());
    }
    // What follows a table's rows to the script, whichever pane is under it.
    struct Rows : PWNavBottomPaneObserver {
        Rows() { StartObservingNavigation(); }
        ~Rows() override { pw::Notifications().RemoveObserver(this); }
    } rows;
    chosen();
    EXPECT_EQ(window.GetActivePane(), window.GetSecondPane()) << "any pane's";
}

TEST_F(PaneControllersTest, TheScenePropertiesPaneCannotBeMade) {
    struct Retired : PWNavScenePropertiesController {
        void Refresh() override {}
        void SaveChanges() override {}
        void EditLostFocus() override {}
        void SaveChangesToScript(PWScriptPaneInterface*) override {}
    };
    try {
        Retired retired;
        ADD_FAILURE() << "made";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "DEPRECATED");
    }
}

} // namespace
