#pragma once

#include "core/PWNoncopyable.h"
#include "printing/assistant/PWFormatChecker.h"

#include <memory>
#include <optional>
#include <set>

/// Takes the writer through a script's format problems, one paragraph at a time, and mends those that it can.
/// The paragraph at the selection is the current one.
class PWProofreader : pw::noncopyable {
public:
    PWProofreader();
    ~PWProofreader();

    /// The script to work on, or null. What was ignored in another is forgotten.
    void SetText(const std::shared_ptr<PWSPText>& text);
    /// All are on at first.
    [[nodiscard]] bool IsRuleOn(FormatRule rule) const { return !mRulesOff.contains(rule); }
    void SetRuleOn(FormatRule rule, bool on);

    /// Forgets the current problem, as when the script may be edited.
    void Reset();
    void CheckCurrentParagraph();
    /// Selects the next paragraph that has a problem, going round the end; dual dialogue is opened for that.
    /// False, with the selection as it was, when there is none.
    bool FindNextProblem();

    /// Both are empty after a reset.
    [[nodiscard]] const std::string& GetMessage() const { return mMessage; }
    [[nodiscard]] std::string GetFixDescription() const;
    [[nodiscard]] bool HasReportableProblem() const { return mProblem && IsRuleOn(mProblem->rule); }
    [[nodiscard]] bool CanFix() const;
    /// One undo step. It does nothing if the problem is no longer at the selection.
    void Fix();
    /// Passes over this problem of this paragraph from now on, wherever edits move it.
    void IgnoreThis();

private:
    class Ignored;
    struct Problem {
        FormatRule rule;
        PWFormatChecker::Paragraph paragraph;
    };

    [[nodiscard]] std::optional<FormatRule> FindBrokenRule(const PWFormatChecker& checker, int index) const;
    void SelectParagraph(const PWFormatChecker& checker, int index);

    std::shared_ptr<PWSPText> mText;
    std::unique_ptr<Ignored> mIgnored;
    std::set<FormatRule> mRulesOff;
    std::optional<Problem> mProblem;
    std::string mMessage;
};
