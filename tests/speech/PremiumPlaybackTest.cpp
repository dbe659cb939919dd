#include "speech/PWEngineVoiceNames.h"
#include "speech/PWMP3Decoding.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/speech/support/MP3Fixtures.h"
#include "tests/speech/support/SpeechTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

namespace {

using testing::ElementsAre;

TEST(MP3DecodingTest, AToneComesBackAsMonoSamplesOfItsLength) {
    const std::string mp3 = EncodeToneAsMP3(500);
    ASSERT_FALSE(mp3.empty());
    const PWSpeechClip clip = pw::speech::DecodeMP3(mp3);
    EXPECT_EQ(clip.sampleRate, 22050);
    // The encoder pads a little at both ends.
    EXPECT_NEAR(static_cast<double>(clip.GetFrameCount()), 22050 / 2, 22050 / 10);
    EXPECT_TRUE(std::ranges::any_of(clip.samples, [](std::int16_t s) { return std::abs(s) > 8000; }));
    EXPECT_TRUE(clip.words.empty());
}

TEST(MP3DecodingTest, WhatIsNoMP3GivesNothing) {
    for (const std::string& bytes : {std::string(), std::string("not an mp3 at all"), std::string(4096, '\0')}) {
        const PWSpeechClip clip = pw::speech::DecodeMP3(bytes);
        EXPECT_TRUE(clip.samples.empty());
    }
    EXPECT_TRUE(pw::speech::DecodeMP3File("/nonexistent/voice.mp3").samples.empty());
}

TEST_F(SpeechTest, APremiumFileIsPlayedFromMemoryAndItsEndIsHeardAsItEnds) {
    const TemporaryFolder folder;
    const std::string path = folder.Write("clip.mp3", EncodeToneAsMP3(400));
    auto listener = std::make_shared<SpeechListener>(u"");
    Engine().SpeakPremiumText(path, listener);
    std::remove(path.c_str()); // it has been read already
    EXPECT_TRUE(Engine().IsSpeaking());
    WaitForClip();
    EXPECT_EQ(LastClip()->sampleRate, 22050);

    mScheduler.Advance(ClipLength() - 20);
    EXPECT_THAT(listener->mHeard, ElementsAre());
    Engine().Pause();
    mScheduler.Advance(60'000);
    EXPECT_THAT(listener->mHeard, ElementsAre());
    Engine().Resume();
    mScheduler.Advance(20);
    EXPECT_THAT(listener->mHeard, ElementsAre("end"));
    EXPECT_FALSE(Engine().IsSpeaking());
}

TEST_F(SpeechTest, AFileThatDoesNotDecodeEndsAtOnceButNotInsideTheCall) {
    const TemporaryFolder folder;
    auto listener = std::make_shared<SpeechListener>(u"");
    Engine().SpeakPremiumText(folder.Write("bad.mp3", "garbage"), listener);
    EXPECT_THAT(listener->mHeard, ElementsAre());
    mScheduler.Advance(0);
    mScheduler.Advance(0);
    EXPECT_THAT(listener->mHeard, ElementsAre("end"));
}

TEST_F(SpeechTest, AnEmptyPathPlaysNothingAndWhatPlaysGoesOn) {
    const TemporaryFolder folder;
    auto playing = std::make_shared<SpeechListener>(u"");
    Engine().SpeakPremiumText(folder.Write("clip.mp3", EncodeToneAsMP3(400)), playing);
    WaitForClip();
    auto nobody = std::make_shared<SpeechListener>(u"");
    Engine().SpeakPremiumText("", nobody);
    EXPECT_TRUE(Engine().IsSpeaking());
    mScheduler.Advance(ClipLength() + 20);
    EXPECT_THAT(playing->mHeard, ElementsAre("end"));
    EXPECT_THAT(nobody->mHeard, ElementsAre());
}

} // namespace

namespace {

TEST_F(SpeechTest, FilesNameTheVoicesThatAreInstalledAndKeepTheIdsOfOthers) {
    const PWEngineVoiceNames names;
    const std::string name = names.GetVoiceNameOrID("en-us+f3");
    EXPECT_EQ(name, Engine().GetVoiceName("en-us+f3"));
    EXPECT_NE(name, "en-us+f3");
    EXPECT_EQ(names.GetVoiceIDOrName(name), "en-us+f3");
    EXPECT_EQ(names.GetVoiceNameOrID("HKEY_LOCAL_MACHINE\\Voices\\Tokens\\Mark"),
              "HKEY_LOCAL_MACHINE\\Voices\\Tokens\\Mark");
    EXPECT_EQ(names.GetVoiceIDOrName("No Such Voice"), "No Such Voice");
    EXPECT_EQ(names.GetVoiceNameOrID(""), "");
}

} // namespace
