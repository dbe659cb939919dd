#include "core/commands/PWCommand.h"
#include "core/input/PWClickCounter.h"
#include "core/input/PWKeyEvent.h"
#include "core/input/PWMouseEvent.h"
#include "core/scheduling/PWClock.h"
#include "tests/core/support/DrivenScheduler.h"

#include <gtest/gtest.h>

TEST(Key, NamesCodesAndNativeKeysAgree) {
    for (int code = 0x20000; code <= 0x20025; ++code) {
        const PWKey key{KeyCode(code)};
        EXPECT_EQ(PWKey(key.GetName()).GetCode(), key.GetCode()) << code;
        const KeyCode fromKeyboard = key.GetCode() < KeyCode::Num0 ? key.GetCode() : KeyCode::Character;
        EXPECT_EQ(PWKey(key.GetCharacter(), key.GetNativeCode()).GetCode(), fromKeyboard) << code;
    }
    EXPECT_EQ(PWKey("Delete").GetText(), "\b");
    EXPECT_EQ(PWKey("FwdDelete").GetNativeCode(), 0x2E);
    EXPECT_EQ(PWKey("enter").GetText(), "enter");
    EXPECT_TRUE(PWKey(U'\U00010000', 0x6F).IsCharacterKey());
}

TEST(Key, ATypedReturnIsEnterButNotTheOtherWayRound) {
    EXPECT_TRUE(PWKey("\r") == KeyCode::Enter);
    EXPECT_FALSE(PWKey(KeyCode::Enter) == PWKey("\r"));
    EXPECT_FALSE(PWKey("a") == PWKey("A"));
}

TEST(Event, EveryEventCountsAsTheLastInput) {
    DrivenScheduler scheduler;
    const PWKeyEvent key(KeyCode::Tab);
    PWClock::Advance(3000);
    EXPECT_EQ(PWEvent::GetSecondsSinceLastInput(), 3);
    const PWMouseEvent mouse;
    EXPECT_EQ(PWEvent::GetLastInputKind(), PWLastInputKind::Mouse);
    const PWKeyEvent copy(key);
    EXPECT_EQ(PWEvent::GetLastInputKind(), PWLastInputKind::Key);
    EXPECT_EQ(PWEvent::GetLastInputTicks(), mouse.GetTicks() - 3000);
}

TEST(ClickCounter, CountsClicksThatAreCloseInTimeAndPlace) {
    DrivenScheduler scheduler;
    const int limit = PWClickCounter::GetDoubleClickTime();
    const struct {
        int wait;
        PWGenericPoint<int> point;
        int count;
    } clicks[] = {{0, {0, 0}, 1}, {limit, {3, 1}, 2}, {0, {3, 1}, 2}, {1, {3, 1}, 3}, {1, {6, 3}, 1}, {limit + 1, {6, 3}, 1}};
    PWClickCounter counter;
    for (const auto& click : clicks) {
        PWClock::Advance(click.wait);
        counter.RegisterClick(click.point);
        EXPECT_EQ(counter.GetClickCount(), click.count);
    }
}

TEST(Command, AnEmptyHandleUnchecksAndADisabledCommandDisables) {
    struct MenuItem : PWCommandUIObjectImp {
        bool enabled = true;
        bool checked = true;

        void SetText(const std::string&) override {}
        std::string GetText() const override { return {}; }
        void Enable(bool value) override { enabled = value; }
        void SetCheck(bool value) override { checked = value; }
        void SetRadio(bool) override {}
        CommandId GetCommandId() const override { return {}; }
    };
    const auto item = std::make_shared<MenuItem>();
    PWCommandUIObject ui(item);
    EXPECT_FALSE(PWCommand().Update(ui) || PWCommand().Execute());
    EXPECT_TRUE(item->enabled && !item->checked);
    EXPECT_TRUE(PWCommand::Make<PWDisabledCommand>().Update(ui));
    EXPECT_FALSE(item->enabled);
}
