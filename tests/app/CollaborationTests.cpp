#include "app/CollabShell.h"
#include "app/DocumentOpening.h"
#include "app/PXPenwickApp.h"
#include "app/window/CommandLayout.h"
#include "boards/beatboard/PWBeatBoardFindReplace.h"
#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/items/PWItemType.h"
#include "boards/qt/PXBeatBoardView.h"
#include "boards/qt/PXBoardView.h"
#include "collab/PWCollabChatController.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabFactory.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWPenwickCollabDelegate.h"
#include "collab/qt/PXCollabChatDialog.h"
#include "collab/qt/PXCollabPropertySheet.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "core/input/PWMouseEvent.h"
#include "dialogs/app/PXPersonaQsController.h"
#include "dialogs/app/PXWhatsNewDialog.h"
#include "dialogs/find/PXFindGotoDialog.h"
#include "document/PWDocumentCodec.h"
#include "document/PWDocumentCommands.h"
#include "document/PWSPDocument.h"
#include "online/PWFirstRun.h"
#include "panes/windows/PWSplitView.h"
#include "platform/files/PWFile.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/PXConversions.h"
#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "tests/collab/support/FakeCollabNetwork.h"
#include "tests/editing/support/MenuItem.h"
#include "tests/spelling/support/SpellingTest.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/controls/PXPopover.h"
#include "views/text/PXSPDisplay.h"
#include "views/text/PXTextWindow.h"
#include "views/text/PXTrackChangesPopoverController.h"
#include "xml/document/PWXMLDocument.h"
#include "xml/document/PWXMLDocumentFactory.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gmock/gmock.h>
#include <set>

using testing::HasSubstr;

namespace {

bool MenusOffer(const QString& text) {
    for (const MenuEntry& layout : GetMenuLayout()) {
        std::unique_ptr<QMenu> menu(CreateMenu(layout, nullptr));
        for (const QAction* action : menu->findChildren<QAction*>())
            if (action->text().section(QLatin1Char('\t'), 0, 0) == text)
                return true;
    }
    return false;
}

std::string TextOf(const PWDocument* document) {
    const auto* script = dynamic_cast<const PWSPDocument*>(document);
    if (script == nullptr || script->GetScriptText() == nullptr)
        return {};
    const PWSPText& text = *script->GetScriptText();
    return text.GetText(PWRangeSpec(0, text.GetTextLength()));
}

/// The words of the script's blocks of dual dialogue, column by column.
std::string ColumnsOf(const PWDocument* document) {
    PWSPText& text = *dynamic_cast<const PWSPDocument&>(*document).GetScriptText();
    std::string columns;
    text.VisitEmbeddedRefs(WalkDirection::Forward, PWRange(0, text.GetLength()), [&](const PWEmbeddedRef& object, int) {
        if (object.GetKind() == EmbedKind::DualDialogue) {
            const PWEmbeddedDualDialogue block(&text, object);
            for (const PWStyledText* column : {block.GetLeftText(), block.GetRightText()})
                if (column != nullptr)
                    columns += column->GetText(PWRangeSpec(0, column->GetTextLength())) + "|";
        }
        return PWVisitorStatus::Continue;
    });
    return columns;
}

PXCollabChatDialog& WindowOf(const PWCollabController& controller) {
    return *dynamic_cast<PXCollabChatDialog*>(controller.GetChatController()->GetDialog());
}

QString History(const PWCollabController& controller) {
    return WindowOf(controller).findChild<QTextEdit*>()->toPlainText();
}

/// A program whose settings name a collaboration server, and whose connections go through the network in the
/// test's own process.
class Collaboration : public AppTest {
protected:
    Collaboration() {
        PWCollabClientBase::SetMaker([this](PWCollabController* controller) { return network.MakeClient(controller); });
        PXCollabChatDialog::SetChimePlayer([] {});
    }
    ~Collaboration() override {
        for (const auto& controller : {guest, CollabShell::GetController()})
            if (controller && controller->IsInSession())
                controller->EndSession(0, true);
        guest.reset();
        PXCollabChatDialog::SetChimePlayer({});
        PWCollabClientBase::SetMaker({});
    }

    static void SetServer() { PWPreference().Save(std::string(PWCollabFactory::kServerHostKey), std::string("127.0.0.1")); }

    bool PumpUntil(const std::function<bool()>& condition) {
        for (int round = 0; round < 3000; ++round) {
            Idle(1);
            if (condition())
                return true;
        }
        return false;
    }

