#pragma once

#include "text/TextTypes.h"

class PWSPText;
class PWStyledText;

/// Decides whether a sentence that starts in lower case is excused. This one excuses none.
class PWIgnoreUncapPolicy {
public:
    virtual ~PWIgnoreUncapPolicy() = default;
    [[nodiscard]] virtual bool ShouldIgnore(const PWRange& /*range*/) const { return false; }
};

/// Excuses a lower-case start inside a parenthetical, where "(beat)" is the custom.
class PWIgnoreUncapInParentheticals : public PWIgnoreUncapPolicy {
public:
    /// The text must outlive the policy.
    explicit PWIgnoreUncapInParentheticals(const PWSPText& scriptText) : mScriptText(scriptText) {}
    [[nodiscard]] bool ShouldIgnore(const PWRange& range) const override;

private:
    const PWSPText& mScriptText;
};

/// Excuses a lower-case start of a line, as on a title page, whose lines are credits and labels rather than
/// sentences: "by" under the title, "and" between two writers, a parenthesis carried on to the next line. A lower-case
/// start after a full stop within a line is still a fault.
class PWIgnoreUncapAtLineStarts : public PWIgnoreUncapPolicy {
public:
    /// The text must outlive the policy.
    explicit PWIgnoreUncapAtLineStarts(const PWStyledText& text) : mText(text) {}
    [[nodiscard]] bool ShouldIgnore(const PWRange& range) const override;

private:
    const PWStyledText& mText;
};
