#include "speech/PWSilentSpeechOutput.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/speech/support/SpeechTest.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const PWSpeechClip> MakeClip(int milliseconds) {
    return MakeSpeechClip(milliseconds, 0);
}

struct SilentOutput : testing::Test {
    SilentOutput() {
        output.SetHeardHandler([this] { ++told; });
    }

    DrivenScheduler scheduler;
    PWSilentSpeechOutput output;
    int told = 0;
};

TEST_F(SilentOutput, TellsOnceWhenTheClipHasPlayedItsLengthPausesNotCounted) {
    output.Start(MakeClip(1000), false);
    scheduler.Advance(300);
    output.Suspend();
    scheduler.Advance(10'000);
    EXPECT_EQ(told, 0);
    output.Resume();
    output.Resume();
    scheduler.Advance(699);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(output.GetPlayedFrames(), 22050 * 999 / 1000);
    scheduler.Advance(1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(output.GetPlayedFrames(), 22050);
    scheduler.Advance(10'000);
    EXPECT_EQ(told, 1);
}

TEST_F(SilentOutput, AStoppedOrReplacedClipIsNotToldOfAndAnEmptyOneIsOverOnTheNextTurn) {
    output.Start(MakeClip(500), false);
    scheduler.Advance(200);
    output.Stop();
    scheduler.Advance(1000);
    EXPECT_EQ(told, 0);

    output.Start(MakeClip(500), false);
    scheduler.Advance(200);
    output.Start(MakeClip(500), true);
    scheduler.Advance(1000);
    EXPECT_EQ(told, 0) << "a clip started suspended ran";
    output.Resume();
    scheduler.Advance(500);
    EXPECT_EQ(told, 1);

    output.Start(std::make_shared<PWSpeechClip>(), false);
    EXPECT_EQ(told, 1) << "told inside Start()";
    scheduler.Advance(0);
    EXPECT_EQ(told, 2);
}

} // namespace