    /// Hosts the script in front through Collaborate and its sheet, as the writer named.
    void Host(const std::string& name) {
        const PWSPTextCommandDelegate* own = Document().GetScriptText()->GetCommandDelegate();
        Run(CommandId::Collaborate, [&](QDialog& dialog) {
            auto& sheet = dynamic_cast<PXCollabPropertySheet&>(dialog);
            QWidget* page = sheet.findChild<QTabWidget*>()->widget(0);
            for (QLineEdit* field : page->findChildren<QLineEdit*>())
                if (field->accessibleName() == "Your name")
                    field->setText(QString::fromStdString(name));
            page->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        host = CollabShell::GetController();
        network.ClientOf(*host).Report(pw::io_service::PWPubSubStatus::Joined);
        // The session takes the script a moment after the host is admitted, once the network has answered.
        ASSERT_TRUE(PumpUntil([&] {
            const auto* script = dynamic_cast<const PWSPDocument*>(host->GetSharedDocument());
            return host->IsAdmitted() && script != nullptr && script->GetScriptText() != nullptr &&
                   script->GetScriptText()->GetCommandDelegate() != own;
        }));
    }

    /// A second program's worth: a controller with the application's delegate, whose shared script opens in a
    /// window of this program.
    void Join(const std::string& name) {
        guest = std::make_shared<PWCollabController>();
        std::unique_ptr<PWCollabControllerDelegate> delegate =
            std::make_unique<PWPenwickCollabDelegate>(guest, CollabShell::OpenReceivedScript);
        guest->SetDelegate(delegate);
        dialogs->answers.push_back(DialogResponse::OK); // the host lets the guest in
        ASSERT_TRUE(guest->PrepareJoin("ROOM-1", name));
        guest->StartSession({});
        network.ClientOf(*guest).Report(pw::io_service::PWPubSubStatus::Joined);
        ASSERT_TRUE(PumpUntil([&] { return guest->IsDocumentReceived() && guest->GetSharedDocument() != nullptr; }));
    }

    FakeCollabNetwork network;
    std::shared_ptr<PWCollabController> host;
    std::shared_ptr<PWCollabController> guest;
};

TEST(CollabLinks, NameTheirRoomUnescapedInCapitals) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pwcollab:ab12cd", "AB12CD"},     {"pwcollab://AB%2012", "AB 12"}, {"pwcollab:ab/rest?x=1", "AB"},
        {"pwcollab:", ""},                 {"penwick://ab", ""},            {"pwcollab:%20%20", ""}};
    for (const auto& [link, room] : cases)
        EXPECT_EQ(CollabShell::GetLinkRoom(link), room) << link;
}

TEST_F(Collaboration, CollaborateIsOfferedOnlyOnceAServerIsSet) {
    EXPECT_FALSE(MenusOffer("Co&llaboration"));
    EXPECT_FALSE(Run(CommandId::Collaborate));
    SetServer();
    EXPECT_TRUE(MenusOffer("Co&llaboration"));
    // The sheet opens, and cancelling it starts nothing.
    Run(CommandId::Collaborate, [](QDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(CollabShell::GetController()->IsInSession());
}

TEST_F(Collaboration, TheControllerIsMadeOnceWithTheApplicationsDelegate) {
    const auto controller = CollabShell::GetController();
    EXPECT_EQ(CollabShell::GetController(), controller);
    EXPECT_NE(dynamic_cast<PWPenwickCollabDelegate*>(controller->GetDelegate()), nullptr);
}

TEST_F(Collaboration, ALinkWithoutARoomOrServerJoinsNothingAndSaysSo) {
    App().OpenRequests({"pwcollab:"});
    SetServer();
    App().OpenRequests({"pwcollab:ROOM-1"});
    EXPECT_EQ(dialogs->GetMessageTexts().size(), 1U);
    EXPECT_THAT(dialogs->GetMessageTexts(), testing::Each(HasSubstr("could not join")));
    // A link reaches the session's preparation: the guest's wait for the host starts.
    EXPECT_TRUE(CollabShell::GetController()->IsInSession());
    EXPECT_EQ(CollabShell::GetController()->GetRoomId(), "ROOM-1");
}

// A second copy started with a room on its first start waited for the host under What's New, which then stood over
// the shared script: the room is joined once the first start's windows are answered, as a document opens before them.
TEST_F(Collaboration, ARoomGivenAtAFirstStartIsJoinedOnceItsWindowsAreAnswered) {
    SetServer();
    PWPreference().Save(PWFirstRun::kKey, true);
    std::vector<std::string> seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            const std::string name = dialog->objectName().toStdString();
            if (name != PXWhatsNewDialog::kWindowName && name != PXPersonaQsController::kWindowName)
                continue;
            seen.push_back(name + (CollabShell::GetController()->IsInSession() ? " in session" : ""));
            dialog->reject();
        }
    });
    poll.start(20);
    App().StartSession({"pwcollab:ROOM-1"});
    poll.stop();

    EXPECT_THAT(seen, testing::ElementsAre(PXWhatsNewDialog::kWindowName, PXPersonaQsController::kWindowName));
    EXPECT_TRUE(CollabShell::GetController()->IsInSession());
    EXPECT_EQ(CollabShell::GetController()->GetRoomId(), "ROOM-1");
}

TEST_F(Collaboration, TheFirstSharedScriptTakesThePlaceOfTheBlankScriptOfAFreshStartOnlyWhileItIsBlank) {
    // The script as a guest receives it from the host.
    const std::shared_ptr<PWSPDocument> hosts =
        std::dynamic_pointer_cast<PWSPDocument>(DocumentOpening::MakeNewScript());
    ASSERT_NE(hosts, nullptr);
    hosts->GetScriptText()->InsertTextAt("INT. HUT - NIGHT", PWRangeSpec(0));
    const PWFile file(PWFileSpec(folder.Path("shared.pwx")));
    hosts->SaveToFile(file, true);
    const auto receive = [&] {
        const std::unique_ptr<PWDocumentReader> reader = PWDocumentCodec::GetInstance()->Parse(file);
        auto* xml = dynamic_cast<PWXMLDocument*>(reader.get());
        return xml ? CollabShell::OpenReceivedScript(*xml, nullptr) : nullptr;
    };

    ASSERT_EQ(Tabs().count(), 1);
    const std::shared_ptr<PWSPDocument> shared = receive();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Tabs().count(), 1);
    EXPECT_EQ(&Document(), shared.get());
    EXPECT_THAT(TextOf(shared.get()), HasSubstr("INT. HUT - NIGHT"));
    EXPECT_EQ(shared->GetDisplayTitle(), "Untitled");

    // A blank script that the writer has typed in stays beside the shared one.
    Run(CommandId::New);
    Type("Rain.");
    receive();
    EXPECT_EQ(Tabs().count(), 3);
}

TEST_F(Collaboration, TwoWritersShareTypeChatAndLeave) {
    SetServer();
    Load({{"Scene Heading", "INT. HUT - NIGHT"}});
    Host("Ann");
    const int windows = Tabs().count();
    Join("Bea");

    // The shared script opens in a window of its own, with the host's text.
    ASSERT_EQ(Tabs().count(), windows + 1);
    EXPECT_EQ(TextOf(guest->GetSharedDocument()), TextOf(host->GetSharedDocument()));
    EXPECT_EQ(&Document(), guest->GetSharedDocument());

    // What the guest types in its window reaches the host's copy.
    Type("\nRain.");
    // The guest's own copy takes each key when the host's copy comes back.
    ASSERT_TRUE(PumpUntil([&] {
        const std::string hosts = TextOf(host->GetSharedDocument());
        return hosts.find("Rain.") != std::string::npos && TextOf(guest->GetSharedDocument()) == hosts;
    }));

    // A line typed in the guest's Collaboration window reaches the host's under the guest's name.
    auto* typing = WindowOf(*guest).findChild<QLineEdit*>();
    for (QLineEdit* field : WindowOf(*guest).findChildren<QLineEdit*>())
        if (field->accessibleName() == "Message")
            typing = field;
    QTest::keyClicks(typing, "page 3?");
    QTest::keyClick(typing, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return History(*host).contains("page 3?"); }));
    EXPECT_THAT(History(*host).toStdString(), HasSubstr("Bea\npage 3?"));

    // Leaving asks first, and the host hears of it.
    dialogs->answers.push_back(DialogResponse::OK);
    WindowOf(*guest).close();
    EXPECT_FALSE(guest->IsInSession());
    EXPECT_THAT(dialogs->GetMessageTexts(), testing::Contains("Do you want to leave the collaboration session?"));
    ASSERT_TRUE(PumpUntil([&] { return History(*host).contains("Bea has left the session"); }));
    EXPECT_TRUE(host->IsInSession());
}

