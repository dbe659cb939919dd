#include "app/DocumentOpening.h"
#include "app/PXPenwickApp.h"
#include "app/window/CommandLayout.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "core/ranges/PWRangeSpec.h"
#include "core/values/PWUUID.h"
#include "document/PWSPDocument.h"
#include "document/safety/PWDocumentBackup.h"
#include "document/safety/PWRecoveryRecord.h"
#include "panes/windows/PWSplitView.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/ui/PXApp.h"
#include "tests/app/support/AppTest.h"
#include "tests/core/support/NotificationLog.h"
#include "text/pages/PWMultiPageText.h"
#include "text/writers/PWWriter.h"
#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandRouter.h"
#include "views/controls/PXRibbon.h"
#include "views/documents/PXDisplay.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"
#include "views/documents/PXPaneAutoscroller.h"
#include "views/text/PXTextWindow.h"

#include <QCursor>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <filesystem>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

namespace {

struct DocumentLife : AppTest {
    void SaveAs(const std::string& name) {
        savePaths.push_back(folder.Path(name));
        ASSERT_TRUE(Run(CommandId::SaveAs));
    }

    void CloseAndReopen(const std::string& name) {
        Run(CommandId::Close);
        ASSERT_EQ(Tabs().count(), 0);
        App().OpenDocument(PWFileSpec(folder.Path(name)));
        ASSERT_EQ(Tabs().count(), 1);
    }

    PXDocument& Shown() { return Tabs().GetActiveFrame()->GetPlatformDocument(); }

    const Paragraphs scene{{"Scene Heading", "INT. HALL - DAY"}, {"Action", "Dust."}};
};

namespace {

/// The usage events that say what a writer's documents were begun from.
struct CreatedDocuments final : PWObserver {
    CreatedDocuments() { pw::Notifications().AddObserver(this, notifications::kWritingActivity); }

    void Notify(const PWNotification& notification) override {
        const auto* event = notification.GetMessageAs<PWAnalyticsMessage>();
        if (event && event->GetPropertyKey() == "New Document Created")
            templates.push_back({event->GetPropertyValue(), event->GetDocumentID()});
    }

