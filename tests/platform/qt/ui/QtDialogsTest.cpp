#include "platform/dialogs/Filter.h"
#include "platform/dialogs/PWChooseDirectoryDialogImp.h"
#include "platform/dialogs/PWAskBeforeAutosaveDialog.h"
#include "platform/progress/PWProgressDialog.h"
#include "platform/progress/PWProgressUpdater.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/dialogs/PXDialogFactory.h"
#include "platform/qt/dialogs/PXFileDialog.h"
#include "platform/qt/dialogs/PXProgressUpdater.h"
#include "platform/qt/ui/PXApp.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <vector>
#include <gtest/gtest.h>

namespace {

using Action = std::function<void(QWidget&)>;

Action Click(const QString& label) {
    return [label](QWidget& dialog) {
        for (auto* button : dialog.findChildren<QAbstractButton*>()) {
            if (button->text().remove('&') == label)
                return button->click();
        }
        ADD_FAILURE() << "No button " << label.toStdString() << " in " << dialog.metaObject()->className();
        dialog.close();
    };
}

Action Press(Qt::Key key) {
    return [key](QWidget& dialog) { QTest::keyClick(&dialog, key); };
}

Action Enter(const QString& text) {
    return [text](QWidget& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>();
        edit->selectAll();
        for (const QChar character : text)
            edit->insert(character);
        static_cast<QDialog&>(dialog).accept();
    };
}

class QtDialogsTest : public testing::Test {
protected:
    /// Does each action in turn to whichever modal window is then in front.
    void UserWill(std::deque<Action> actions) {
        mActions = std::move(actions);
        ActSoon();
    }

    void TearDown() override { EXPECT_TRUE(mActions.empty()); }

private:
    void ActSoon() {
        QTimer::singleShot(0, &mContext, [this] {
            if (mActions.empty())
                return;
            ActSoon();
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                const Action action = std::move(mActions.front());
                mActions.pop_front();
                action(*dialog);
            }
        });
    }

    ScopedPreferences mPreferences;
    PWScopedInstance<PWDialogFactory> mFactory{std::make_unique<PXDialogFactory>()};
    QObject mContext;
    std::deque<Action> mActions;
};

TEST_F(QtDialogsTest, EachWayOutOfAMessageHasItsAnswer) {
    const std::tuple<DialogChoices, Action, DialogResponse> cases[] = {
        {DialogChoices::OKCancel, Press(Qt::Key_Return), DialogResponse::OK},
        {DialogChoices::YesNo, Press(Qt::Key_Return), DialogResponse::Yes},
        {DialogChoices::YesNo, Click("No"), DialogResponse::No},
        {DialogChoices::YesNo, Press(Qt::Key_Escape), DialogResponse::Cancel},
        {DialogChoices::YesNoCancel, Click("Cancel"), DialogResponse::Cancel},
        {DialogChoices::OK, [](QWidget&) { PWDialogFactory::StopModal(); }, DialogResponse::Cancel}};
    for (const auto& [choices, action, answer] : cases) {
        UserWill({action});
        EXPECT_EQ(PWDialogFactory::Message("Text", "Detail", choices), answer);
        EXPECT_FALSE(PWDialogFactory::Get().IsDisplayingAlert());
    }
    UserWill({Click("Two")});
    EXPECT_EQ(PWDialogFactory::ShowThreeButtonMessage({.labels = {"One", "Two", "Three"}}), PW3BttnResult::Second);
}

TEST_F(QtDialogsTest, AMessagesParagraphsStandInLineWithoutTheSpacesAndLineEndsAroundThem) {
    QStringList shown;
    UserWill({[&](QWidget& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                shown << label->text();
        }
        static_cast<QDialog&>(dialog).accept();
    }});
    PWDialogFactory::Message(
        PWMessageRequest{.text = "  Ann wants to collaborate.\n", .detail = "Allow Ann into the session?\n"});
    EXPECT_EQ(shown.join('|').toStdString(), "Ann wants to collaborate.|Allow Ann into the session?");
}