// A guest who holds control omits a scene from the menu: both copies save it omitted, its words kept in the file on
// each, and the host's Undo brings it back on both.
TEST_F(Collaboration, ASceneAGuestOmitsIsSavedOmittedWithItsWordsOnBothCopies) {
    SetServer();
    Load({{"Scene Heading", "INT. HUT - NIGHT"}, {"Action", "Rain."}, {"Scene Heading", "EXT. FIELD - DAY"}});
    Host("Ann");
    Join("Bea");
    const std::string before = TextOf(host->GetSharedDocument());
    ASSERT_EQ(&Document(), guest->GetSharedDocument());
    // Omitting is for the writer who holds control.
    dialogs->answers.push_back(DialogResponse::Yes);
    guest->GetChatController()->RequestControl();
    ASSERT_TRUE(PumpUntil([&] { return guest->HoldsControlOfShared(); }));
    Document().GetScriptText()->SetSelection(PWRangeSpec(2));
    ASSERT_TRUE(Run(CommandId::OmitScene));
    const auto saved = [](const std::shared_ptr<PWCollabController>& controller) {
        return PWXMLDocumentFactory::GetInstance()->CreateWriterFor(*controller->GetSharedDocument())->Serialize();
    };
    const auto omitted = [&](const std::shared_ptr<PWCollabController>& controller) {
        const std::string xml = saved(controller);
        const auto scene = xml.find("<OmittedScene");
        return scene != std::string::npos && xml.find("Rain.", scene) != std::string::npos;
    };
    ASSERT_TRUE(PumpUntil([&] { return omitted(host) && omitted(guest); }))
        << "the host's: " << omitted(host) << ", the guest's: " << omitted(guest);
    EXPECT_EQ(TextOf(guest->GetSharedDocument()), TextOf(host->GetSharedDocument()));

    host->GetSharedDocument()->Undo();
    EXPECT_TRUE(PumpUntil(
        [&] { return TextOf(host->GetSharedDocument()) == before && TextOf(guest->GetSharedDocument()) == before; }));
}

TEST_F(Collaboration, TheSharedScriptsPageLayoutIsNotOfferedDuringTheSession) {
    const auto offered = [](PWDocument* document) {
        auto* engine = dynamic_cast<PWEngineDocument*>(document);
        const PWCommand command = PWDocumentCommands::GetInstance()->Create(CommandId::PageLayout, *engine);
        return MenuItem::After(CommandId::PageLayout, [&](PWCommandUIObject& ui) { command.Update(ui); }).enabled;
    };
    SetServer();
    Load({{"Scene Heading", "INT. HUT - NIGHT"}});
    EXPECT_TRUE(offered(&Document()));
    Host("Ann");
    EXPECT_FALSE(offered(host->GetSharedDocument()));
}

TEST_F(Collaboration, OnlyTheHostSwitchesChangeTrackingForTheSession) {
    SetServer();
    Load({{"Scene Heading", "INT. HUT - NIGHT"}});
    Host("Ann");
    Join("Bea");
    ASSERT_EQ(&Document(), guest->GetSharedDocument());
    EXPECT_FALSE(Run(CommandId::TrackChanges));
    EXPECT_FALSE(Document().IsTracking());

    PXDocumentTabs::Get().ActivateFrame(*PXDocumentTabs::Get().FindFrame(host->GetSharedDocument()));
    ASSERT_EQ(&Document(), host->GetSharedDocument());
    EXPECT_TRUE(Run(CommandId::TrackChanges));
    EXPECT_TRUE(Document().IsTracking());
}

TEST_F(Collaboration, AGuestsTrackedChangeShowsTheGuestsNameInTheHostsPopover) {
    SetServer();
    Load({{"Scene Heading", "INT. HUT - NIGHT"}});
    Run(CommandId::TrackChanges);
    Host("Ann");
    Join("Bea");
    Type("\nRain.");
    ASSERT_TRUE(PumpUntil([&] { return TextOf(host->GetSharedDocument()).find("Rain.") != std::string::npos; }));

    // In the host's window, the change is the guest's.
    PXDocumentTabs::Get().ActivateFrame(*PXDocumentTabs::Get().FindFrame(host->GetSharedDocument()));
    ASSERT_EQ(&Document(), host->GetSharedDocument());
    Document().GetScriptText()->SetEngineSelection(PWRangeSpec(0));
    ASSERT_TRUE(Run(CommandId::NextChange));
    auto& popover = dynamic_cast<PXTrackChangesPopoverController&>(
        dynamic_cast<PXSPDisplay&>(Editor()).GetTrackChangesPopover());
    ASSERT_TRUE(popover.IsShown());
    const QLabel* name = nullptr;
    for (const QLabel* label : popover.GetPopover()->findChildren<QLabel*>())
        if (label->accessibleName() == "Writer")
            name = label;
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Bea");
    const PWColor beas = host->GetColourForWriterId(guest->GetOwnWriterId());
    ASSERT_NE(beas, PWColor::kUnset);
    EXPECT_EQ(name->palette().color(QPalette::WindowText).hue(), ToQColor(beas).hue());
}

// The host's end of the session reaches a guest who is in a dialog over the shared script, and the guest's Save and
// Close used to close the script under the dialog, whose code then went on with it.
TEST_F(Collaboration, AGuestsScriptClosedAsTheSessionEndsGoesOnlyOnceTheDialogOverItIsDone) {
    SetServer();
    Load({{"Scene Heading", "INT. HUT - NIGHT"}});
    Host("Ann");
    Join("Bea");
    ASSERT_EQ(&Document(), guest->GetSharedDocument());
    const int windows = Tabs().count();
    const std::string copy = folder.Path("copy.pwx");
    savePaths.push_back(copy);

    int windowsUnderTheDialog = 0;
    Run(CommandId::Print, [&](QDialog&) {
        dialogs->answers.push_back(DialogResponse::OK); // Save and Close
        host->EndSession(0, false);
        ASSERT_TRUE(PumpUntil([&] { return PWFileSpec(copy).Exists(); }));
        Idle(50);
        windowsUnderTheDialog = Tabs().count();
    });
    EXPECT_THAT(dialogs->GetMessageTexts(), testing::Contains(HasSubstr("The host has ended this collaboration")));
    EXPECT_EQ(windowsUnderTheDialog, windows);
    EXPECT_TRUE(PumpUntil([&] { return Tabs().count() == windows - 1; }));
}