    std::vector<std::pair<std::string, std::string>> templates;
};

} // namespace

TEST_F(DocumentLife, OnlyAScriptBegunFromAStockTemplateCountsAsANewDocument) {
    const CreatedDocuments created;
    Run(CommandId::Close);
    Run(CommandId::New);
    ASSERT_THAT(created.templates, SizeIs(1));
    EXPECT_EQ(created.templates.front().first, "Screenplay");
    EXPECT_EQ(created.templates.front().second, PWUUIDTools::UUIDToString(Document().GetText()->GetUUID()));

    // A saved script opened again, and a template of the writer's own, begin nothing new.
    Run(CommandId::Close);
    Load(scene);
    SaveAs("Hall.pwx");
    CloseAndReopen("Hall.pwx");
    std::filesystem::copy_file(folder.Path("Hall.pwx"), folder.Path("Mine.pwxt"));
    App().OpenDocument(PWFileSpec(folder.Path("Mine.pwxt")));
    EXPECT_THAT(created.templates, SizeIs(1));
}

// Enter in the template chooser begins a script from the template it shows chosen, as Create does; Escape begins none.
TEST_F(DocumentLife, EnterInTheTemplateChooserBeginsAScriptFromTheChosenTemplate) {
    const auto press = [](int key) {
        return [key](QDialog& dialog) {
            QWidget* keys = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
            QTest::keyClick(keys, static_cast<Qt::Key>(key));
        };
    };
    Run(CommandId::NewFromTemplate, press(Qt::Key_Escape));
    EXPECT_EQ(Tabs().count(), 1);

    const CreatedDocuments created;
    Run(CommandId::NewFromTemplate, press(Qt::Key_Return));
    EXPECT_EQ(Tabs().count(), 2);
    ASSERT_THAT(created.templates, SizeIs(1));
    EXPECT_EQ(created.templates.front().first, "Screenplay");
}

namespace {

/// Notes the documents begun from before the program starts its session: a fixture's first base.
struct WatchesCreatedDocuments {
    CreatedDocuments created;
};

/// A start with a damaged file and a template. The message about the file asks for its owner as a real one does,
/// so the window shows first with a blank script of its own.
struct DamagedFileAndTemplateStart : WatchesCreatedDocuments, AppTest {
    DamagedFileAndTemplateStart()
        : AppTest(StartArguments([](const TemporaryFolder& folder, ScriptedDialogFactory& dialogs) {
              dialogs.onMessage = [](const PWMessageRequest&) { (void)PXApp::GetSafeOwner(); };
              return std::vector<std::string>{
                  folder.Write("Damaged.pwx", "<?xml version=\"1.0\"?>\n<PenwickDocument Version=\"6\"><Content><Para"),
                  DocumentOpening::GetDefaultScreenplayTemplate().GetFullPath()};
          })) {}
};

struct PlainStart : WatchesCreatedDocuments, AppTest {};

} // namespace

// The blank script that the window showed with for the message gives its place and its title to the template's, and
// was never the writer's: it counts as no document begun.
TEST_F(DamagedFileAndTemplateStart, GivesTheTemplatesScriptTheFirstTitleAndCountsItAloneAsBegun) {
    EXPECT_THAT(dialogs->GetMessageTexts(), SizeIs(1));
    ASSERT_EQ(Tabs().count(), 1);
    EXPECT_EQ(Tabs().tabText(0).toStdString(), "Untitled");
    ASSERT_THAT(created.templates, SizeIs(1));
    EXPECT_EQ(created.templates.front().first, "Screenplay");
    EXPECT_EQ(created.templates.front().second, PWUUIDTools::UUIDToString(Document().GetText()->GetUUID()));
}

// The new script of a start that opens nothing else is the writer's, and counts once the session has started.
TEST_F(PlainStart, CountsItsNewScriptAsBegun) {
    ASSERT_EQ(Tabs().count(), 1);
    ASSERT_THAT(created.templates, SizeIs(1));
    EXPECT_EQ(created.templates.front().second, PWUUIDTools::UUIDToString(Document().GetText()->GetUUID()));
}

TEST_F(DocumentLife, NineScriptsOfOneProjectKeepEnoughOfTheirNamesToBeToldApart) {
    for (int draft = 1; draft < 9; ++draft)
        Load({{"Action", "Rain."}});
    ASSERT_EQ(Tabs().count(), 9);
    QWidget& frame = App().GetMainFrame();
    frame.resize(640, 700);
    frame.show();
    QTabBar& bar = *Tabs().tabBar();
    for (int index = 0; index < bar.count(); ++index)
        bar.setTabText(index, QString("rewrite-week-draft-%1").arg(index + 1));
    Idle(50);
    const int least = bar.fontMetrics().horizontalAdvance("rewrite-week-d");
    for (int index = 0; index < bar.count(); ++index)
        EXPECT_GE(bar.tabRect(index).width(), least) << index;
}

TEST_F(DocumentLife, ASavedScriptComesBackUnmodifiedWithABackup) {
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());
    Run(CommandId::Close);
    Load(scene);
    SaveAs("Hall.pwx");
    EXPECT_EQ(Tabs().tabText(0), "Hall");
    EXPECT_THAT(backups.List(), ElementsAre(HasSubstr("Hall 2")));

    CloseAndReopen("Hall.pwx");
    Idle(700);
    EXPECT_EQ(Dump(), scene);
    EXPECT_FALSE(Document().IsModified());
    EXPECT_THAT(PXCommandRouter::Get().GetList(CommandId::RecentFiles), SizeIs(1));

    App().OpenDocument(PWFileSpec(folder.Path("./Hall.pwx")));
    EXPECT_EQ(Tabs().count(), 1);
}

