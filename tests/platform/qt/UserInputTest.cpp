#include "platform/qt/PXUserInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<QEvent> Mouse(QEvent::Type type, Qt::MouseButton button) {
    return std::make_unique<QMouseEvent>(type, QPointF(5, 5), QPointF(5, 5), button, button, Qt::NoModifier);
}

TEST(UserInputTest, KeysWheelsAndPressesAreTheWriterAtWorkButMovesReleasesAndRightDoubleClicksAreNot) {
    const struct {
        const char* what;
        std::unique_ptr<QEvent> event;
        bool atWork;
    } cases[] = {
        {"a key going down", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"), true},
        {"a key coming up", std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"), false},
        {"the wheel",
         std::make_unique<QWheelEvent>(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                                       Qt::NoModifier, Qt::NoScrollPhase, false),
         true},
        {"a left press", Mouse(QEvent::MouseButtonPress, Qt::LeftButton), true},
        {"a middle press", Mouse(QEvent::MouseButtonPress, Qt::MiddleButton), true},
        {"a right press", Mouse(QEvent::MouseButtonPress, Qt::RightButton), true},
        {"a press of a side button", Mouse(QEvent::MouseButtonPress, Qt::BackButton), false},
        {"a left press on the frame", Mouse(QEvent::NonClientAreaMouseButtonPress, Qt::LeftButton), true},
        {"a left double click", Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton), true},
        {"a middle double click", Mouse(QEvent::MouseButtonDblClick, Qt::MiddleButton), true},
        {"a right double click", Mouse(QEvent::MouseButtonDblClick, Qt::RightButton), false},
        {"a release", Mouse(QEvent::MouseButtonRelease, Qt::LeftButton), false},
        {"a move", Mouse(QEvent::MouseMove, Qt::NoButton), false},
        {"a repaint", std::make_unique<QEvent>(QEvent::UpdateRequest), false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(IsUserInputMessage(*each.event), each.atWork) << each.what;
}

} // namespace