// Save and Close closed the guest's copy whether or not it was saved: a Save As cancelled, or a save that failed, lost
// the writer's work with it. The copy stays open, as any script with unsaved changes does.
TEST_F(Collaboration, AGuestsCopyWhoseSaveIsCancelledOrFailsStaysOpenWithItsText) {
    struct Case {
        const char* what;
        std::deque<std::string> paths;
        bool fails;
    };
    const std::vector<Case> cases = {{"cancelled", {}, false},
                                     {"failing", {folder.Path("no such folder/copy.pwx")}, true}};
    SetServer();
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.what);
        dialogs->messages.clear();
        Load({{"Scene Heading", "INT. HUT - NIGHT"}});
        Host("Ann");
        Join("Bea");
        PWSPDocument* copy = &Document();
        ASSERT_EQ(copy, guest->GetSharedDocument());
        Type("\nRain.");
        ASSERT_TRUE(PumpUntil([&] { return TextOf(copy).find("Rain.") != std::string::npos; }));
        const std::string text = TextOf(copy);
        const int windows = Tabs().count();

        savePaths = sample.paths;
        dialogs->answers.push_back(DialogResponse::OK); // Save and Close
        host->EndSession(0, false);
        ASSERT_TRUE(PumpUntil([&] { return guest->GetState() == PWCollabController::SessionState::Idle; }));
        ASSERT_TRUE(PumpUntil([&] {
            return testing::Value(dialogs->GetMessageTexts(), testing::Contains(HasSubstr("The host has ended")));
        }));
        Idle(100);

        EXPECT_TRUE(savePaths.empty());
        EXPECT_EQ(Tabs().count(), windows);
        ASSERT_EQ(&Document(), copy);
        EXPECT_EQ(TextOf(&Document()), text);
        EXPECT_TRUE(Document().IsModified());
        EXPECT_EQ(testing::Value(dialogs->GetMessageTexts(), testing::Contains(HasSubstr("could not save"))),
                  sample.fails);
        guest.reset();
    }
}

// A guest without control has the Beat Board in front when the host brings it there. The board, which only shows
// the host's cards, was a disabled window: the keys went nowhere, or to the next control, the status bar's Zoom
// button, while the menus still added beats to it. It keeps the keys and reads the host's cards, takes no edit, and
// View > Page View gives the keys back to the script.
TEST_F(Collaboration, AGuestsBoardThatOnlyShowsTheHostsCardsKeepsTheKeysAndTakesNoEdit) {
    using namespace attributes;
    SetServer();
    Load({{"Scene Heading", "INT. HUT - NIGHT"}});
    const auto boardOf = [](PWDocument* document) {
        return std::dynamic_pointer_cast<PWDisplayBoard>(
            dynamic_cast<PWSPDocument&>(*document).GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    };
    for (const char* title : {"Storm", "Letter"}) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        const auto rect = PWGenericRect<int>::FromSize(100 + 300 * boardOf(&Document())->GetItemCount(), 100, 240, 100);
        boardOf(&Document())->AddListItem(beat, &rect);
        beat->FindValue(kTitle)->Set(title);
    }
    Host("Ann");
    Join("Bea");
    PXDocumentFrame& guests = *Tabs().GetActiveFrame();
    ASSERT_EQ(&Document(), guest->GetSharedDocument());
    ASSERT_EQ(boardOf(&Document())->GetItemCount(), 2);
    ASSERT_TRUE(PumpUntil([&] { return !boardOf(&Document())->IsEnabled(); })) << "the host holds control";
    // The writer goes from the Collaboration windows to the script's.
    for (const auto& controller : {host, guest})
        WindowOf(*controller).hide();
    QWidget& window = *Editor().window();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));

    const auto panelOf = [](PXDocumentFrame& frame) { return frame.GetSplitView()->GetActivePane()->GetPanelType(); };
    Tabs().ActivateFrame(*Tabs().FindFrame(host->GetSharedDocument()));
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    Tabs().ActivateFrame(guests);
    ASSERT_TRUE(PumpUntil([&] { return panelOf(guests) == PanelType::BeatBoard; }));
    auto* shown = dynamic_cast<PXBeatBoardView*>(&guests.GetActiveView());
    ASSERT_TRUE(shown);
    PXBoardView& board = shown->GetBoardView();
    const auto focusName = [] {
        const QWidget* focused = QApplication::focusWidget();
        return focused ? focused->accessibleName().toStdString() : std::string("nothing");
    };
    EXPECT_EQ(QApplication::focusWidget(), &board) << "the keys went to " << focusName();

    QTest::keyClick(&board, Qt::Key_Tab);
    QAccessibleInterface* cards = QAccessible::queryAccessibleInterface(&board);
    ASSERT_TRUE(cards);
    QStringList read;
    for (int index = 0; index < cards->childCount(); ++index)
        if (cards->child(index)->state().focused)
            read << cards->child(index)->text(QAccessible::Name);
    EXPECT_EQ(read, QStringList{"Storm"});

    EXPECT_FALSE(Run(CommandId::NewBeat));
    QTest::keyClick(&board, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&board, Qt::Key_Delete);
    Idle(50);
    EXPECT_EQ(boardOf(guest->GetSharedDocument())->GetItemCount(), 2);
    EXPECT_EQ(boardOf(host->GetSharedDocument())->GetItemCount(), 2);

    // Find and Replace reach the board from outside it. Replace All left the guest's beats unlike the host's; Find
    // reads the beat it finds, as the keys do, and chooses it for nobody.
    const auto titlesOf = [&](PWDocument* document) {
        std::multiset<std::string> titles;
        const auto shown = boardOf(document);
        for (const PWDisplayBoard::ItemKey& key : shown->GetItemOrder())
            if (const auto beat = shown->GetListItem(key.listItemId))
                titles.insert(beat->FindValue(kTitle)->Get());
        return titles;
    };
    PWBeatBoardFindReplace find;
    EXPECT_EQ(find.ReplaceAll({.text = "Storm"}, "Gale"), 0);
    find.Reset();
    ASSERT_TRUE(find.FindNext({.text = "Letter"}, WalkDirection::Forward, true));
    EXPECT_FALSE(find.Replace({.text = "Letter"}, "Note"));
    Idle(50);
    const std::multiset<std::string> titles{"Letter", "Storm"};
    EXPECT_EQ(titlesOf(guest->GetSharedDocument()), titles);
    EXPECT_EQ(titlesOf(host->GetSharedDocument()), titles);
    EXPECT_TRUE(boardOf(guest->GetSharedDocument())->GetSelectedItems().empty());
    const auto chosen = boardOf(guest->GetSharedDocument())->GetListItem(board.GetReadCard());
    EXPECT_EQ(chosen ? chosen->FindValue(kTitle)->Get() : std::string("no card"), "Letter");

    ASSERT_TRUE(Run(CommandId::PageView));
    ASSERT_TRUE(PumpUntil([&] { return panelOf(guests) == PanelType::Script; }));
    EXPECT_EQ(QApplication::focusWidget(), &Editor()) << "the keys went to " << focusName();
}

