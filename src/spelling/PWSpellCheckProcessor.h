#pragma once

#include "core/messaging/PWObserver.h"
#include "platform/spelling/PWSpellResult.h"
#include "text/TextTypes.h"
#include "text/processors/PWTextProcessor.h"

#include <memory>

class PWSpellCheck;

/// Marks what the spell-check service finds in a text, in idle time, a little at a time.
///
/// An edit only makes its paragraphs dirty; the marks follow at the next idle steps, and only in the part of the
/// text that shows. The word being typed is left alone until the caret leaves it. A mark is a format change without
/// undo, written only where it changes, so the text is never modified by it.
class PWSpellCheckProcessor : public PWTextProcessor, public PWObserver {
public:
    static constexpr double kStepsPerSecond = 2;

    /// A listed processor hears of its text's edits; a temporary one, for a column of dual dialogue, is not.
    PWSpellCheckProcessor(PWTextInterface* text, std::shared_ptr<PWSpellCheck> manager, bool listed);

    [[nodiscard]] bool WantsIdleTime() const override;
    void ProcessStep(int budget) override;
    void Notify(const PWNotification& /*notification*/) override {}

    [[nodiscard]] virtual std::vector<PWSpellResult> CheckRange(const PWRange& range, SpellCheckMode mode);
    virtual void ClearMarks(const PWRange& range);
    /// Marks the findings of the range and clears the rest of it. A finding under the caret goes to `pending`.
    virtual void CheckAndMark(const PWRange& range, std::vector<Range>* pending, SpellCheckMode mode);

    void MarkRange(bool mark, const PWRange& range);
    void SetSkipCurrentWord(bool skip);
    [[nodiscard]] bool GetSkipCurrentWord() const { return mSkipCurrentWord; }
    [[nodiscard]] const std::shared_ptr<PWSpellCheck>& GetSpellManager() const { return mSpellManager; }

    /// Checks a range now, whole paragraphs of it.
    void ProcessRange(const Range& range, std::vector<Range>& requeue) override;

protected:
    [[nodiscard]] Range GetWordAtSelection() const;

private:
    int MarkFinding(int from, const PWSpellResult& finding, std::vector<Range>* pending);

    std::shared_ptr<PWSpellCheck> mSpellManager;
    bool mAutoSpellEnabled;
    bool mSkipCurrentWord = true;
    int mLastWordStart = -1;
};
