#pragma once

#include "script/cast/PWCharacterDataMgr.h"
#include "script/typewise/PWTypewiseSession.h"

#include <optional>

class PWCharacterElement;

/// Completes the name and the extension of a cue, and guesses who speaks next.
class PWCharacterTypewiseSession final : public PWTypewiseSession {
public:
    using PWTypewiseSession::PWTypewiseSession;

    void Reset() override;
    void SetText(PWSPText& text) override;
    /// Null unless that is the text which the session last worked on.
    [[nodiscard]] PWCharacterDataMgr* FindCharacterData(const PWSPText& text);

    [[nodiscard]] TextPart ComputePart() const override;
    [[nodiscard]] std::string GetPartText() const override;
    [[nodiscard]] std::vector<std::string> GetListForPart(TextPart part) const override;
    [[nodiscard]] bool IsCaretAtPartEnd() const override { return IsCaretAtOpenEnd(); }
    void SortForDisplay(std::vector<std::string>& names) override;

    /// An opening parenthesis starts the extension; so may Tab.
    bool HandleSpecialKey(const PWTextKeyEvent& event) override;
    bool HandleTab(const PWTextKeyEvent& event) override;

    /// In an exchange within one scene, the guess is the speaker before the last.
    void StartGuess() override;
    /// Empty once the paragraph has text.
    [[nodiscard]] std::string GetGuess() const override;
    [[nodiscard]] const std::string& GetStoredGuess() const { return mGuess; }
    bool AcceptGuess() override;

protected:
    [[nodiscard]] std::unique_ptr<PWTextElement> CreateElementParser() const override;

private:
    [[nodiscard]] PWCharacterElement Parse() const;
    [[nodiscard]] std::string FindSpeakerBeforeLast() const;
    void SetGuess(std::string guess);
    void MoveCaretBeforeContinued();
    void OpenParenthesis();

    std::string mGuess;
    std::optional<PWCharacterDataMgr> mCharacterData;
};
