#pragma once

#include "speech/PWTextToSpeechPlayer.h"
#include "tests/panes/support/OneScriptWindow.h"
#include "tests/panes/support/PaneTest.h"
#include "tests/speech/support/SpeechTest.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Plays silently, and keeps every clip that it was given, or only notes it.
class ClipLog : public PWSilentSpeechOutput {
public:
    using Noted = std::vector<std::weak_ptr<const PWSpeechClip>>;

    void Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) override {
        if (*mKeep)
            mClips->push_back(clip);
        mNoted->push_back(clip);
        *mMostLive = std::max(*mMostLive, CountLive(*mNoted));
        PWSilentSpeechOutput::Start(std::move(clip), suspended);
        if (*mOnStart)
            (*mOnStart)();
    }

    /// The clips given so far whose samples are still held, by anyone.
    [[nodiscard]] static int CountLive(const Noted& noted) {
        return static_cast<int>(std::ranges::count_if(noted, [](const auto& clip) { return !clip.expired(); }));
    }

    [[nodiscard]] std::string GetSilenceReason() const override { return *mSilence; }

    std::shared_ptr<std::function<void()>> mOnStart = std::make_shared<std::function<void()>>();
    /// What it says of itself before it plays: empty while it can be heard.
    std::shared_ptr<std::string> mSilence = std::make_shared<std::string>();

    // Shared, since the engine owns the output.
    std::shared_ptr<std::vector<std::shared_ptr<const PWSpeechClip>>> mClips =
        std::make_shared<std::vector<std::shared_ptr<const PWSpeechClip>>>();
    std::shared_ptr<bool> mKeep = std::make_shared<bool>(true);
    std::shared_ptr<Noted> mNoted = std::make_shared<Noted>();
    /// The most clips that were alive as one started, itself included.
    std::shared_ptr<int> mMostLive = std::make_shared<int>(0);
};

/// A script in a pane, a speech engine on the test's clock, and a table-read player.
/// The script has the actors MARA VOICE, OTIS VOICE and NARRATOR VOICE, with different voices; the characters MARA
/// and OTIS are read by the first two and the narrator by the third.
class PlayerTest : public PaneTest {
protected:
    PlayerTest();
    ~PlayerTest() override;

    /// Opens the paragraphs in the pane and gives the script its cast.
    void OpenScript(const Paragraphs& paragraphs);
    [[nodiscard]] PWTextToSpeechPlayer& Player() { return *mPlayer; }
    [[nodiscard]] PWTextToSpeechEngine& Engine() { return *mEngine; }
    [[nodiscard]] const std::vector<std::shared_ptr<const PWSpeechClip>>& Heard() const { return *mClips; }
    /// From now on the test keeps no clip alive, and LiveClips() tells how many the program still holds.
    void KeepNoClips();
    [[nodiscard]] int LiveClips() const { return ClipLog::CountLive(*mNoted); }
    [[nodiscard]] std::size_t ClipsStarted() const { return mNoted->size(); }
    [[nodiscard]] int MostLiveClipsAtAStart() const { return *mMostLive; }
    /// What the window calls the document in front; none at first.
    void SetActiveDocument(PWDocument* document) { mDisplays->document = document; }

    /// The queue as "actor's voice id: text".
    [[nodiscard]] std::vector<std::string> DescribeQueue() const;
    /// Lets the clock and the engine run until the condition holds, for a few seconds at most.
    void RunUntil(const std::function<bool()>& condition);
    /// Waits until the exports dispatched so far have been written and what they told the UI thread has run.
    void FinishExports();
    /// Lets it all run until the player has stopped; the selection each time a clip reached the output.
    std::vector<std::string> PlayToEnd();

    static inline const PWVoiceSpec kMaraVoice{"en-us+f3", PWVoiceSpec::Speed::Fast, PWVoiceSpec::Pitch::High,
                                               PWVoiceSpec::Gender::Female, PWVoiceSpec::Age::Adult};
    static inline const PWVoiceSpec kOtisVoice{"en-us+m3", PWVoiceSpec::Speed::Slow, PWVoiceSpec::Pitch::Low,
                                               PWVoiceSpec::Gender::Male, PWVoiceSpec::Age::Adult};
    static inline const PWVoiceSpec kNarratorVoice{"en-us", PWVoiceSpec::Speed::Medium, PWVoiceSpec::Pitch::Normal,
                                                   PWVoiceSpec::Gender::Male, PWVoiceSpec::Age::Adult};

private:
    OneScriptWindow* mDisplays = nullptr;
    PWScopedInstance<PWDisplayMgr> mDisplayMgr;
    std::shared_ptr<std::vector<std::shared_ptr<const PWSpeechClip>>> mClips;
    std::shared_ptr<std::function<void()>> mOnStart;
    std::shared_ptr<bool> mKeep;
    std::shared_ptr<ClipLog::Noted> mNoted;
    std::shared_ptr<int> mMostLive;
    std::unique_ptr<PWTextToSpeechEngine> mEngine;
    std::shared_ptr<PWTextToSpeechPlayer> mPlayer;
};
