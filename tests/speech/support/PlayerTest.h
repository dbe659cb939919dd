#pragma once

#include "panes/windows/PWDisplayMgr.h"
#include "speech/PWTextToSpeechPlayer.h"
#include "tests/panes/support/PaneTest.h"
#include "tests/speech/support/SpeechTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Plays silently, and keeps every clip that it was given.
class ClipLog : public PWSilentSpeechOutput {
public:
    void Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) override {
        mClips->push_back(clip);
        PWSilentSpeechOutput::Start(std::move(clip), suspended);
        if (*mOnStart)
            (*mOnStart)();
    }

    std::shared_ptr<std::function<void()>> mOnStart = std::make_shared<std::function<void()>>();

    /// Shared, since the engine owns the output.
    std::shared_ptr<std::vector<std::shared_ptr<const PWSpeechClip>>> mClips =
        std::make_shared<std::vector<std::shared_ptr<const PWSpeechClip>>>();
};

/// The one window, with its pane in front.
class TestDisplays : public PWDisplayMgr {
public:
    PWDisplayPane* GetActiveDisplayPane() const override { return pane; }
    PWDocument* GetActiveDocument() const override { return document; }
    PWSplitView* GetActiveSplitView() const override { return nullptr; }
    PWTextDisplay* GetTextDisplayOf(const PWDocument&) const override { return pane; }
    PWSplitView* GetSplitViewOf(const PWDocument&) const override { return nullptr; }

    TestPane* pane = nullptr;
    PWDocument* document = nullptr;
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
    /// What the window calls the document in front; none at first.
    void SetActiveDocument(PWDocument* document) { mDisplays->document = document; }

    /// The queue as "actor's voice id: text".
    [[nodiscard]] std::vector<std::string> DescribeQueue() const;
    /// Lets the clock and the engine run until the condition holds, for a few seconds at most.
    void RunUntil(const std::function<bool()>& condition);
    /// Lets it all run until the player has stopped; the selection each time a clip reached the output.
    std::vector<std::string> PlayToEnd();

    static inline const PWVoiceSpec kMaraVoice{"en-us+f3", PWVoiceSpec::Speed::Fast, PWVoiceSpec::Pitch::High,
                                               PWVoiceSpec::Gender::Female, PWVoiceSpec::Age::Adult};
    static inline const PWVoiceSpec kOtisVoice{"en-us+m3", PWVoiceSpec::Speed::Slow, PWVoiceSpec::Pitch::Low,
                                               PWVoiceSpec::Gender::Male, PWVoiceSpec::Age::Adult};
    static inline const PWVoiceSpec kNarratorVoice{"en-us", PWVoiceSpec::Speed::Medium, PWVoiceSpec::Pitch::Normal,
                                                   PWVoiceSpec::Gender::Male, PWVoiceSpec::Age::Adult};

private:
    TestDisplays* mDisplays = nullptr;
    PWScopedInstance<PWDisplayMgr> mDisplayMgr;
    std::shared_ptr<std::vector<std::shared_ptr<const PWSpeechClip>>> mClips;
    std::shared_ptr<std::function<void()>> mOnStart;
    std::unique_ptr<PWTextToSpeechEngine> mEngine;
    std::shared_ptr<PWTextToSpeechPlayer> mPlayer;
};