/// Both writers' Beat Boards and Story Maps, and what each writer holds.
class SharedBoards : public Collaboration {
protected:
    void SetUp() override {
        Collaboration::SetUp();
        SetServer();
        Load({{"Scene Heading", "INT. HUT - NIGHT"}, {"Action", "Rain."}});
        // A script that the test makes has not been opened, and so tells its boards that it has.
        Document().GetScript()->Post(notifications::kDocumentHasFinishedOpening);
        Idle();
        Host("Ann");
        Join("Bea");
        ASSERT_TRUE(PumpUntil([&] { return !Board(guest).IsEnabled(); })) << "the host holds control";
    }

    /// A third writer, whose delegate lives as long as it does.
    struct LateWriter {
        std::shared_ptr<PWCollabController> controller = std::make_shared<PWCollabController>();
        std::unique_ptr<PWCollabControllerDelegate> delegate;
    };
    /// Cy asks to come in, and the host lets them in.
    void JoinLate(LateWriter& late) {
        late.delegate = std::make_unique<PWPenwickCollabDelegate>(late.controller, CollabShell::OpenReceivedScript);
        late.controller->SetDelegate(late.delegate);
        dialogs->answers.push_back(DialogResponse::OK);
        ASSERT_TRUE(late.controller->PrepareJoin("ROOM-1", "Cy"));
        late.controller->StartSession({});
        network.ClientOf(*late.controller).Report(pw::io_service::PWPubSubStatus::Joined);
    }