TEST_F(QtDialogsTest, ADismissalClosesItsOwnMessageAndNoOther) {
    const auto countdown = std::make_shared<PWMessageDismissal>();
    const PWMessageRequest question{.text = "Still there?", .choices = DialogChoices::OKCancel, .dismissal = countdown};
    const Action dismiss = [&](QWidget&) { PWDialogFactory::StopModal(*countdown); };

    // A message that opens over the question stays in front, for the writer to answer, when the question goes.
    DialogResponse inFront = DialogResponse::Cancel;
    UserWill({[&](QWidget&) { inFront = PWDialogFactory::Message("In front", {}, DialogChoices::OKCancel); }, dismiss,
              Press(Qt::Key_Return)});
    EXPECT_EQ(PWDialogFactory::Message(question), DialogResponse::Cancel);
    EXPECT_EQ(inFront, DialogResponse::OK);

    // Once answered, the question is gone, and a dismissal that comes late leaves the next message alone.
    const auto late = std::make_shared<PWMessageDismissal>();
    UserWill({Press(Qt::Key_Return)});
    EXPECT_EQ(PWDialogFactory::Message({.text = "Still there?", .choices = DialogChoices::OKCancel, .dismissal = late}),
              DialogResponse::OK);
    UserWill({[&](QWidget&) { PWDialogFactory::StopModal(*late); }, Press(Qt::Key_Return)});
    EXPECT_EQ(PWDialogFactory::Message("Reconnect?", {}, DialogChoices::YesNo), DialogResponse::Yes);

    // Dismissed before it shows, the question answers at once.
    UserWill({});
    EXPECT_EQ(PWDialogFactory::Message(question), DialogResponse::Cancel);
    EXPECT_FALSE(PWDialogFactory::Get().IsDisplayingAlert());
}

// A message raised before the main window has shown, as the start's are while it opens the documents, has the window
// shown first, once, and opens over it: it stood alone, with no window to belong to.
TEST_F(QtDialogsTest, AMessageBeforeTheMainWindowShowsHasItShownFirstAndOpensOverIt) {
    QWidget frame;
    PXApp::SetMainWnd(&frame);
    int shown = 0;
    std::vector<bool> over;
    const Action look = [&](QWidget& box) {
        over.push_back(frame.isVisible() && box.windowHandle()->transientParent() == frame.windowHandle());
        static_cast<QDialog&>(box).accept();
    };
    {
        PXApp::ShowOwnerFirstScope scope([&] {
            ++shown;
            frame.show();
        });
        UserWill({look, look});
        PWDialogFactory::Message("Penwick could not open \u201CDamaged.pwx\u201D.");
        PWDialogFactory::Message("Penwick could not open \u201CMissing.pwx\u201D.");
        scope.Show();
    }
    EXPECT_EQ(over, std::vector<bool>({true, true}));
    EXPECT_EQ(shown, 1);
    PXApp::SetMainWnd(nullptr);
}

TEST_F(QtDialogsTest, ATickedMessageIsNotShownAgain) {
    const PWMessageRequest request{.text = "Once", .suppressionKey = "Seen"};
    UserWill({Click("Do not show again"), Click("OK")});
    PWDialogFactory::Message(request);
    UserWill({Press(Qt::Key_Escape)});
    EXPECT_EQ(PWDialogFactory::Message(request), DialogResponse::OK);
    UserWill({});
}

TEST_F(QtDialogsTest, ARefusedInputKeepsItsDialogOpen) {
    UserWill({Enter("31"), Click("OK"), Enter("1x2")});
    EXPECT_EQ(PWDialogFactory::Input("Lines:", "Title", "5", "", NumberRangeFilter(0, 30)).text, "12");
}