TEST_F(DocumentLife, WhileAScriptOpensOnlyProgressAndTheOpeningAreToldAndTheRestOnceAtTheEnd) {
    Run(CommandId::Close);
    Load({{"Scene Heading", "INT. HALL - DAY"}, {"Action", "Dust."}, {"Action", "More dust."}, {"Action", "Still."}});
    SaveAs("Hall.pwx");
    Run(CommandId::Close);

    const NotificationLog log{notifications::kTextChanged, notifications::kDocumentIsBeingOpened,
                              notifications::kDocumentHasFinishedOpening, notifications::kScriptIsLoaded,
                              notifications::kDocumentOpened};
    App().OpenDocument(PWFileSpec(folder.Path("Hall.pwx")));
    ASSERT_EQ(Tabs().count(), 1);

    // Text Changed, held back through the reading, comes once, after the opening, from no one.
    ASSERT_THAT(log.names, SizeIs(5));
    EXPECT_EQ(log.names[0], notifications::kDocumentIsBeingOpened);
    EXPECT_THAT(
        std::vector(log.names.begin() + 1, log.names.begin() + 3),
        testing::UnorderedElementsAre(notifications::kScriptIsLoaded, notifications::kDocumentHasFinishedOpening));
    EXPECT_EQ(log.names[3], notifications::kTextChanged);
    EXPECT_EQ(log.names[4], notifications::kDocumentOpened);
    EXPECT_EQ(log.senders.at(3), nullptr);
    EXPECT_NE(log.senders.at(4), nullptr);
    EXPECT_FALSE(pw::Notifications().IsIgnoringAll());
    EXPECT_EQ(Dump().size(), 4U);
}

/// What the window system was last given of the widget, and what a fresh paint of the whole window gives there.
std::pair<QImage, QImage> ShownAndPainted(QWidget& widget) {
    QApplication::processEvents();
    QWidget& window = *widget.window();
    const QRect area(widget.mapTo(&window, QPoint()), widget.size());
    const QImage shown =
        widget.screen()->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height()).toImage();
    return {shown.convertToFormat(QImage::Format_RGB32),
            window.grab(area).toImage().convertToFormat(QImage::Format_RGB32)};
}

