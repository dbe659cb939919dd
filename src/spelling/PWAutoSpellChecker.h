#pragma once

#include "spelling/PWSpellCheckProcessor.h"

#include <string>

/// Spell-as-you-type for one text: the processor, joined to the text's notifications and to its spell manager.
class PWAutoSpellChecker : public PWSpellCheckProcessor {
public:
    /// The text may be null until `SetText`.
    PWAutoSpellChecker(PWTextInterface* text, std::shared_ptr<PWSpellCheck> manager);
    ~PWAutoSpellChecker() override;

    void Notify(const PWNotification& notification) override;

    /// The word in the range is ignored everywhere in the document.
    void IgnoreAllInRange(const PWRange& range);
    /// The occurrence is ignored.
    void IgnoreRange(const PWRange& range);
    void IgnoreSelection();
    void IgnoreAll(const std::string& word);
    /// The word in the range joins the user dictionary.
    void LearnInRange(const PWRange& range);
    [[nodiscard]] PWSpellResult FindNextFinding(const PWRange& range);
    void FinishChecking();
    /// Queues the whole of a new text.
    void SetText(PWTextInterface* text);

protected:
    void RecheckVisiblePart();
};
