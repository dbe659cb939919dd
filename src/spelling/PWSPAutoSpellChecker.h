#pragma once

#include "spelling/PWAutoSpellChecker.h"

class PWSPText;

/// Spell-as-you-type for a script: it also marks the columns of dual dialogue, and stops for good with its script.
///
/// It rests while the script's text does not allow it (while a session shares the script): its marks go when the
/// text stops allowing it, and the whole text is checked again once the text allows it again.
class PWSPAutoSpellChecker : public PWAutoSpellChecker {
public:
    PWSPAutoSpellChecker(PWSPText& text, std::shared_ptr<PWSpellCheck> manager);
    ~PWSPAutoSpellChecker() override;

    [[nodiscard]] bool IsEnabled() const override;
    void Notify(const PWNotification& notification) override;
    void ClearMarks(const PWRange& range) override;
    void CheckAndMark(const PWRange& range, std::vector<Range>* pending, SpellCheckMode mode) override;

private:
    /// At once, over the whole text and its columns of dual dialogue.
    void TakeMarksOff();
    /// Runs for each block of dual dialogue in the range, with its offset.
    void ForEachDualDialogue(const PWRange& range, const std::function<void(int offset)>& visitor) const;

    PWSPText& mScriptText;
};