TEST_F(QtDialogsTest, TheAutosaveQuestionRecordsItsBoxesHoweverItEnds) {
    PWAskBeforeAutosaveDialog question("Save now?", "");
    const Action stopAsking = Click("Do not ask me this again but keep Auto-Save on");
    UserWill({stopAsking, Click("Turn Auto-Save off"), stopAsking, Press(Qt::Key_Escape)});
    EXPECT_EQ(question.Run(), DialogResponse::Cancel);
    EXPECT_TRUE(question.GetDoNotAskAgain() && question.GetTurnOffAutoSave());
    UserWill({Click("Don't Save")});
    EXPECT_EQ(question.Run(), DialogResponse::No);
}

TEST_F(QtDialogsTest, AFolderChooserOpensInTheNearestFolderThatExistsAndCancelledKeepsTheFirst) {
    const TemporaryFolder folder;
    const std::string missing = folder.Path("moved/away/") + std::string(300, 'x');
    QString shown;
    UserWill({[&](QWidget& chooser) {
        shown = static_cast<QFileDialog&>(chooser).directory().absolutePath();
        chooser.close();
    }});
    const auto chooser = PWDialogFactory::Get().ChooseDirectory(PWDirectorySpec(missing), "Backups");
    EXPECT_FALSE(chooser->Run());
    EXPECT_EQ(shown, QDir(ToQString(folder.Path())).absolutePath());
    EXPECT_EQ(chooser->GetDirectory().GetFullPath(), PWDirectorySpec(missing).GetFullPath());
}

TEST_F(QtDialogsTest, AProgressDialogIsCancelledOnlyIfItOffersTo) {
    for (const bool cancellable : {false, true}) {
        const auto dialog = PWDialogFactory::Get().CreateProgressDialog("Export", cancellable);
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        EXPECT_EQ(dialog->CheckCancel(), cancellable);
        EXPECT_NE(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    int callbacks = 0;
    const auto busy = PWDialogFactory::Get().CreateIndeterminateProgressDialog("Compare", "", [&] { ++callbacks; });
    EXPECT_NE(QApplication::activeModalWidget(), nullptr);
    UserWill({Click("Cancel")});
    busy->RunModal();
    EXPECT_TRUE(busy->CheckCancel());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(QtDialogsTest, TheMainWindowsBarGoesAwayWithItsUpdater) {
    struct Frame : QWidget, PXMainFrameInterface {
        void SetStatusBarText(const std::string&) override {}
        void RestoreStatusBarText() override {}
        QProgressBar* GetProgressBar() override { return &bar; }
        QProgressBar bar{this};
    } frame;
    PXApp::SetMainWnd(&frame);
    {
        PWProgressUpdater updater;
        updater.StartProgress("Reading", 50000);
        updater.UpdateProgress(25000);
        EXPECT_EQ(frame.bar.text(), "50%");
    }
    EXPECT_FALSE(frame.bar.isVisibleTo(&frame));
}

// Work on the main thread holds the event loop, so the bar paints as a value is set; a burst of steps paints about
// once a frame, never loses the latest value, and paints the end at once.
TEST_F(QtDialogsTest, TheMainWindowsBarPaintsAStepAtMostOnceAFrame) {
    struct Frame : QWidget, PXMainFrameInterface {
        void SetStatusBarText(const std::string&) override {}
        void RestoreStatusBarText() override {}
        QProgressBar* GetProgressBar() override { return &bar; }
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
        QProgressBar bar{this};
        int paints = 0;
    } frame;
    frame.resize(400, 60);
    frame.bar.setGeometry(0, 0, 400, 30);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.bar.installEventFilter(&frame);
    PXApp::SetMainWnd(&frame);

    PWProgressUpdater updater;
    updater.StartProgress("Reading", 1000);
    QApplication::processEvents();
    frame.paints = 0;
    constexpr int kSteps = 49;
    QElapsedTimer clock;
    clock.start();
    for (int step = 1; step <= kSteps; ++step)
        updater.UpdateProgress(step * 20);
    const auto frames = clock.nsecsElapsed() / PXProgressUpdater::kFrame.count();
    EXPECT_GE(frame.paints, 1);
    EXPECT_LE(frame.paints, frames + 1);
    EXPECT_EQ(frame.bar.value(), kSteps * 20);

    const int painted = frame.paints;
    updater.UpdateProgress(1000);
    EXPECT_EQ(frame.paints, painted + 1);
    EXPECT_EQ(frame.bar.text(), "100%");
}

TEST_F(QtDialogsTest, SavingAsksAboutTheCompletedNameAndRefusesAReadOnlyFile) {
    const TemporaryFolder folder;
    folder.Write("Pilot.pwx", "draft");
    QFile::setPermissions(ToQString(folder.Write("Locked.pwx", "final")), QFile::ReadOwner);
    PXFileDialog dialog({.mode = PXFileDialog::Mode::Save,
                         .filter = "Penwick Document (*.pwx)|*.pwx|Text|*.txt|",
                         .defaultExtension = "pwx",
                         .fileName = "Untitled",
                         .initialFolder = folder.Path()});

    UserWill({Enter("Pilot"), Click("No"), Enter("Locked"), Click("Yes"), Click("OK"), Enter("Pilot"), Press(Qt::Key_Return)});
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.GetPathName(), folder.Path("Pilot.pwx"));

    UserWill({[](QWidget& box) { static_cast<QFileDialog&>(box).selectNameFilter("Text (*.txt)"); }, Enter("Pilot")});
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.GetPathName(), folder.Path("Pilot.txt"));
    EXPECT_EQ(dialog.GetSelectedType(), 1U);
}

TEST_F(QtDialogsTest, ANameWithAQuotationMarkIsRefusedRatherThanCut) {
    const TemporaryFolder folder;
    PXFileDialog dialog({.mode = PXFileDialog::Mode::Save,
                         .filter = "Penwick Document (*.pwx)|*.pwx|",
                         .defaultExtension = "pwx",
                         .initialFolder = folder.Path()});
    const Action type = [](QWidget& box) {
        auto* name = box.findChild<QLineEdit*>("fileNameEdit");
        name->setText("Dr. \"No");
        QTest::keyClick(name, Qt::Key_Return);
    };
    UserWill({type, Click("OK"), Enter("Dr. No")});
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.GetPathName(), folder.Path("Dr. No.pwx"));
}

} // namespace

