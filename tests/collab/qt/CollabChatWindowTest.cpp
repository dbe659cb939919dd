#include "collab/PWCollabChatController.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPacket.h"
#include "collab/PWPubSubStatus.h"
#include "collab/qt/PXCollabChatDialog.h"
#include "core/color/PWColorUtils.h"
#include "platform/qt/PXConversions.h"
#include "tables/keys/CollabStrings.h"
#include "tests/collab/support/CollabFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <gmock/gmock.h>

#include <algorithm>

namespace {

namespace msg = collab::messages;
using testing::HasSubstr;

class CollabChatWindowTest : public CollabTest {
protected:
    CollabChatWindowTest() {
        factory.makeDialog = [](std::weak_ptr<PWCollabChatController> chat) {
            return std::make_unique<PXCollabChatDialog>(std::move(chat), nullptr);
        };
        PXCollabChatDialog::SetChimePlayer([this] { ++chimes; });
    }
    ~CollabChatWindowTest() override { PXCollabChatDialog::SetChimePlayer({}); }

    /// Ann shares a script and Bob joins it.
    void StartAnnAndBob() {
        host = MakeWriter("Ann");
        guest = MakeWriter("Bob");
        Host(host);
        Join(guest);
    }
    static PXCollabChatDialog& WindowOf(const Writer& writer) {
        return *static_cast<PXCollabChatDialog*>(writer.controller->GetChatController()->GetDialog());
    }
    template <typename Control>
    static Control* Find(const PXCollabChatDialog& window, const QString& name) {
        for (Control* control : window.findChildren<Control*>())
            if (control->accessibleName() == name || control->text() == name)
                return control;
        return nullptr;
    }
    static QString History(const PXCollabChatDialog& window) { return window.findChild<QTextEdit*>()->toPlainText(); }

    int chimes = 0;
    Writer host, guest;
};

TEST_F(CollabChatWindowTest, TypedLinesReachEveryWindowUnderTheSendersName) {
    StartAnnAndBob();
    PXCollabChatDialog& hostWindow = WindowOf(host);
    PXCollabChatDialog& guestWindow = WindowOf(guest);
    EXPECT_TRUE(guestWindow.isVisible());
    EXPECT_EQ(guestWindow.GetSharedScriptText(), "Shared Script: Last Post");
    EXPECT_THAT(History(guestWindow).toStdString(), HasSubstr("You have joined Session ID: room-1"));

    QLineEdit* typing = Find<QLineEdit>(guestWindow, "Message");
    ASSERT_NE(typing, nullptr);
    QTest::keyClick(typing, Qt::Key_Return); // an empty field sends nothing
    QTest::keyClicks(typing, "  see page 3");
    QTest::keyClick(typing, Qt::Key_Return);
    EXPECT_TRUE(typing->text().isEmpty());
    ASSERT_TRUE(PumpUntil(
        [&] { return History(hostWindow).contains("see page 3") && History(guestWindow).contains("see page 3"); }));
    Settle();
    EXPECT_THAT(History(hostWindow).toStdString(), HasSubstr("Bob\n  see page 3"));
    EXPECT_EQ(chimes, 2); // the line came back to its sender too

    Find<QCheckBox>(hostWindow, "Chime")->setChecked(false);
    guest.controller->GetChatController()->SendChat("quiet");
    ASSERT_TRUE(
        PumpUntil([&] { return History(hostWindow).contains("quiet") && History(guestWindow).contains("quiet"); }));
    Settle();
    EXPECT_EQ(chimes, 3);
}

// A message of one long word, a link say, is laid out in short runs that every line can break, yet is copied from the
// history as it came; and the typing field takes no more than a message may hold.
TEST_F(CollabChatWindowTest, ALongWordIsShownInBreakableRunsAndCopiedWhole) {
    StartAnnAndBob();
    PXCollabChatDialog& hostWindow = WindowOf(host);
    const std::string word = "https://example.invalid/" + std::string(3000, 'a');
    guest.controller->GetChatController()->SendChat(word);
    ASSERT_TRUE(PumpUntil([&] { return History(hostWindow).contains("example.invalid"); }));
    Settle();

    auto* history = hostWindow.findChild<QTextEdit*>();
    int longestRun = 0, run = 0;
    for (const QChar character : history->toPlainText()) {
        run = character.isSpace() || character == QChar(0x200B) ? 0 : run + 1;
        longestRun = std::max(longestRun, run);
    }
    EXPECT_LE(longestRun, 64);
    history->selectAll();
    history->copy();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QString::fromStdString(word)));

    const QLineEdit* typing = Find<QLineEdit>(WindowOf(guest), "Message");
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->maxLength(), collab::kMaxTypedChatCharacters);
}

