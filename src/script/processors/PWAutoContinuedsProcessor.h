#pragma once

#include "text/processors/PWTextProcessor.h"

#include <string>
#include <string_view>
#include <vector>

class PWScript;
class PWSPText;

namespace notifications {
/// The sender is the text.
inline constexpr std::string_view kCharacterContinuedChanged = "character continued changed";
} // namespace notifications

/// Flags each cue whose character also had the scene's previous speech, for drawing to add "(CONT'D)" to.
/// The text itself is not changed, and no undo step is made.
class PWAutoContinuedsProcessor : public PWTextProcessor {
public:
    /// The script must have its text and its MORE and CONT'D settings.
    explicit PWAutoContinuedsProcessor(PWScript& script);

    /// Brings the flag of every cue up to date at once, that of the cue being typed included, as for printing.
    void UpdateAllContinueds();
    void ClearContinueds();
    /// Takes "(CONT'D)" out of the cues in which it was typed, when the flags are in use.
    void RemoveContinuedTexts();

    /// An edit takes the flags off its cues at once.
    void AddRange(const Range& range, bool priority) override;
    /// Looks at the scenes that were edited and at those in view, whatever the budget.
    void ProcessStep(int budget) override;

    /// Whether the cue is one of the `previous` speakers, which it then replaces. A voice-over interrupts them.
    [[nodiscard]] static bool IsRepeatedSpeaker(std::string_view cue, std::vector<std::string>& previous);
    [[nodiscard]] static bool IsVoiceOver(std::string_view cue);

protected:
    void ProcessRange(const Range& range, std::vector<Range>& requeue) override;

private:
    [[nodiscard]] bool IsSwitchedOn() const;
    void UpdateScenes(const Range& range, bool skipCueAtCaret);
    void UpdateScene(const Range& scene, bool skipCueAtCaret);
    void UpdateDualDialogue(int offset, std::vector<std::string>& previous);
    void SetContinued(int offset, bool continued);
    bool RemoveContinuedText(int offset, std::u16string_view words, Range& selection);
    void AnnounceChanges();

    PWScript& mScript;
    PWSPText& mScriptText;
    /// Until this is set, every scene is in need of a look.
    bool mHasSeenAll = false;
    bool mChanged = false;
};
