#include "core/messaging/PWMessageDispatcher.h"
#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/qt/PXNavCastListPane.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "tests/app/support/AppTest.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace {

PXCustomNavWindow& Window() {
    return dynamic_cast<PXCustomNavWindow&>(*PWNavigatorPalette::GetInstance());
}

using NavigatorCastPane = AppTest;

TEST_F(NavigatorCastPane, TheCastOfTheSceneTakingTheKeyboardHandsItsEditsMessagesToTheNavigatorsWindow) {
    Load({{"Scene Heading", "INT. KITCHEN - NIGHT"}, {"Character", "MARA"}, {"Dialogue", "Coffee?"}});
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(300);
    Window().ShowCastList(true);
    PXNavCastListPane* pane = Window().GetCastListPane();
    ASSERT_NE(pane, nullptr);
    QWidget& frame = *Editor().window();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    Editor().setFocus();
    Idle();
    ASSERT_NE(Window().GetMessageHandler(), nullptr);
    EXPECT_NE(Window().GetMessageHandler()->GetDispatcher(), &pane->GetEditMessages());

    pane->GetList()->setFocus();
    Idle();
    ASSERT_TRUE(pane->isAncestorOf(QApplication::focusWidget()));
    ASSERT_NE(Window().GetMessageHandler(), nullptr);
    EXPECT_EQ(Window().GetMessageHandler()->GetDispatcher(), &pane->GetEditMessages());
    Window().ShowCastList(false);
}

// The scenes table of the script left goes as the next one's comes, and Qt may still name it as where the keyboard
// came from when it moves on: the pane read that table and crashed, and so did a Beat Board beside the first script,
// which asks whether the keys left it for another window.
class NavigatorCastPaneLeaving : public AppTest, public testing::WithParamInterface<bool> {};

TEST_P(NavigatorCastPaneLeaving, TheKeyboardLeavingATableThatHasGoneLeavesThePaneAndTheBoardStanding) {
    Load({{"Scene Heading", "INT. KITCHEN - NIGHT"}, {"Character", "MARA"}, {"Dialogue", "Coffee?"}});
    if (GetParam()) {
        ASSERT_TRUE(Run(CommandId::BeatBoardView));
    }
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(300);
    Window().ShowCastList(true);
    Load({{"Scene Heading", "EXT. PIER - DAY"}, {"Character", "LUIS"}, {"Dialogue", "Late again."}});
    Idle(300);
    Window().ShowCastList(true);
    QWidget& frame = *Editor().window();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QWidget* table = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits("QTableView") && widget->isVisible() && Window().GetCastListPane() &&
            widget->window() == Window().GetCastListPane()->window())
            table = widget;
    ASSERT_NE(table, nullptr);
    table->setFocus();
    Idle();

    ASSERT_TRUE(Run(CommandId::PreviousDocument));
    Idle(300);
    EXPECT_NE(Window().GetCastListPane(), nullptr);
    Window().ShowCastList(false);
}
INSTANTIATE_TEST_SUITE_P(BesideABoard, NavigatorCastPaneLeaving, testing::Bool());

// Each script keeps whether its scenes show their cast, and the button says what is shown: it stayed pressed over the
// next script's table without its pane, and the first press there only let it up.
TEST_F(NavigatorCastPane, ItsButtonShowsWhetherTheScriptInFrontShowsItsCast) {
    Load({{"Scene Heading", "INT. KITCHEN - NIGHT"}, {"Character", "MARA"}, {"Dialogue", "Coffee?"}});
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(300);
    const auto button = [] {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* found = qobject_cast<QToolButton*>(widget);
                found && found->accessibleName() == "Cast List" && found->isVisible())
                return found;
        return static_cast<QToolButton*>(nullptr);
    };
    ASSERT_NE(button(), nullptr);
    button()->click();
    ASSERT_NE(Window().GetCastListPane(), nullptr);

    Load({{"Scene Heading", "EXT. PIER - DAY"}, {"Character", "LUIS"}, {"Dialogue", "Late again."}});
    Idle(300);
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(Window().GetCastListPane(), nullptr);
    EXPECT_FALSE(button()->isChecked());
    button()->click();
    EXPECT_NE(Window().GetCastListPane(), nullptr) << "one press shows the cast";

    ASSERT_TRUE(Run(CommandId::PreviousDocument));
    Idle(300);
    EXPECT_NE(Window().GetCastListPane(), nullptr);
    EXPECT_TRUE(button()->isChecked());
    Window().ShowCastList(false);
}

} // namespace