// A peer's control characters show as nothing, and its marks of direction turn nothing around them: a Hebrew message
// orders only itself, and copies as it came.
TEST_F(CollabChatWindowTest, APeersControlCharactersAndDirectionsStayInsideItsOwnText) {
    StartAnnAndBob();
    PXCollabChatDialog& hostWindow = WindowOf(host);
    collab::PayloadWriter payload;
    payload << std::string("Bob") << std::string("a\x01" "b\x1b[1mc\x7f\u2069\u202E" "d");
    PWCollabPacket chat(msg::kChat, payload.GetBytes(), PWCollabDestination::Everyone);
    chat.SetSender(guest.controller->GetSessionId());
    host.controller->OnPacketReceived(chat);
    guest.controller->GetChatController()->SendChat("\u05E9\u05DC\u05D5\u05DD 3");
    ASSERT_TRUE(PumpUntil([&] { return History(hostWindow).contains(QString::fromUtf8("\u05DD")); }));
    Settle();
    const QString shown = History(hostWindow);
    EXPECT_TRUE(shown.contains("Bob\nab[1mcd")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("\u2068\u05E9\u05DC\u05D5\u05DD 3\u2069"))) << shown.toStdString();

    auto* history = hostWindow.findChild<QTextEdit*>();
    history->selectAll();
    history->copy();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QString::fromUtf8("\n\u05E9\u05DC\u05D5\u05DD 3")));
}

TEST_F(CollabChatWindowTest, AScreenReaderMeetsAWindowThatReadsTheScriptAndTheWriterByName) {
    StartAnnAndBob();
    PXCollabChatDialog& window = WindowOf(host);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Window);
    EXPECT_EQ(reader->text(QAccessible::Name), "Collaboration");
    // What the labels show is what is read.
    QStringList names;
    for (QLabel* label : window.findChildren<QLabel*>())
        names << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    EXPECT_TRUE(names.contains("Shared Script: Last Post")) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains("Ann")) << names.join(", ").toStdString();
}

TEST_F(CollabChatWindowTest, TabGoesDownTheLeftColumnAndThenToTheChat) {
    StartAnnAndBob();
    PXCollabChatDialog& window = WindowOf(host);
    QWidget* first = Find<QLineEdit>(window, "Session ID");
    ASSERT_NE(first, nullptr);
    // The controls that Tab stops at, in the order of the window's focus chain.
    QStringList order;
    for (QWidget* next = first; next; next = next->nextInFocusChain()) {
        if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus))
            order << QAccessible::queryAccessibleInterface(next)->text(QAccessible::Name);
        if (next->nextInFocusChain() == first)
            break;
    }
    EXPECT_EQ(order.join(" > ").toStdString(), "Session ID > Writers > End > Refresh > Chime > Chat > Message");
}

TEST_F(CollabChatWindowTest, TheChatReadsAsAReadOnlyTextAndTheColourBarAsAPictureOfItsWriter) {
    StartAnnAndBob();
    PXCollabChatDialog& window = WindowOf(host);
    QAccessibleInterface* chat = QAccessible::queryAccessibleInterface(window.findChild<QTextEdit*>());
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->role(), QAccessible::EditableText);
    EXPECT_TRUE(chat->state().readOnly);
    EXPECT_EQ(chat->text(QAccessible::Name), "Chat");
    ASSERT_NE(chat->textInterface(), nullptr);
    EXPECT_TRUE(chat->textInterface()->text(0, chat->textInterface()->characterCount()).contains("joined"));

    QStringList pictures;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
        EXPECT_FALSE(read->text(QAccessible::Name).isEmpty()) << "every label is named";
        if (read->role() == QAccessible::Graphic)
            pictures << read->text(QAccessible::Name);
    }
    EXPECT_EQ(pictures, QStringList{"Ann's colour"});
}