/// Counts the paint events of a widget.
struct Paints final : QObject {
    explicit Paints(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int count = 0;
};

TEST_F(DocumentLife, TheMarkOfUnsavedWorkRepaintsTheTabsAloneAndTheScreenShowsItAsAWholePaintWould) {
    Run(CommandId::Close);
    Load(scene);
    SaveAs("Hall.pwx");
    Idle(100);
    QScrollBar* scrollBar = nullptr;
    for (QScrollBar* bar : Tabs().currentWidget()->findChildren<QScrollBar*>())
        scrollBar = bar->isVisible() && bar->orientation() == Qt::Vertical ? bar : scrollBar;
    ASSERT_NE(scrollBar, nullptr);
    QTabBar& tabBar = *Tabs().tabBar();
    const Paints scrollBarPaints(*scrollBar);
    const Paints tabBarPaints(tabBar);

    Type("x");
    Idle();
    EXPECT_EQ(Tabs().tabText(0), "Hall*");
    EXPECT_GT(tabBarPaints.count, 0);
    EXPECT_EQ(scrollBarPaints.count, 0) << "the script's scroll bar was painted again for the tab's new title";
    for (QWidget* widget : std::initializer_list<QWidget*>{&tabBar, scrollBar}) {
        const auto [shown, painted] = ShownAndPainted(*widget);
        EXPECT_EQ(shown, painted) << widget->metaObject()->className() << " after the first key";
    }

    // Saving takes the mark away again, and the tab narrows.
    ASSERT_TRUE(Run(CommandId::Save));
    EXPECT_EQ(Tabs().tabText(0), "Hall");
    const auto [shown, painted] = ShownAndPainted(tabBar);
    EXPECT_EQ(shown, painted) << "the tab bar after saving";
}

/// A program started for the first time, with no writer of its own yet.
struct FirstStart : AppTest {
    FirstStart() : AppTest([] { PWWriter::ForgetCurrentWriter(); }) {}
    ~FirstStart() override { PWWriter::ForgetCurrentWriter(); }
};

TEST_F(FirstStart, TheWriterIsMadeAndKeptAsTheProgramStartsRatherThanAtTheFirstCharacter) {
    // Made at the first character, it had that key wait for the preferences to be written and synced.
    ASSERT_TRUE(PWPreference().HasKey("Writer ID"));
    const std::string id = PWPreference().Get("Writer ID", std::string());
    EXPECT_FALSE(id.empty());
    Type("x");
    EXPECT_EQ(PWWriter::GetCurrentWriter().GetID(), id);
}

// A peer's close that found the document busy waited for the next idle turn, and with no input after it none came:
// the script stayed open for as long as the writer did nothing.
TEST_F(DocumentLife, AFrameClosedWhileItsDocumentIsBusyGoesOnceItIsFreeWithNoInputBetween) {
    Load(scene);
    const int open = Tabs().count();
    PXDocumentFrame& frame = *Tabs().GetActiveFrame();
    {
        const PWDocument::BusyScope busy(*frame.GetPlatformDocument().GetDocument());
        Tabs().DiscardFrameWhenFree(frame);
        Idle(200);
        EXPECT_EQ(Tabs().count(), open) << "closed while busy";
    }
    for (int round = 0; round < 100 && Tabs().count() == open; ++round)
        Idle(20);
    EXPECT_EQ(Tabs().count(), open - 1);
}

TEST_F(DocumentLife, UnsavedWorkIsLostOnlyWhenTheWriterSaysSo) {
    Type("x");
    dialogs->threeButtonAnswers = {PW3BttnResult::Third, PW3BttnResult::Dismissed, PW3BttnResult::First};
    for (int attempt = 0; attempt < 3; ++attempt) { // The third time, the save dialog is cancelled.
        Run(CommandId::Quit);
        ASSERT_EQ(Tabs().count(), 1);
    }
    dialogs->threeButtonAnswers = {PW3BttnResult::Second};
    Run(CommandId::Quit);
    EXPECT_EQ(Tabs().count(), 0);
}

TEST_F(DocumentLife, ASaveThatFailsOrIsCancelledChangesAndAnnouncesNothing) {
    Type("x");
    NotificationLog log({notifications::kDidSaveDocumentAs});
    Run(CommandId::Save);
    SaveAs("no such folder/Hall.pwx");

    EXPECT_THAT(dialogs->GetMessageTexts(), ElementsAre(HasSubstr("could not save")));
    EXPECT_TRUE(Document().IsModified());
    EXPECT_TRUE(Document().GetFileSpec().IsEmpty());
    EXPECT_THAT(log.names, IsEmpty());
}

TEST_F(DocumentLife, AFileThatWillNotOpenSaysWhyAndChangesNothing) {
    App().OpenRequests({folder.Write("cut.pwx", "<?xml version='1.0'?><Pen"), folder.Path("missing.pwx")});
    ASSERT_THAT(dialogs->messages, SizeIs(2));
    EXPECT_THAT(dialogs->messages[0].text, HasSubstr("cut.pwx"));
    EXPECT_THAT(dialogs->messages[0].detail, Not(IsEmpty()));
    EXPECT_EQ(Tabs().count(), 1);
}

TEST_F(DocumentLife, RevertGoesBackToTheFile) {
    Load(scene);
    SaveAs("Hall.pwx");
    Type("x");
    dialogs->answers = {DialogResponse::OK};
    EXPECT_TRUE(Run(CommandId::Revert));
    EXPECT_EQ(Dump(), scene);
    EXPECT_FALSE(Run(CommandId::Revert));
}

TEST_F(DocumentLife, AutosaveCoversAnUntitledScriptWithOneBackupUntilItIsSaved) {
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());
    for (const char* words : {"quince", " medlar"}) {
        Type(words);
        Shown().AutoSave();
    }
    ASSERT_THAT(backups.List(), SizeIs(1));
    EXPECT_THAT(backups.Read(backups.List()[0]), HasSubstr("medlar"));
    EXPECT_THAT(PWRecoveryRecord::GetBackups(), SizeIs(1));
    EXPECT_TRUE(Document().IsModified());
    EXPECT_FALSE(Shown().HasUnprotectedWork());

