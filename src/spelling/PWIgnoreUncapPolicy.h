#pragma once

#include "text/TextTypes.h"

class PWSPText;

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