TEST_F(CollabChatWindowTest, TheSessionIdCopiedFromTheWindowIsTheIdAlone) {
    StartAnnAndBob();
    PXCollabChatDialog& window = WindowOf(guest);
    QLineEdit* field = Find<QLineEdit>(window, "Session ID");
    ASSERT_NE(field, nullptr);
    // The window still reads "Session ID: " before the ID, from the field's label.
    const auto labels = window.findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(
        labels, [&](const QLabel* label) { return label->buddy() == field && label->text() == "Session ID: "; }));
    EXPECT_GT(field->minimumWidth(), field->fontMetrics().horizontalAdvance("room-1")) << "the whole ID shows";
    QApplication::clipboard()->clear();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "room-1");
}

TEST_F(CollabChatWindowTest, ListsTheOtherWritersByNameAndShowsTheOwnName) {
    host = MakeWriter("Ann");
    Writer first = MakeWriter("carol");
    Writer second = MakeWriter("bob");
    Host(host);
    Join(first);
    Join(second);
    Settle();
    const PXCollabChatDialog& window = WindowOf(host);
    const QAbstractItemModel* writers = window.findChild<QListView*>()->model();
    ASSERT_EQ(writers->rowCount(), 2);
    EXPECT_EQ(writers->index(0, 0).data().toString(), "bob");
    EXPECT_EQ(writers->index(1, 0).data().toString(), "carol");
    EXPECT_NE(Find<QLabel>(window, "Ann"), nullptr);
    // The writer holding control refreshes; the others do not see the button.
    EXPECT_TRUE(Find<QPushButton>(window, "Refresh")->isVisibleTo(&window));
    EXPECT_FALSE(Find<QPushButton>(WindowOf(first), "Edit")->isVisibleTo(&WindowOf(first)));
}

// What another writer names shows as it was written: a title, or a name given by the host, that reads like markup is
// not laid out as markup.
TEST_F(CollabChatWindowTest, ATitleOrANameThatReadsLikeMarkupShowsAsWritten) {
    host = MakeWriter("Ann");
    guest = MakeWriter("<b>Bob</b>");
    Host(host);
    host.document->SetTitle("<h1>Storm</h1>");
    Join(guest);
    Settle();
    const PXCollabChatDialog& window = WindowOf(guest);
    for (const QString& shown : {QString("Shared Script: <h1>Storm</h1>"), QString("<b>Bob</b>")}) {
        const QLabel* label = Find<QLabel>(window, shown);
        ASSERT_NE(label, nullptr) << shown.toStdString();
        EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(shown)) << shown.toStdString();
    }
}

TEST_F(CollabChatWindowTest, EachWriterIsListedAfterABarOfTheirColourAndTheOwnNameInSlate) {
    StartAnnAndBob();
    Settle();
    PXCollabChatDialog& window = WindowOf(host);
    window.resize(400, 300);
    auto* list = window.findChild<QListView*>();
    const QModelIndex bob = list->model()->index(0, 0);
    const QColor colour = bob.data(Qt::UserRole + 1).value<QColor>();
    ASSERT_TRUE(colour.isValid());
    const QRect row = list->visualRect(bob);
    const QImage shown = list->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(row.left() + 1, row.center().y()), colour) << "the bar stands before the name";
    EXPECT_NE(shown.pixelColor(row.right() - 1, row.center().y()), colour);

    // Slate grey, as dark as the light ground needs for the name to read.
    const QColor name = Find<QLabel>(window, "Ann")->palette().color(QPalette::WindowText);
    EXPECT_GT(name.blue(), name.green());
    EXPECT_GT(name.green(), name.red());
}

TEST_F(CollabChatWindowTest, TheWindowStandsAtTheRightEdgeOfTheScreens) {
    StartAnnAndBob();
    Settle();
    const QRect screens = QGuiApplication::primaryScreen()->virtualGeometry();
    const int edge = screens.x() + screens.width();
    for (const Writer* writer : {&host, &guest}) {
        const PXCollabChatDialog& window = WindowOf(*writer);
        EXPECT_EQ(window.x() + window.width(), edge - 5) << window.width();
    }
}

TEST_F(CollabChatWindowTest, TheWindowOpensLevelWithTheMainWindowAndOnAScreen) {
    QMainWindow main;
    main.setGeometry(40, 90, 300, 200);
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    StartAnnAndBob();
    Settle();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Writer* writer : {&host, &guest}) {
        const PXCollabChatDialog& window = WindowOf(*writer);
        const int top = std::min(main.frameGeometry().top(), room.bottom() + 1 - window.frameGeometry().height());
        EXPECT_EQ(window.frameGeometry().top(), std::max(top, room.top())) << writer->name;
        EXPECT_TRUE(room.contains(window.frameGeometry().topLeft())) << writer->name;
    }
}

