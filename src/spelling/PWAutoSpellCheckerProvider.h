#pragma once

#include <memory>

class PWAutoSpellChecker;
class PWSPTextSpellMgr;
class PWStyledText;

/// Makes the spell manager and the checker of a text that is not a script's, such as a board item's, and moves
/// them to the item's new text when it is replaced.
class PWAutoSpellCheckerProvider {
public:
    virtual ~PWAutoSpellCheckerProvider();

    /// A manager over the text with its own spelling data, and a checker that waits for `Attach`.
    virtual void InitForText(const std::shared_ptr<PWStyledText>& text);
    /// Moves the manager to the text, and has the checker check it; the first text readies a provider that
    /// `InitForText` has not. Empty for no text before then.
    virtual std::shared_ptr<PWAutoSpellChecker> Attach(const std::shared_ptr<PWStyledText>& text);

    [[nodiscard]] const std::shared_ptr<PWSPTextSpellMgr>& GetManager() const { return mManager; }

private:
    std::weak_ptr<PWStyledText> mServedText;
    std::shared_ptr<PWSPTextSpellMgr> mManager;
    std::shared_ptr<PWAutoSpellChecker> mChecker;
};