    static PWScript& ScriptOf(const std::shared_ptr<PWCollabController>& controller) {
        return *dynamic_cast<PWSPDocument&>(*controller->GetSharedDocument()).GetScript();
    }
    static PWBeatDisplayBoard& Board(const std::shared_ptr<PWCollabController>& controller) {
        return dynamic_cast<PWBeatDisplayBoard&>(
            *ScriptOf(controller).GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    }
    static PWDisplayBoard& Map(const std::shared_ptr<PWCollabController>& controller) {
        return dynamic_cast<PWDisplayBoard&>(*ScriptOf(controller).GetDisplayBoardAt(PWScript::BoardSlot::StoryMap, 0));
    }
    static PWDisplayBoardCollabCmdDelegate& BoardDelegate(const std::shared_ptr<PWCollabController>& controller) {
        return dynamic_cast<PWPenwickCollabDelegate&>(*controller->GetDelegate()).GetBoardDelegate();
    }

    /// What a writer sees of a beat on the Beat Board: its title, colour and place; empty when it has none.
    static std::string Seen(const std::shared_ptr<PWCollabController>& controller, const PWUUID& id) {
        PWBeatDisplayBoard& board = Board(controller);
        const auto beat = board.GetListItem(id);
        const auto item = board.GetItem(id);
        if (!beat || !item)
            return {};
        const PWColor color = beat->FindValue(attributes::kColor)->Get();
        const PWGenericRect<int> bounds = item->GetBounds();
        return beat->FindValue(attributes::kTitle)->Get() + " " + std::to_string(color.GetRed()) + " at " +
               std::to_string(bounds.x) + "," + std::to_string(bounds.y);
    }

    /// Titles a beat as the card's title field does once the writer leaves it.
    static void Retitle(PWDisplayBoard& board, const PWUUID& id, const std::string& title) {
        const std::string key(attributes::kTitle.GetName());
        PWBoardToken<const PWUUID&, const std::string&, const std::string&> token(
            board, board_tokens::kSetListItemString, id, key, title);
        if (token.IsAccepted())
            board.GetListItem(id)->FindValue(attributes::kTitle)->Set(title);
    }

    /// The boards as the writer's copy saves them.
    static std::string SavedBoards(const std::shared_ptr<PWCollabController>& controller) {
        const std::string saved =
            PWXMLDocumentFactory::GetInstance()->CreateWriterFor(*controller->GetSharedDocument())->Serialize();
        const auto start = saved.find("<ListItems");
        const auto end = saved.rfind("</DisplayBoards>");
        return start == std::string::npos || end == std::string::npos ? saved : saved.substr(start, end - start);
    }

    /// Passes control from the host to the guest, who asks for it.
    void PassControlToGuest() {
        dialogs->answers.push_back(DialogResponse::Yes);
        guest->GetChatController()->RequestControl();
        ASSERT_TRUE(PumpUntil([&] { return Board(guest).IsEnabled() && !Board(host).IsEnabled(); }));
    }

    /// The host makes a beat and chooses it, and the guest sees the host hold it.
    void HostHoldsNewBeat(PWUUID& id) {
        PWBeatDisplayBoard& hosts = Board(host);
        id = hosts.CreateListItem({100, 100}, kItemTypeBeat);
        ASSERT_TRUE(PumpUntil([&] { return Board(guest).ContainsItem(id); }));
        hosts.DeselectAll();
        hosts.SelectItem(id);
        ASSERT_TRUE(PumpUntil([&] { return BoardDelegate(guest).GetHolder(id) == host->GetSessionId(); }));
    }
};

// A beat made, retitled, moved, coloured, connected and deleted on one writer's Beat Board is the same on the other's
// Beat Board and Story Map, whoever holds control. The Story Map shows the beats of the Beat Board.
TEST_F(SharedBoards, EveryStepOnOneWritersBeatBoardReachesTheOthersBoards) {
    for (const bool guestHasControl : {false, true}) {
        SCOPED_TRACE(guestHasControl ? "the guest edits" : "the host edits");
        if (guestHasControl) {
            ASSERT_NO_FATAL_FAILURE(PassControlToGuest());
        }
        const auto& editor = guestHasControl ? guest : host;
        const auto& other = guestHasControl ? host : guest;
        PWBeatDisplayBoard& board = Board(editor);

        for (const auto& controller : {host, guest})
            controller->GetSharedDocument()->SetModified(false);
        const PWUUID first = board.CreateListItem({100, 100}, kItemTypeBeat);
        const PWUUID second = board.CreateListItem({500, 100}, kItemTypeBeat);
        ASSERT_FALSE(first.IsNil());
        ASSERT_TRUE(PumpUntil([&] { return Board(other).ContainsItem(first) && Board(other).ContainsItem(second); }));
        // Both copies have changed, and ask to be saved.
        EXPECT_TRUE(editor->GetSharedDocument()->HasUnsavedChanges());
        EXPECT_TRUE(other->GetSharedDocument()->HasUnsavedChanges());
        Retitle(board, first, "Storm");
        board.MoveItemRects(std::list{first}, 40, 60, 0, 0);
        board.SetListItemColor(first, PWColor(60000, 0, 0), 1);
        ASSERT_TRUE(PumpUntil([&] { return Seen(other, first) == Seen(editor, first); }))
            << Seen(other, first) << " against " << Seen(editor, first);
        EXPECT_THAT(Seen(other, first), testing::StartsWith("Storm 60000"));
        // A card resized by its corner reaches the other with the size that it was let go at. A view finds the
        // card under the pointer.
        struct View : PWDisplayBoardDelegate {
            std::optional<PWGenericRect<int>> GetVisibleRect(PWDisplayBoard& /*board*/) override {
                return PWGenericRect<int>::FromSize(0, 0, 4000, 4000);
            }
        };
        const auto view = std::make_shared<View>();
        board.AddDelegate(view);
        board.DeselectAll();
        board.SelectItem(first);
        ASSERT_TRUE(PumpUntil([&] { return board.GetSelectedItems(true) == std::deque<PWUUID>{first}; }));
        const PWGenericRect<int> before = *board.GetItemBounds(first);
        const PWGenericPoint<int> corner(before.GetRight() - 1, before.GetBottom() - 1);
        const auto press = [](PWGenericPoint<int> at) { return PWMouseEvent(false, false, false, 0, 1, at); };
        const PWGenericRect<int> visible = *view->GetVisibleRect(board);
        board.SetResizeEdges(resize_edges::kRight | resize_edges::kBottom);
        board.OnMouseDown(press(corner));
        board.DragTo({corner.x + 1, corner.y + 1}, visible);
        ASSERT_EQ(board.GetMouseMode(), BoardMouseMode::Resize);
        board.DragTo({corner.x + 40, corner.y + 20}, visible);
        board.DragTo({corner.x + 80, corner.y + 40}, visible);
        board.OnMouseUp(press({corner.x + 80, corner.y + 40}));
        board.SetResizeEdges(0);
        const PWGenericRect<int> resized = *board.GetItemBounds(first);
        ASSERT_NE(resized, before);
        EXPECT_TRUE(PumpUntil([&] { return Board(other).GetItemBounds(first) == resized; }))
            << "the other has it at " << Board(other).GetItemBounds(first).value_or(PWGenericRect<int>()).width;
        // Placed on the Story Map's timeline, the beat shows there on both.
        EXPECT_GE(ScriptOf(editor).SetListItemPageGoal(first, 8.0), 0.0);
        EXPECT_TRUE(Map(editor).ContainsItem(first));
        EXPECT_TRUE(PumpUntil([&] { return Map(other).ContainsItem(first); })) << "the other's Story Map";

        const auto link = board.ConnectItems(first, second);
        ASSERT_TRUE(link && link->GetListItem());
        const PWUUID linkId = link->GetListItem()->GetUUID();
        EXPECT_TRUE(PumpUntil([&] { return Board(other).ContainsItem(linkId); })) << "the connector";

        board.RemoveItem(second);
        EXPECT_TRUE(PumpUntil([&] { return !Board(other).ContainsItem(second) && !Map(other).ContainsItem(second); }));
        EXPECT_EQ(Board(other).GetItemIdList().size(), board.GetItemIdList().size());
    }
    // Saved, the two copies hold the same boards.
    Board(guest).DeselectAll();
    Idle(20);
    EXPECT_EQ(SavedBoards(host), SavedBoards(guest));
    EXPECT_THAT(SavedBoards(host), HasSubstr("Storm"));
}

// A writer who joins late gets the boards as they stand and knows which cards the others hold.
TEST_F(SharedBoards, AWriterWhoJoinsLateGetsTheBoardsAndTheHeldCards) {
    PWBeatDisplayBoard& hosts = Board(host);
    const PWUUID first = hosts.CreateListItem({100, 100}, kItemTypeBeat);
    const PWUUID second = hosts.CreateListItem({500, 100}, kItemTypeBeat);
    Retitle(hosts, second, "Letter");
    hosts.DeselectAll();
    hosts.SelectItem(first);
    ASSERT_TRUE(PumpUntil([&] { return BoardDelegate(guest).GetHolder(first) == host->GetSessionId(); }));

    LateWriter cy;
    ASSERT_NO_FATAL_FAILURE(JoinLate(cy));
    const std::shared_ptr<PWCollabController>& late = cy.controller;
    ASSERT_TRUE(PumpUntil([&] { return late->IsDocumentReceived() && late->GetSharedDocument() != nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return BoardDelegate(late).GetHolder(first) == host->GetSessionId(); }));
    EXPECT_EQ(BoardDelegate(late).GetHolder(second), 0U);
    EXPECT_EQ(Seen(late, second), Seen(host, second));
    EXPECT_THAT(Seen(late, second), testing::StartsWith("Letter"));
    EXPECT_FALSE(Board(late).GetItem(first)->IsSelectable());
    EXPECT_TRUE(Board(late).GetItem(second)->IsSelectable());
    // From now on the late writer's copy hears the boards' steps too.
    hosts.MoveItemRects(std::list{second}, 0, 40, 0, 0);
    EXPECT_TRUE(PumpUntil(
        [&] { return Seen(late, second) == Seen(host, second) && Seen(guest, second) == Seen(host, second); }));
    // A guest's step reaches the other guest through the host.
    ASSERT_NO_FATAL_FAILURE(PassControlToGuest());
    Board(guest).MoveItemRects(std::list{second}, 40, 0, 0, 0);
    EXPECT_TRUE(PumpUntil(
        [&] { return Seen(late, second) == Seen(guest, second) && Seen(host, second) == Seen(guest, second); }));
    late->EndSession(0, true);
}

// The card that one writer chooses is held: the other sees it in the holder's colour and cannot choose it, until it
// is let go. Undo takes back the board's last step on both copies, whoever made it.
TEST_F(SharedBoards, AChosenCardIsHeldAndUndoTakesBackTheLastStep) {
    PWBeatDisplayBoard& hosts = Board(host);
    PWUUID id;
    ASSERT_NO_FATAL_FAILURE(HostHoldsNewBeat(id));
    const auto card = Board(guest).GetItem(id);
    EXPECT_FALSE(card->IsSelectable());
    EXPECT_EQ(card->GetFrameColor(), PWColorUtils::MultiplyColors(host->GetOwnColour(), PWColor(49344, 49344, 49344)));
    ASSERT_NO_FATAL_FAILURE(PassControlToGuest());
    Board(guest).SelectItem(id);
    Idle(50);
    EXPECT_TRUE(Board(guest).GetSelectedItems(true).empty()) << "the host holds it";

    hosts.DeselectItem(id);
    ASSERT_TRUE(PumpUntil([&] { return BoardDelegate(guest).GetHolder(id) == 0; }));
    Board(guest).SelectItem(id);
    ASSERT_TRUE(PumpUntil([&] { return BoardDelegate(host).GetHolder(id) == guest->GetSessionId(); }))
        << "the host granted the guest's choice";
    // The guest's own board selects it once the host's relay of the request comes back.
    EXPECT_TRUE(PumpUntil([&] { return Board(guest).GetSelectedItems(true).size() == 1; }));
    EXPECT_FALSE(hosts.GetItem(id)->IsSelectable());

    // The guest moves the card; the host's undo takes the move back on both copies.
    const PWGenericRect<int> before = hosts.GetItem(id)->GetBounds();
    Board(guest).MoveItemRects(std::list{id}, 80, 0, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return hosts.GetItem(id)->GetBounds().x == before.x + 80; }));
    ASSERT_NE(ScriptOf(host).GetUndoMgr(), nullptr);
    ScriptOf(host).GetUndoMgr()->Undo();
    EXPECT_TRUE(PumpUntil([&] { return Board(guest).GetItem(id)->GetBounds() == before; }));
    EXPECT_EQ(hosts.GetItem(id)->GetBounds(), before);

    // The guest deletes the card; the host's undo puts it back on both copies, where it was.
    Board(guest).RemoveItem(id);
    ASSERT_TRUE(PumpUntil([&] { return !hosts.ContainsItem(id); }));
    ScriptOf(host).GetUndoMgr()->Undo();
    ASSERT_TRUE(PumpUntil([&] { return hosts.ContainsItem(id); })) << "the host's copy";
    ASSERT_TRUE(PumpUntil([&] { return Board(guest).ContainsItem(id); })) << "the guest's copy";
    EXPECT_EQ(Board(guest).GetItem(id)->GetBounds(), hosts.GetItem(id)->GetBounds());
}

