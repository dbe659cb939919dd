#include "tests/platform/support/FakePlatform.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

/// A number whose changes can be undone.
class UndoMgrTest : public testing::Test, public PWUndoable {
protected:
    PWUndoMgr* GetUndoMgr() override { return &history; }

    PWUndoObject::Action Restore(int old) {
        return [this, old](PWUndoObject&, PWUndoObject& inverse) {
            inverse.SetAction(Restore(std::exchange(value, old)));
        };
    }

    void Set(int next) {
        const PWUndoRecorder recorder(*this, "Set");
        SetUndoAction(Restore(std::exchange(value, next)));
    }

    FakePlatform platform;
    PWUndoMgr history;
    int value = 0;
};

TEST_F(UndoMgrTest, UndoAndRedoAlternateAndANewStepEndsTheRedos) {
    Set(1);
    Set(2);
    history.Undo();
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(history.GetRedoMenuText().ends_with(" Set"));
    history.Redo();
    EXPECT_EQ(value, 2);
    history.Undo();
    Set(3);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.GetUndoCount(), 2);
}

TEST_F(UndoMgrTest, OnlyTheOutermostGroupMakesAStepAndAnEmptyOneMakesNone) {
    {
        const PWUndoRecorder outer(*this, "Outer");
        Set(1);
        EXPECT_FALSE(history.CanUndo());
    }
    { const PWUndoRecorder empty(*this, "Nothing"); }
    EXPECT_EQ(history.GetUndoCount(), 1);
    EXPECT_EQ(history.GetTopUndoObject()->GetName(), "Outer");
}

TEST_F(UndoMgrTest, AppendingJoinsTheNewestStepOrRecordsNothing) {
    const auto append = [&] {
        const PWUndoRecorder recorder(*this, "More", true);
        return history.GetOpenUndoObject();
    };
    EXPECT_EQ(append(), nullptr);
    Set(1);
    EXPECT_EQ(append(), history.GetTopUndoObject());
    EXPECT_EQ(history.GetUndoCount(), 1);
}

TEST_F(UndoMgrTest, ClosingTheOpenStepEarlyMakesTheRestOfTheGroupStepsOfTheirOwn) {
    {
        const PWUndoRecorder outer(*this, "Key");
        Set(1);
        history.CloseOpenStep(this);
        EXPECT_EQ(history.GetUndoCount(), 1);
        Set(2);
        Set(3);
    }
    EXPECT_EQ(history.GetUndoCount(), 3);
    history.Undo();
    EXPECT_EQ(value, 2);

    // A group that joined the newest step, or has recorded nothing, adds no step when it is closed early.
    const PWUndoRecorder joined(*this, "More", true);
    history.CloseOpenStep(this);
    const PWUndoRecorder empty(*this, "Nothing");
    history.CloseOpenStep(this);
    EXPECT_EQ(history.GetUndoCount(), 2);
}

TEST_F(UndoMgrTest, The106thStepTrimsTheHistoryTo100) {
    for (int step = 1; step <= 105; ++step)
        Set(step);
    EXPECT_EQ(history.GetUndoCount(), 105);
    Set(106);
    EXPECT_EQ(history.GetUndoCount(), 100);
    Set(107);
    while (history.CanUndo())
        history.Undo();
    EXPECT_EQ(value, 7);
}

TEST_F(UndoMgrTest, ARefusedNestedGroupLeavesTheEnclosingOneOpen) {
    const PWUndoRecorder outer(*this, "Outer");
    PWDisabledUndoMgrDelegate refusing;
    history.PushDelegate(&refusing);
    { const PWUndoRecorder inner(*this, "Inner"); }
    history.PopDelegate();
    EXPECT_TRUE(history.HasOpenUndoObject());
}

TEST_F(UndoMgrTest, EditsMadeByAnUndoAreNotRecorded) {
    Set(1);
    {
        const PWUndoRecorder recorder(*this, "Indirect");
        SetUndoAction([&](PWUndoObject&, PWUndoObject&) { Set(5); });
    }
    history.Undo();
    EXPECT_EQ(history.GetUndoCount(), 1);
    EXPECT_EQ(history.GetRedoCount(), 1);
}

TEST_F(UndoMgrTest, AFailingStepClearsTheHistoryAndTellsTheUser) {
    Set(1);
    {
        const PWUndoRecorder recorder(*this, "Broken");
        SetUndoAction([](PWUndoObject&, PWUndoObject&) { throw std::runtime_error("broken"); });
    }
    history.Undo();
    EXPECT_FALSE(history.CanUndo() || history.CanRedo());
    EXPECT_EQ(history.GetState(), UndoState::Idle);
    ASSERT_EQ(platform.dialogs->messages.size(), 1u);
    EXPECT_FALSE(platform.dialogs->GetMessageTexts()[0].empty());
}

/// Notes what it hears, and how the history stood then.
struct ListeningDelegate : PWUndoMgrDelegate {
    void DidAddUndoObject(PWUndoMgr& history) override { redosWhenAdded = history.GetRedoCount(); }
    void DidUndo(PWUndoMgr&) override { ++undos; }

    int redosWhenAdded = -1;
    int undos = 0;
};

TEST_F(UndoMgrTest, TheDelegateHearsOfANewStepBeforeTheRedosGoAndOfTheUndoItAllowed) {
    ListeningDelegate listening;
    history.PushDelegate(&listening);
    Set(1);
    Set(2);
    history.Undo();
    Set(3);
    EXPECT_EQ(listening.redosWhenAdded, 1);
    EXPECT_FALSE(history.CanRedo());

    // A step that stacks a delegate of its own while it runs: the one that allowed the undo still hears of it.
    ListeningDelegate pushed;
    {
        const PWUndoRecorder recorder(*this, "Stacking");
        SetUndoAction([&](PWUndoObject&, PWUndoObject&) { history.PushDelegate(&pushed); });
    }
    history.Undo();
    history.PopDelegate();
    history.PopDelegate();
    EXPECT_EQ(listening.undos, 2);
    EXPECT_EQ(pushed.undos, 0);
}

TEST_F(UndoMgrTest, AnUnknownKindThrowsAndLeavesNoGroupOpen) {
    EXPECT_THROW(PWUndoRecorder(*this, UndoKind::Paste), std::runtime_error);
    Set(1);
    EXPECT_EQ(history.GetUndoCount(), 1);
}

} // namespace
