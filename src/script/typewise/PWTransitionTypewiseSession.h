#pragma once

#include "script/typewise/PWTypewiseSession.h"

/// Completes a transition, which is one part.
class PWTransitionTypewiseSession final : public PWTypewiseSession {
public:
    using PWTypewiseSession::PWTypewiseSession;

    [[nodiscard]] TextPart ComputePart() const override { return TextPart::Transition; }
    [[nodiscard]] std::string GetPartText() const override {
        return PWTextElement::TrimBlanks(GetParagraphText(), false);
    }
    [[nodiscard]] std::vector<std::string> GetListForPart(TextPart part) const override;
    [[nodiscard]] bool IsCaretAtPartEnd() const override { return IsCaretAtParagraphEnd(); }

protected:
    [[nodiscard]] std::unique_ptr<PWTextElement> CreateElementParser() const override;
};
