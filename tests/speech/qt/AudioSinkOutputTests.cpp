#include "speech/qt/PXAudioSinkSpeechOutput.h"
#include "tests/core/support/DrivenScheduler.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const PWSpeechClip> MakeClip(int milliseconds) {
    auto clip = std::make_shared<PWSpeechClip>();
    clip->sampleRate = 22050;
    clip->samples.assign(static_cast<std::size_t>(22050 * milliseconds / 1000), 1000);
    return clip;
}

TEST(AudioSinkOutput, WithoutADeviceAClipPlaysSilentlyByTheClock) {
    if (PXAudioSinkSpeechOutput::HasOutputDevice())
        GTEST_SKIP() << "this machine has a sound output";
    DrivenScheduler scheduler;
    PXAudioSinkSpeechOutput output;
    EXPECT_EQ(output.GetPlayedFrames(), 0);
    output.Start(MakeClip(1000), false);
    EXPECT_FALSE(output.IsAudible());
    scheduler.Advance(500);
    EXPECT_EQ(output.GetPlayedFrames(), 22050 / 2);
    output.Suspend();
    scheduler.Advance(5000);
    EXPECT_EQ(output.GetPlayedFrames(), 22050 / 2);
    output.Resume();
    scheduler.Advance(5000);
    EXPECT_EQ(output.GetPlayedFrames(), 22050);
    output.Stop();
    EXPECT_EQ(output.GetPlayedFrames(), 0);
}

TEST(AudioSinkOutput, AnEmptyClipIsOverAtOnce) {
    DrivenScheduler scheduler;
    PXAudioSinkSpeechOutput output;
    output.Start(std::make_shared<PWSpeechClip>(), false);
    EXPECT_FALSE(output.IsAudible());
    EXPECT_EQ(output.GetPlayedFrames(), 0);
}

} // namespace