// A click on a card that another writer holds, on a board of a writer without control, leaves it with its holder.
TEST_F(SharedBoards, AClickOnAHeldCardLeavesItWithItsHolder) {
    PWBeatDisplayBoard& hosts = Board(host);
    PWUUID id;
    ASSERT_NO_FATAL_FAILURE(HostHoldsNewBeat(id));
    const PWGenericRect<int> bounds = Board(guest).GetItem(id)->GetBounds();
    const PWGenericPoint<int> middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    Board(guest).OnMouseDown(PWMouseEvent(false, false, false, 0, 1, middle));
    Board(guest).OnMouseUp(PWMouseEvent(false, false, false, 0, 1, middle));
    Idle(50);
    EXPECT_EQ(BoardDelegate(guest).GetHolder(id), host->GetSessionId());
    EXPECT_TRUE(Board(guest).GetSelectedItems(true).empty());
    EXPECT_EQ(hosts.GetSelectedItems(true).size(), 1U);
}

// The host passes on what a writer chose before leaving, and that may reach another writer after the leaving itself:
// it holds nothing for a writer who is gone, and the card stays free for everybody who is still there.
TEST_F(SharedBoards, ACardChosenByAWriterWhoHasLeftStaysFreeForTheOthers) {
    PWBeatDisplayBoard& hosts = Board(host);
    const PWUUID id = hosts.CreateListItem({100, 100}, kItemTypeBeat);
    hosts.DeselectAll();
    LateWriter cy;
    ASSERT_NO_FATAL_FAILURE(JoinLate(cy));
    const std::shared_ptr<PWCollabController>& late = cy.controller;
    ASSERT_TRUE(PumpUntil([&] { return late->IsDocumentReceived() && Board(late).ContainsItem(id); }));

    const std::uint64_t beas = guest->GetSessionId();
    guest->EndSession(0, false);
    ASSERT_TRUE(PumpUntil([&] { return !late->GetUsers().contains(beas); }));
    // The host's copy of Bea's choice, as it went out before her leaving reached the host.
    collab::PayloadWriter payload;
    payload << static_cast<std::int32_t>(INT_MAX) << std::int32_t{0} << beas << std::uint64_t{0};
    payload.GetStream().WriteWithLength(
        [&] { payload.GetStream() << std::string(board_tokens::kSelectItem) << hosts.GetListID() << id; });
    PWCollabPacket choice(collab::messages::kCommand, payload.GetBytes(), PWCollabDestination::Recipients);
    choice.SetRecipients({late->GetSessionId()});
    network.Publish(host->GetSessionId(), choice);
    Idle(50);
    EXPECT_EQ(BoardDelegate(late).GetHolder(id), 0U);
    EXPECT_TRUE(Board(late).GetItem(id)->IsSelectable());
    late->EndSession(0, true);
}

