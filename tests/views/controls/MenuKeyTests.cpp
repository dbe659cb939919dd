#include "views/controls/PXMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

/// A field that notes the menu events it is given, and where.
class MenuField final : public QLineEdit {
public:
    void contextMenuEvent(QContextMenuEvent* event) override {
        reasons.push_back(event->reason());
        at = event->pos();
    }
    std::vector<QContextMenuEvent::Reason> reasons;
    std::optional<QPoint> at;
};

class MenuKey : public testing::Test {
protected:
    MenuKey() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&first);
        layout->addWidget(&second);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        second.setFocus();
        second.setText("words");
        second.setCursorPosition(2);
    }

    QWidget window;
    MenuField first;
    MenuField second;
};

TEST_F(MenuKey, ShiftF10GivesTheWidgetWithTheKeysTheMenuKeysEventAtItsCaret) {
    QTest::keyClick(&second, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(second.reasons.empty()) << "without the filter the key is an ordinary key";

    const PXMenuKey menuKey;
    for (const Qt::KeyboardModifiers others :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)})
        QTest::keyClick(&second, Qt::Key_F10, others);
    EXPECT_TRUE(second.reasons.empty()) << "F10 alone or with another modifier is not the menu key";

    // Delivered to the window, as a key that no widget took goes up to it, it still reaches the one with the keys.
    QTest::keyClick(&window, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(second.reasons, std::vector{QContextMenuEvent::Keyboard});
    EXPECT_TRUE(first.reasons.empty());
    ASSERT_TRUE(second.at);
    EXPECT_EQ(*second.at, second.inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
}

TEST_F(MenuKey, AMenuThatIsOpenKeepsShiftF10) {
    const PXMenuKey menuKey;
    QMenu menu(&window);
    menu.addAction("Entry");
    bool closed = false;
    QTimer::singleShot(0, &menu, [&] {
        QTest::keyClick(&menu, Qt::Key_F10, Qt::ShiftModifier);
        closed = !menu.isVisible();
        menu.close();
    });
    menu.exec(window.mapToGlobal(QPoint(4, 4)));
    EXPECT_TRUE(second.reasons.empty());
    EXPECT_FALSE(closed);
}

} // namespace