TEST_F(CollabChatWindowTest, AVeryLongSessionIdWidensTheWindowNoMoreThanOneOfTheServersLength) {
    StartAnnAndBob();
    Settle();
    PXCollabChatDialog& window = WindowOf(guest);
    window.SetSessionId(std::string(32, 'W'));
    const int wholeIdWidth = window.minimumWidth();
    const int edge = window.x() + window.width();
    // As a link may bring it.
    const std::string longId(400, 'W');
    window.SetSessionId(longId);
    EXPECT_EQ(window.minimumWidth(), wholeIdWidth);
    EXPECT_EQ(window.x() + window.width(), edge);
    EXPECT_EQ(window.GetSessionId(), longId) << "the ID is kept whole";
    EXPECT_EQ(Find<QLineEdit>(window, "Session ID")->text().toStdString(), longId) << "and copies whole";
}

TEST_F(CollabChatWindowTest, ClosingTheWindowAsksToLeaveTheSession) {
    StartAnnAndBob();
    dialogs->answers.push_back(DialogResponse::Cancel);
    WindowOf(guest).close();
    EXPECT_EQ(guest.controller->GetState(), PWCollabController::SessionState::InSession);
    dialogs->answers.push_back(DialogResponse::OK);
    WindowOf(guest).close();
    EXPECT_EQ(guest.controller->GetState(), PWCollabController::SessionState::Idle);
    EXPECT_THAT(dialogs->GetMessageTexts(), testing::Contains("Do you want to leave the collaboration session?"));
    ASSERT_TRUE(PumpUntil([&] { return History(WindowOf(host)).contains("Bob has left the session"); }));
}

