#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "app/window/PXStatusBar.h"
#include "boards/qt/PXBoardView.h"
#include "dialogs/app/PXTraining.h"
#include "platform/qt/dialogs/PXDialogFactory.h"
#include "tests/app/support/AppTest.h"
#include "tests/platform/support/FakePlatform.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXView.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

/// Answers the program's own question in its own modal window by a click on that button, once it shows: the keyboard
/// that the window took must come back to the main window, with no window manager to give it.
void ClickOnceShown(const QString& button) {
    QTimer::singleShot(100, [button] {
        for (QPushButton* shown : QApplication::activeModalWidget()->findChildren<QPushButton*>()) {
            if (shown->text().remove('&') == button)
                QTest::mouseClick(shown, Qt::LeftButton);
        }
    });
}

using FrontFrame = AppTest;

/// The texts of the bar's element, scene and page panes, in that order.
std::vector<std::string> PaneTexts(const QWidget& bar) {
    std::vector<std::string> texts;
    for (QLabel* label : bar.findChildren<QLabel*>()) {
        if (dynamic_cast<PXPaneLabel*>(label))
            texts.push_back(label->text().toStdString());
    }
    return texts;
}

PXHintLabel& FindHint(const QWidget& bar) {
    for (QLabel* label : bar.findChildren<QLabel*>()) {
        if (auto* hint = dynamic_cast<PXHintLabel*>(label))
            return *hint;
    }
    throw std::runtime_error("no hint");
}

bool HasKeys(const QWidget& widget) {
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == &widget || widget.isAncestorOf(focused));
}

enum class Shows { Script, Board };

/// Whether the frame in front has the keys, and the bar shows what belongs to it: a script's element and page; of a
/// board, no element, scene or page and no hint of a script's keys.
void ExpectInFront(PXDocumentFrame& frame, Shows shown, const QWidget& bar, const std::string& way) {
    EXPECT_TRUE(HasKeys(frame.GetActiveView())) << way;
    const std::vector<std::string> panes = PaneTexts(bar);
    ASSERT_EQ(panes.size(), 3U);
    const QString hint = FindHint(bar).GetHint();
    if (shown == Shows::Board) {
        EXPECT_THAT(panes, testing::Each(std::string())) << way;
        EXPECT_FALSE(hint.startsWith("[")) << way << ": " << hint.toStdString();
    } else {
        EXPECT_EQ(panes[0], "Action") << way;
        EXPECT_THAT(panes[2], testing::StartsWith("1")) << way;
    }
}

TEST_F(FrontFrame, TheFrameThatComesInFrontHasTheKeysAndTheBarShowsItsStateHoweverItCame) {
    App().GetMainFrame().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&App().GetMainFrame()));
    const QWidget& bar = *App().GetMainFrame().statusBar();
    // The board and the script alone, so that Ctrl+Tab goes from one to the other.
    Tabs().DiscardAllFrames();
    PXTraining(3).StartTutorial();
    Idle(300);
    PXDocumentFrame& board = *Tabs().GetActiveFrame();
    ASSERT_NE(dynamic_cast<PXBoardView*>(&Editor()), nullptr);
    ExpectInFront(board, Shows::Board, bar, "opening a board");

    Load({{"Scene Heading", "INT. HALL - DAY"}, {"Action", "Rain."}});
    Press(QKeySequence(Qt::CTRL | Qt::Key_End));
    Type("x");
    Idle(300);
    PXDocumentFrame& script = *Tabs().GetActiveFrame();
    ExpectInFront(script, Shows::Script, bar, "opening a script");

    Press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    Idle(300);
    ASSERT_EQ(Tabs().GetActiveFrame(), &board);
    ExpectInFront(board, Shows::Board, bar, "Ctrl+Tab to the board");

    QTabBar& tabs = *Tabs().tabBar();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(Tabs().indexOf(&script)).center());
    Idle(300);
    ASSERT_EQ(Tabs().GetActiveFrame(), &script);
    ExpectInFront(script, Shows::Script, bar, "a click on the script's tab");

    const ScopedFake<PWDialogFactory, PXDialogFactory> questions;
    ClickOnceShown("Don't Save");
    Press(QKeySequence(Qt::CTRL | Qt::Key_W));
    Idle(300);
    ASSERT_EQ(Tabs().GetActiveFrame(), &board);
    ExpectInFront(board, Shows::Board, bar, "closing the script");
    PXTutorialPopover::SetCurrent(nullptr);
}

} // namespace