// Replace All in a shared script passes a block of dual dialogue by: opening it for one writer would open it under
// the others' carets. The block stays closed, and both copies end with one text.
TEST_F(Collaboration, ReplaceAllInASharedScriptLeavesDualDialogueClosed) {
    SetServer();
    Load({{"Scene Heading", "INT. CAT FLAP - DAY"},
          {"Action", "The cat sits."},
          {"Character", "ANN"},
          {"Dialogue", "Out, cat!"},
          {"Character", "CAT"},
          {"Dialogue", "One cat, one vote."}});
    PWSPText& text = *Document().GetScriptText();
    const int cue = static_cast<int>(text.GetWideText(PWRangeSpec(0, text.GetTextLength())).find(u"ANN"));
    ASSERT_GE(text.InsertDualDialogue(PWRangeSpec(cue), true), 0);
    text.EndEditDualDialogue(true);
    Host("Ann");
    Join("Bea");
    Tabs().ActivateFrame(*Tabs().FindFrame(host->GetSharedDocument()));
    ASSERT_EQ(&Document(), host->GetSharedDocument());
    ASSERT_TRUE(Run(CommandId::Find));
    QDialog& dialog = PXFindGotoDialog::Get();
    const auto control = [&]<typename Control>(const Control*, const QString& name) -> Control& {
        for (Control* each : dialog.findChildren<Control*>())
            if (each->isVisibleTo(&dialog) &&
                (each->accessibleName() == name || each->property("text").toString().remove('&') == name))
                return *each;
        throw std::runtime_error("nothing shows as " + name.toStdString());
    };
    control(static_cast<QComboBox*>(nullptr), "Find what").setEditText("cat");
    control(static_cast<QComboBox*>(nullptr), "Replace with").setEditText("dog");
    control(static_cast<QAbstractButton*>(nullptr), "Replace All").click();
    dialog.hide();
    ASSERT_TRUE(PumpUntil([&] { return TextOf(guest->GetSharedDocument()) == TextOf(host->GetSharedDocument()); }));
    const std::string shared = TextOf(host->GetSharedDocument());
    EXPECT_THAT(shared, HasSubstr("The dog sits."));
    const std::string columns = ColumnsOf(host->GetSharedDocument());
    EXPECT_THAT(columns, HasSubstr("Out, cat!"));
    EXPECT_EQ(ColumnsOf(guest->GetSharedDocument()), columns);
    for (const auto& controller : {host, guest}) {
        const auto& copy = dynamic_cast<PWSPDocument&>(*controller->GetSharedDocument());
        EXPECT_FALSE(copy.GetScriptText()->GetDualDialogueEditState().IsOpen());
    }
    EXPECT_EQ(TextOf(guest->GetSharedDocument()), shared);
}

// Every copy of a shared script is unmarked while the session lasts, and is checked again once it has ended.
TEST_F(Collaboration, ASharedScriptHasNoSpellingMarksUntilItsSessionEnds) {
    SetServer();
    PWAppPrefs::GetAppPrefs().SetAutocorrect(false);
    Load({{"Scene Heading", "INT. HUT - NIGHT"}, {"Action", "They recieve it."}});
    PWSPText& hosts = *Document().GetScriptText();
    // The checker works in idle time, a step every half second: wait for what it is to find.
    PumpUntil([&] { return !MarkedWords(hosts).empty(); });
    ASSERT_EQ(MarkedWords(hosts), std::vector<std::string>{"recieve"});
    Host("Ann");
    EXPECT_TRUE(MarkedWords(hosts).empty());
    Join("Bea");
    PWSPText& guests = *Document().GetScriptText();
    ASSERT_NE(&guests, &hosts);
    Press(QKeySequence(Qt::ControlModifier | Qt::Key_End));
    Type("\nNobdy came.");
    ASSERT_TRUE(PumpUntil([&] {
        return TextOf(host->GetSharedDocument()).find("came.") != std::string::npos &&
               TextOf(guest->GetSharedDocument()) == TextOf(host->GetSharedDocument());
    }));
    Idle(1000);
    EXPECT_TRUE(MarkedWords(hosts).empty());
    EXPECT_TRUE(MarkedWords(guests).empty());

    // The guest leaves, and its copy, in front, is checked again; the host's stays shared and unmarked.
    const std::vector<std::string> faults = {"recieve", "Nobdy"};
    dialogs->answers.push_back(DialogResponse::OK);
    WindowOf(*guest).close();
    PumpUntil([&] { return MarkedWords(guests) == faults; });
    EXPECT_EQ(MarkedWords(guests), faults);
    EXPECT_TRUE(MarkedWords(hosts).empty());

    PXDocumentFrame& hostsWindow = *Tabs().FindFrame(host->GetSharedDocument());
    host->EndSession(0, true);
    Tabs().ActivateFrame(hostsWindow);
    PumpUntil([&] { return MarkedWords(hosts) == faults; });
    EXPECT_EQ(MarkedWords(hosts), faults);
}

/// A script longer than a window, with its caret where the host left it.
class ALongScriptShared : public Collaboration {
protected:
    static constexpr int kScenes = 40;

    void ShareWithCaretInScene(int scene) {
        SetServer();
        Paragraphs paragraphs;
        for (int number = 0; number < kScenes; ++number) {
            paragraphs.push_back({"Scene Heading", "INT. HUT " + std::to_string(number) + " - NIGHT"});
            paragraphs.push_back({"Action", "Rain drums on the roof."});
        }
        Load(paragraphs);
        PWSPText& text = *Document().GetScriptText();
        const int caret = text.GetParagraphRangeByNumber(2 * scene).start;
        text.SetSelection(PWRangeSpec(caret, caret));
        Host("Ann");
        Join("Bea");
        Idle(50);
    }

    [[nodiscard]] PXTextWindow& GuestWindow() { return dynamic_cast<PXTextWindow&>(Editor()); }
};

TEST_F(ALongScriptShared, OpensForTheGuestAtItsTopWhenTheHostsCaretIsThere) {
    ShareWithCaretInScene(0);
    ASSERT_EQ(&Document(), guest->GetSharedDocument());
    EXPECT_EQ(Document().GetScriptText()->GetSelectionOffsets().start, 0);
    // The first page from its top edge, its first line and the caret on it in view.
    EXPECT_EQ(GuestWindow().GetScrollPosition(), PWPoint());
    EXPECT_TRUE(GuestWindow().IsCaretVisible());
}

TEST_F(ALongScriptShared, OpensForTheGuestWhereTheHostsCaretIs) {
    ShareWithCaretInScene(kScenes - 1);
    ASSERT_EQ(&Document(), guest->GetSharedDocument());
    EXPECT_GT(GuestWindow().GetScrollPosition().y, 0);
    EXPECT_TRUE(GuestWindow().IsCaretVisible());
}

} // namespace
