#include "speech/PXTextToSpeechEngineImp.h"
#include "tests/speech/support/SpeechTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

namespace {

using testing::ElementsAre;
using Heard = std::vector<std::string>;

constexpr PWTicks kLongAfter = 60'000;

TEST_F(SpeechTest, SpeaksTheTextIntoSamplesAndTellsEachWordInUTF16UnitsOfTheText) {
    // The clef lies outside the first plane, so code points and UTF-16 units part after it.
    const auto listener = Speak("Héllo 𝄞 wörld, <b>now</b>!");
    EXPECT_TRUE(Engine().IsSpeaking());
    EXPECT_TRUE(listener->mHeard.empty()); // Nothing is heard inside SpeakText().
    WaitForClip();

    const PWSpeechClip& clip = *LastClip();
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_GT(ClipLength(), 500);
    EXPECT_TRUE(std::ranges::any_of(clip.samples, [](std::int16_t sample) { return std::abs(sample) > 1000; }));
    EXPECT_TRUE(std::ranges::is_sorted(clip.words, {}, &PWSpeechClip::Word::frame));

    mScheduler.Advance(kLongAfter);
    // The markup is no markup: it is read out as text.
    EXPECT_THAT(listener->mHeard, testing::IsSupersetOf({"Héllo", "wörld", "b", "now", "end"}));
    EXPECT_EQ(listener->mHeard.back(), "end");
    EXPECT_FALSE(Engine().IsSpeaking());
}

TEST_F(SpeechTest, WordsAndTheEndArriveAsTheClipIsHeard) {
    const auto listener = Speak("Good morning to you all.");
    WaitForClip();
    mScheduler.Advance(0);
    EXPECT_THAT(listener->mHeard, ElementsAre("Good"));

    const PWTicks length = ClipLength();
    mScheduler.Advance(length - 1);
    EXPECT_THAT(listener->mHeard, ElementsAre("Good", "morning", "to", "you", "all"));
    mScheduler.Advance(1);
    EXPECT_THAT(listener->mHeard, ElementsAre("Good", "morning", "to", "you", "all", "end"));
}

TEST_F(SpeechTest, APauseHoldsTheWordsAndResumeGoesOnWhereItStopped) {
    Engine().Pause();
    EXPECT_FALSE(Engine().IsPaused()); // Nothing was being spoken.

    const auto listener = Speak("One two three four five six.");
    WaitForClip();
    mScheduler.Advance(0);
    Engine().Pause();
    Engine().Pause();
    EXPECT_TRUE(Engine().IsPaused());
    mScheduler.Advance(kLongAfter);
    EXPECT_THAT(listener->mHeard, ElementsAre("One"));

    Engine().Resume();
    EXPECT_FALSE(Engine().IsPaused());
    EXPECT_THAT(listener->mHeard, ElementsAre("One"));
    mScheduler.Advance(ClipLength());
    EXPECT_THAT(listener->mHeard, ElementsAre("One", "two", "three", "four", "five", "six", "end"));
}

TEST_F(SpeechTest, ATextSpokenWhilePausedWaitsForResume) {
    const auto first = Speak("Wait for it.");
    Engine().Pause();
    EXPECT_TRUE(Engine().IsPaused());
    const auto second = Speak("Now.");
    WaitForClip();
    mScheduler.Advance(kLongAfter);
    EXPECT_THAT(second->mHeard, ElementsAre());
    Engine().Resume();
    mScheduler.Advance(kLongAfter);
    EXPECT_THAT(first->mHeard, ElementsAre());
    EXPECT_THAT(second->mHeard, ElementsAre("Now", "end"));
}

TEST_F(SpeechTest, StoppingWhilePausedResumesAndTheStoppedSpeechHearsNothingMore) {
    const auto listener = Speak("Stop me if you can.");
    WaitForClip();
    mScheduler.Advance(0);
    Engine().Pause();
    Engine().StopSpeaking();
    EXPECT_FALSE(Engine().IsPaused());
    EXPECT_FALSE(Engine().IsSpeaking());
    mScheduler.Advance(kLongAfter);
    EXPECT_THAT(listener->mHeard, ElementsAre("Stop"));
}

TEST_F(SpeechTest, ANewSpeechDropsTheOneBeforeItEvenBeforeItsClipIsMade) {
    const auto first = Speak("The first speech is long enough to be cut short, truly it is.");
    const auto second = Speak("Second.");
    WaitForClip();
    mScheduler.Advance(kLongAfter);
    const auto third = Speak("Third.");
    WaitForClip();
    mScheduler.Advance(kLongAfter);
    EXPECT_THAT(first->mHeard, ElementsAre());
    EXPECT_THAT(second->mHeard, ElementsAre("Second", "end"));
    EXPECT_THAT(third->mHeard, ElementsAre("Third", "end"));
}

TEST_F(SpeechTest, AListenerThatHasGoneHearsNothingAndTheSpeechStillEnds) {
    auto listener = Speak("Nobody is listening.");
    listener.reset();
    WaitForClip();
    mScheduler.Advance(kLongAfter);
    EXPECT_FALSE(Engine().IsSpeaking());
}

/// Shows nothing word by word, as the table read's highlight, which moves by paragraphs.
class EndListener : public SpeechListener {
public:
    using SpeechListener::SpeechListener;
    [[nodiscard]] bool FollowsWords() const override { return false; }
};

TEST_F(SpeechTest, AListenerThatDoesNotFollowWordsHearsThemAllJustBeforeTheEnd) {
    const std::string text = "Good morning to you all.";
    const auto listener = std::make_shared<EndListener>(u"Good morning to you all.");
    Engine().SpeakText(text, {}, listener);
    WaitForClip();
    const PWTicks length = ClipLength();
    mScheduler.Advance(length / 2);
    Engine().Pause();
    mScheduler.Advance(kLongAfter);
    Engine().Resume();
    mScheduler.Advance(length - length / 2 - 1);
    EXPECT_THAT(listener->mHeard, ElementsAre());
    mScheduler.Advance(1);
    EXPECT_THAT(listener->mHeard, ElementsAre("Good", "morning", "to", "you", "all", "end"));
    EXPECT_FALSE(Engine().IsSpeaking());
}

TEST_F(SpeechTest, AnEndToldAsThePauseCameIsHeardOnlyAfterResume) {
    const auto listener = std::make_shared<EndListener>(u"Hold that thought.");
    Engine().SpeakText("Hold that thought.", {}, listener);
    WaitForClip();
    mScheduler.Advance(ClipLength() / 2);
    Engine().Pause();
    Output().TellHeardNow();
    mScheduler.Advance(kLongAfter);
    EXPECT_THAT(listener->mHeard, ElementsAre());
    EXPECT_TRUE(Engine().IsSpeaking());
    Engine().Resume();
    EXPECT_THAT(listener->mHeard, ElementsAre()); // Nothing is heard inside Resume().
    mScheduler.Advance(0);
    EXPECT_THAT(listener->mHeard, ElementsAre("Hold", "that", "thought", "end"));
    EXPECT_FALSE(Engine().IsSpeaking());
}

/// Goes straight on to the next text at each end, as a table read does.
class ChainedListener : public SpeechListener {
public:
    ChainedListener(PWTextToSpeechEngine& engine, std::vector<std::string> texts)
        : SpeechListener(u""), mEngine(engine), mTexts(std::move(texts)) {}