// The router went while the writer was asked whether to leave, and the writer would not reconnect: the session ended
// under the question, and its window with it, which the key that asked was still being handled by.
TEST_F(CollabChatWindowTest, ASessionLostUnderTheLeaveQuestionLetsItsWindowGoOnceTheKeyIsHandled) {
    StartAnnAndBob();
    const QPointer<PXCollabChatDialog> window = &WindowOf(host);
    bool lost = false;
    dialogs->onMessage = [&](const PWMessageRequest&) {
        if (std::exchange(lost, true))
            return;
        // The router is gone: neither the host's own presence nor the editor's comes back.
        ClientOf(host).hostSilent = ClientOf(host).controlSilent = true;
        ClientOf(host).Report(pw::io_service::PWPubSubStatus::PingLost);
        EXPECT_TRUE(PumpUntil([&] { return host.controller->GetState() == PWCollabController::SessionState::Idle; }));
    };
    dialogs->answers.push_back(DialogResponse::No); // Reconnect?
    dialogs->answers.push_back(DialogResponse::OK); // Leave?
    QTest::keyClick(window.data(), Qt::Key_Escape);
    ASSERT_FALSE(window.isNull()) << "deleted while its key was handled";
    EXPECT_FALSE(window->isVisible());
    EXPECT_THAT(dialogs->GetMessageTexts(),
                testing::IsSupersetOf({std::string("Do you want to leave the collaboration session?"),
                                       strings::kCollabConnectionLost.GetString()}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(host.controller->GetState(), PWCollabController::SessionState::Idle);
}

// The desktop's grey for disabled text read at under four to one on the chat's ground, by day and at night.
TEST_F(CollabChatWindowTest, StatusLinesReadAsBodyTextOnALightGroundAndADarkOneTheyChangeTo) {
    StartAnnAndBob();
    Settle();
    PXCollabChatDialog& window = WindowOf(host);
    const QTextEdit& history = *window.findChild<QTextEdit*>();
    const auto leastContrast = [&] {
        const PWColor ground = ToPWColor(history.palette().color(QPalette::Base));
        double least = 21;
        int lines = 0;
        for (QTextBlock block = history.document()->begin(); block.isValid(); block = block.next()) {
            if (!(block.blockFormat().alignment() & Qt::AlignRight))
                continue;
            ++lines;
            for (auto part = block.begin(); !part.atEnd(); ++part)
                least = std::min(least, PWColorUtils::GetContrastRatio(
                                            ToPWColor(part.fragment().charFormat().foreground().color()), ground));
        }
        return lines >= 2 ? least : 0.0; // the welcome, and Bob's coming
    };
    const auto paletteOf = [](const QColor& ground, const QColor& text, const QColor& grey) {
        QPalette palette;
        palette.setColor(QPalette::Base, ground);
        palette.setColor(QPalette::Window, ground);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Disabled, QPalette::Text, grey);
        return palette;
    };
    for (const QPalette& palette :
         {paletteOf(Qt::white, Qt::black, QColor(0x80, 0x80, 0x80)),
          paletteOf(QColor(0x2b, 0x2b, 0x2b), QColor(0xee, 0xee, 0xee), QColor(0x6e, 0x6e, 0x6e))}) {
        window.setPalette(palette);
        EXPECT_GE(leastContrast(), PWColorUtils::kReadableContrast)
            << palette.color(QPalette::Base).name().toStdString();
    }
    // A line written on the dark ground reads too.
    guest.controller->EndSession(0, false);
    ASSERT_TRUE(PumpUntil([&] { return History(window).contains("Bob has left the session"); }));
    EXPECT_GE(leastContrast(), PWColorUtils::kReadableContrast);
}

TEST_F(CollabChatWindowTest, ASessionIdOfTheServersLengthIsReadWholeInTheFieldAndTheWelcome) {
    // As the server makes them; the host hears it once its window is up.
    const std::string id = "9F3A61C0D2B84E57A1C3F0E29B7D4C18";
    host = MakeWriter("Ann");
    StartHosting(host, {{"Scene Heading", "INT. HOUSE - DAY"}});
    ClientOf(host).Report(pw::io_service::PWPubSubStatus::Joined);
    host.controller->HandlePacket(PWCollabPacket(msg::kRoomName, id, PWCollabDestination::Local));
    ASSERT_TRUE(PumpUntil([&] { return host.controller->IsAdmitted(); }));
    guest = MakeWriter("Bob");
    dialogs->answers.push_back(DialogResponse::OK);
    guest.controller->PrepareJoin(id, guest.name);
    guest.controller->StartSession({});
    ClientOf(guest).Report(pw::io_service::PWPubSubStatus::Joined);
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->IsDocumentReceived(); }));
    Settle();

    const QRect screens = QGuiApplication::primaryScreen()->virtualGeometry();
    const int edge = screens.x() + screens.width();
    for (const Writer* writer : {&host, &guest}) {
        PXCollabChatDialog& window = WindowOf(*writer);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.x() + window.width(), edge - 5) << "widened, the window keeps to the screens' edge";
        const QLineEdit* field = Find<QLineEdit>(window, "Session ID");
        const QTextEdit* history = window.findChild<QTextEdit*>();
        EXPECT_GE(field->contentsRect().width(), field->fontMetrics().horizontalAdvance(QString::fromStdString(id)))
            << writer->name;
        EXPECT_FALSE(field->geometry().intersects(history->geometry())) << writer->name;

        // The welcome breaks before the ID, never inside it.
        const QTextCursor found = history->document()->find(QString::fromStdString(id));
        ASSERT_FALSE(found.isNull()) << writer->name;
        const QTextLayout* layout = found.block().layout();
        const int start = found.selectionStart() - found.block().position();
        const int end = found.selectionEnd() - found.block().position() - 1;
        EXPECT_EQ(layout->lineForTextPosition(start).lineNumber(), layout->lineForTextPosition(end).lineNumber())
            << writer->name;
        if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
            window.grab().save(folder + "/Collaboration - " + QString::fromStdString(writer->name) + ".png");
    }
}

TEST_F(CollabChatWindowTest, TwoWindowsOfOneNameReadAsTwoWriters) {
    // Both go by the name of the computer's account; the host numbers the second.
    host = MakeWriter("Ann");
    guest = MakeWriter("Ann");
    Host(host);
    Join(guest);
    Settle();
    const auto listed = [](const PXCollabChatDialog& window) {
        QStringList names;
        const QAbstractItemModel* writers = window.findChild<QListView*>()->model();
        for (int row = 0; row < writers->rowCount(); ++row)
            names << writers->index(row, 0).data().toString();
        return names;
    };
    EXPECT_NE(Find<QLabel>(WindowOf(guest), "Ann 1"), nullptr);
    EXPECT_EQ(listed(WindowOf(guest)), QStringList{"Ann"});
    EXPECT_NE(Find<QLabel>(WindowOf(host), "Ann"), nullptr);
    EXPECT_EQ(listed(WindowOf(host)), QStringList{"Ann 1"});
}

} // namespace