    SaveAs("Fruit.pwx");
    EXPECT_THAT(PWRecoveryRecord::GetBackups(), IsEmpty());
    Type(" sloe");
    Shown().AutoSave();
    EXPECT_THAT(folder.Read("Fruit.pwx"), HasSubstr("sloe"));
    EXPECT_FALSE(Document().IsModified());
}

/// After a crash the writer takes the work back; should the program end again before that work is saved, the next
/// start offers it once more, and the copy that the writer was told of stays in the backup folder.
TEST_F(DocumentLife, RecoveredWorkIsOfferedAgainUntilItIsSavedAndItsBackupIsKept) {
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());
    Type("quince");
    Shown().AutoSave();
    ASSERT_THAT(backups.List(), SizeIs(1));
    const std::string crashCopy = backups.Path(backups.List()[0]);
    dialogs->threeButtonAnswers = {PW3BttnResult::Second};
    Run(CommandId::Close);
    ASSERT_THAT(PWRecoveryRecord::GetBackups(), IsEmpty());

    DocumentOpening::OpenRescuedWork(PWFileSpec(crashCopy));
    ASSERT_EQ(Tabs().count(), 1);
    EXPECT_TRUE(Document().IsModified());
    EXPECT_FALSE(Shown().HasUnprotectedWork());
    EXPECT_THAT(PWRecoveryRecord::GetBackups(), ElementsAre(crashCopy));

    for (const char* words : {" medlar", " sloe"}) {
        Type(words);
        Shown().AutoSave();
    }
    ASSERT_THAT(backups.List(), SizeIs(2));
    EXPECT_THAT(backups.Read(std::filesystem::path(crashCopy).filename().string()), Not(HasSubstr("medlar")));
    ASSERT_THAT(PWRecoveryRecord::GetBackups(), ElementsAre(Not(crashCopy)));
    EXPECT_THAT(backups.Read(std::filesystem::path(PWRecoveryRecord::GetBackups()[0]).filename().string()),
                HasSubstr("sloe"));

    SaveAs("Fruit.pwx");
    EXPECT_THAT(PWRecoveryRecord::GetBackups(), IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(crashCopy));
}

TEST_F(DocumentLife, TheTitlePageIsSavedAndClosedWithItsScript) {
    SaveAs("Hall.pwx");
    PWSPDocument& script = Document();
    Run(CommandId::TitlePage);
    ASSERT_EQ(Tabs().count(), 2);
    Type("Zebra");
    EXPECT_TRUE(script.IsModified());
    EXPECT_FALSE(Run(CommandId::Revert));

    EXPECT_TRUE(Run(CommandId::Save));
    EXPECT_THAT(folder.Read("Hall.pwx"), HasSubstr("Zebra"));
    Run(CommandId::PreviousDocument);
    Run(CommandId::Close);
    EXPECT_EQ(Tabs().count(), 0);
}