TEST(KeyboardHandBack, AWindowWithControlsGetsOneHandBackHoweverOftenItIsAsked) {
    QWidget window;
    new QLabel(QStringLiteral("Chat"), &window);
    const auto before = window.children().size();
    PXApp::HandKeyboardBack(window);
    PXApp::HandKeyboardBack(window);
    EXPECT_EQ(window.children().size(), before + 1);
}

// A button's underlined letter acts at once in a window beside the script, where Qt showed the press for a tenth of a
// second first: the keys typed meanwhile went to the button, missing the field that the answer moves the keyboard to,
// and after Close they were lost with the window rather than reaching the script.
TEST(KeyboardHandBack, AButtonsLetterActsAtOnceSoTheNextKeyGoesWhereTheAnswerLeftTheKeyboard) {
    QDialog window;
    auto* typedIn = new QLineEdit(&window);
    auto* answer = new QLineEdit(&window);
    auto* next = new QPushButton(QStringLiteral("&Next"), &window);
    auto* close = new QPushButton(QStringLiteral("&Close"), &window);
    answer->move(0, 40);
    next->move(0, 80);
    close->move(0, 120);
    QObject::connect(next, &QPushButton::clicked, answer, [answer] { answer->setFocus(); });
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);
    PXApp::HandKeyboardBack(window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    typedIn->setFocus();

    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    EXPECT_EQ(typedIn->text(), QString());
    EXPECT_EQ(answer->text(), QStringLiteral("x"));
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(window.isVisible());
}
