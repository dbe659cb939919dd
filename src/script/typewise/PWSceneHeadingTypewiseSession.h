#pragma once

#include "script/typewise/PWTypewiseSession.h"

class PWSceneHeading;

/// Completes the intro, the location and the time of day of a scene heading, and the separators between them.
class PWSceneHeadingTypewiseSession final : public PWTypewiseSession {
public:
    using PWTypewiseSession::PWTypewiseSession;

    [[nodiscard]] TextPart ComputePart() const override;
    [[nodiscard]] std::string GetPartText() const override;
    [[nodiscard]] std::vector<std::string> GetListForPart(TextPart part) const override;
    [[nodiscard]] bool IsCaretAtPartEnd() const override { return IsCaretAtParagraphEnd(); }
    /// Offers the list of the next part.
    bool HandleTab(const PWTextKeyEvent& event) override;
    void AppendSeparator(std::string& suffix) const override;
    void CompleteSeparator() override;

protected:
    [[nodiscard]] std::unique_ptr<PWTextElement> CreateElementParser() const override;

private:
    [[nodiscard]] PWSceneHeading Parse() const;
    /// The first whose list has entries.
    [[nodiscard]] TextPart GetDefaultPart() const;
};