TEST_F(DocumentLife, ASplitKeepsTheUndoHistoryAndIsSavedWithTheScript) {
    Type("x");
    Run(CommandId::SplitVertically);
    EXPECT_TRUE(Document().CanUndo());
    SaveAs("Hall.pwx");

    CloseAndReopen("Hall.pwx");
    EXPECT_EQ(Tabs().GetActiveFrame()->GetSplitView()->GetSplitMode(), SplitMode::Vertical);
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(DocumentLife, ADragHeldBesideTheOtherPanelScrollsThatPanelAndADragBackStopsIt) {
    Paragraphs paragraphs;
    for (int scene = 0; scene < 40; ++scene) {
        paragraphs.push_back({"Scene Heading", "INT. ROOM " + std::to_string(scene) + " - DAY"});
        paragraphs.push_back({"Action", "Something happens in the room, and then something else does."});
    }
    Load(paragraphs);
    App().GetMainFrame().resize(900, 800);
    App().GetMainFrame().show();
    Run(CommandId::SplitHorizontally);
    PWSplitView& split = *Tabs().GetActiveFrame()->GetSplitView();
    split.ActivatePane(split.GetFirstPane());
    Idle(50);
    auto* own = dynamic_cast<PXTextWindow*>(split.GetFirstPane()->GetDisplayPane());
    auto* other = dynamic_cast<PXTextWindow*>(split.GetSecondPane()->GetDisplayPane());
    ASSERT_TRUE(own && other);
    const PWRect ownArea = own->GetScreenClientRect();
    const PWRect otherArea = other->GetScreenClientRect();
    ASSERT_GT(otherArea.y, ownArea.GetBottom() - 1) << "the second panel lies below the first";

    const int ownStart = own->GetScrollPosition().y;
    const int otherStart = other->GetScrollPosition().y;
    PXPaneAutoscroller autoscroller(*own);
    const auto scrollTo = [&](int x, int y) {
        autoscroller.SetPoint(x, y);
        autoscroller.PerformAction();
    };
    const int middle = ownArea.x + ownArea.width / 2;
    scrollTo(middle, otherArea.GetBottom() + 10);
    EXPECT_GT(other->GetScrollPosition().y, otherStart) << "held just below the other panel";
    EXPECT_EQ(own->GetScrollPosition().y, ownStart);
    const int scrolled = other->GetScrollPosition().y;
    scrollTo(middle, otherArea.GetBottom() + 30);
    scrollTo(middle, ownArea.y + ownArea.height / 2);
    EXPECT_EQ(other->GetScrollPosition().y, scrolled) << "too far below, or back inside its own panel";
    EXPECT_EQ(own->GetScrollPosition().y, ownStart);

    scrollTo(middle, ownArea.GetBottom() + 5);
    EXPECT_GT(own->GetScrollPosition().y, ownStart) << "just below its own panel, its own panel scrolls";
    const int down = own->GetScrollPosition().y;
    scrollTo(middle, ownArea.y - 10);
    EXPECT_LT(own->GetScrollPosition().y, down);

    // During a drag the pointer is followed wherever it goes.
    QCursor::setPos(middle, otherArea.GetBottom() + 10);
    ASSERT_EQ(QCursor::pos(), QPoint(middle, otherArea.GetBottom() + 10));
    const PWPeriodicActionFactory::Invoker following = autoscroller.FollowPointer();
    Idle(350);
    EXPECT_GT(other->GetScrollPosition().y, scrolled);
}

TEST_F(DocumentLife, TheFocusedPanelTakesUpASelectionSetQuietlyInItsTextAsItNextDrawsUnlessTheWriterIsAtWork) {
    Load({{"Scene Heading", "INT. ROOM - DAY"}, {"Action", "Something happens in the room."}});
    QWidget& frame = App().GetMainFrame();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    Run(CommandId::SplitHorizontally);
    PWSplitView& split = *Tabs().GetActiveFrame()->GetSplitView();
    split.ActivatePane(split.GetFirstPane());
    Idle(50);
    auto* own = dynamic_cast<PXTextWindow*>(split.GetFirstPane()->GetDisplayPane());
    ASSERT_TRUE(own && own->IsFocused());
    auto* other = dynamic_cast<PXTextWindow*>(split.GetSecondPane()->GetDisplayPane());
    ASSERT_TRUE(other);
    // As a search through the other panel does, which takes the text over to show its find.
    const auto selectThroughTheOther = [other](int start, int end) {
        const PWNotificationCenter::ScopedIgnore quiet;
        other->SelectRange(PWRangeSpec(start, end), true);
    };

    selectThroughTheOther(4, 8);
    ASSERT_FALSE(own->HoldsText());
    ASSERT_NE(own->GetSelection(), PWRange(4, 8)) << "nothing has told the panel yet";
    {
        const NotificationLog told({notifications::kTextAboutToDraw});
        own->viewport()->repaint();
        ASSERT_GE(told.Count(notifications::kTextAboutToDraw), 1);
        EXPECT_EQ(told.senders.front(), own->GetTextInterface()) << "the text tells its panels as it is drawn";
    }
    EXPECT_EQ(own->GetSelection(), PWRange(4, 8));
    EXPECT_TRUE(own->HoldsText());

    selectThroughTheOther(9, 12);
    {
        const PWTextDisplay::UserActionScope typing(*own);
        own->viewport()->repaint();
    }
    EXPECT_EQ(own->GetSelection(), PWRange(4, 8)) << "while the writer types or drags, the panel keeps its own";
}

TEST_F(DocumentLife, TurningSwappingAndClosingASplitKeepTheViewThatIsActive) {
    Run(CommandId::SplitVertically);
    PWSplitView& split = *Tabs().GetActiveFrame()->GetSplitView();
    PWView* const first = split.GetFirstPane();
    PWView* const second = split.GetSecondPane();
    split.ActivatePane(second);

    Run(CommandId::SplitHorizontally);
    EXPECT_EQ(split.GetSplitMode(), SplitMode::Horizontal);
    EXPECT_EQ(split.GetFirstPane(), first);
    EXPECT_EQ(split.GetSecondPane(), second);
    EXPECT_NEAR(split.GetFirstPaneSize(), split.GetTotalSize() / 2, 1);

    Run(CommandId::SwapPanels);
    EXPECT_EQ(split.GetFirstPane(), second);
    EXPECT_EQ(split.GetActivePane(), second);
    Run(CommandId::SwapPanels);
    EXPECT_EQ(split.GetFirstPane(), first);
    EXPECT_EQ(split.GetActivePane(), second);

    Run(CommandId::Unsplit);
    EXPECT_EQ(split.GetSplitMode(), SplitMode::None);
    EXPECT_EQ(split.GetFirstPane(), second);
    EXPECT_EQ(split.GetSecondPane(), nullptr);
}

TEST_F(DocumentLife, CtrlTabAndCtrlF6GoRoundTheTabsFromTheScript) {
    Load(scene);
    Load(scene);
    ASSERT_EQ(Tabs().count(), 3);
    for (const auto& [forward, back] : {std::pair{"Ctrl+Tab", "Ctrl+Shift+Tab"}, {"Ctrl+F6", "Ctrl+Shift+F6"}}) {
        Tabs().setCurrentIndex(2);
        Editor().setFocus();
        Press(QKeySequence(forward));
        EXPECT_EQ(Tabs().currentIndex(), 0) << forward;
        Press(QKeySequence(back));
        EXPECT_EQ(Tabs().currentIndex(), 2) << back;
        EXPECT_EQ(Dump(), scene) << "the keys reach no script";
    }
}

TEST_F(DocumentLife, FocusModeUndoesOnlyWhatItChanged) {
    PXRibbon& ribbon = App().GetMainFrame().GetRibbon();
    for (const bool minimized : {false, true}) {
        ribbon.SetMinimized(minimized);
        Run(CommandId::FocusMode);
        EXPECT_TRUE(ribbon.IsMinimized());
        Press(Qt::Key_Escape);
        EXPECT_EQ(ribbon.IsMinimized(), minimized);
    }
    Run(CommandId::FocusMode);
    Run(CommandId::Quit);
    EXPECT_EQ(Tabs().count(), 0);
}

// Quitting in focus mode puts back what it hid, but the window that it maximised is remembered maximised.
TEST_F(DocumentLife, QuittingInFocusModeRemembersTheWindowMaximised) {
    PXMainFrame& window = App().GetMainFrame();
    PXRibbon& ribbon = window.GetRibbon();
    window.showNormal();
    ribbon.SetMinimized(false);
    Run(CommandId::FocusMode);
    ASSERT_TRUE(window.isMaximized());
    Run(CommandId::Quit);
    EXPECT_FALSE(ribbon.IsMinimized());
    QWidget kept;
    ASSERT_TRUE(kept.restoreGeometry(
        QByteArray::fromBase64(QByteArray::fromStdString(PWPreference().Get("Window Placement", std::string())))));
    EXPECT_TRUE(kept.isMaximized());
}

} // namespace