    bool FinishedSpeaking() override {
        SpeechListener::FinishedSpeaking();
        if (mNext == mTexts.size())
            return false;
        mEngine.SpeakText(mTexts[mNext++], {}, mSelf.lock());
        return true;
    }

    std::weak_ptr<ChainedListener> mSelf;

private:
    PWTextToSpeechEngine& mEngine;
    std::vector<std::string> mTexts;
    std::size_t mNext = 0;
};

TEST_F(SpeechTest, AListenerMaySpeakTheNextTextFromItsEndOfSpeech) {
    const auto chain = std::make_shared<ChainedListener>(Engine(), std::vector<std::string>{"Two.", "Three."});
    chain->mSelf = chain;
    Engine().SpeakText("One.", {}, chain);
    RunUntil([&] { return std::ranges::count(chain->mHeard, "end") == 3; });
    EXPECT_EQ(std::ranges::count(chain->mHeard, "end"), 3);
    EXPECT_FALSE(Engine().IsSpeaking());
}

TEST_F(SpeechTest, TheSpeedAndAVoiceNotInstalledReachTheSynthesiser) {
    const std::string text = "A sentence of a fair few words, to be timed.";
    Speak(text, PWVoiceSpec("en-us", PWVoiceSpec::Speed::VerySlow, PWVoiceSpec::Pitch::Normal,
                            PWVoiceSpec::Gender::Male, PWVoiceSpec::Age::Adult));
    WaitForClip();
    const PWTicks slow = ClipLength();
    Speak(text, PWVoiceSpec("en-us", PWVoiceSpec::Speed::VeryFast, PWVoiceSpec::Pitch::Normal,
                            PWVoiceSpec::Gender::Male, PWVoiceSpec::Age::Adult));
    WaitForClip();
    const PWTicks fast = ClipLength();
    EXPECT_GT(slow, 3 * fast);

    // Not installed: the substitute speaks, at medium speed.
    const auto listener =
        Speak(text, PWVoiceSpec("Microsoft Anna", PWVoiceSpec::Speed::VerySlow, PWVoiceSpec::Pitch::Normal,
                                PWVoiceSpec::Gender::Female, PWVoiceSpec::Age::Adult));
    WaitForClip();
    EXPECT_GT(ClipLength(), fast);
    EXPECT_LT(ClipLength(), slow);
    mScheduler.Advance(kLongAfter);
    EXPECT_EQ(listener->mHeard.back(), "end");
}

} // namespace
