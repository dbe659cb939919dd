#pragma once

#include "script/typewise/PWCharacterTypewiseSession.h"
#include "script/typewise/PWSceneHeadingTypewiseSession.h"
#include "script/typewise/PWTransitionTypewiseSession.h"
#include "script/typewise/PWTypewiseMgr.h"

#include <memory>
#include <string>
#include <utility>

/// Typewise at work: one session for each kind of paragraph, of which one is current, and the pop-up window.
/// Only the current session has a text, and the window is open only while that session offers something.
class PWTypewiseMgrImp final : public PWTypewiseMgr {
public:
    /// The plain window never shows on a screen.
    explicit PWTypewiseMgrImp(std::unique_ptr<PWTypewiseWindow> window = std::make_unique<PWTypewiseWindow>());

    void Initialize() override;

    bool PreCharTyped(const PWTextKeyEvent& event) override;
    void PostCharTyped(const PWTextKeyEvent& event) override;
    bool HandleIdleKey(const PWTextKeyEvent& event) override;
    void OnMouseDown(const PWTextMouseEvent& event) override;

    void SelectSession(PWSPText& text, ElementType type) override;
    void RefreshAtSelection(PWSPText& text) override;
    void BeginCharacterGuess(PWSPText& text) override;
    void UpdateSession(bool force) override;
    bool ShowListAtCaret(const PWTextKeyEvent& event) override;
    bool ShowListForPrefix(const std::string& prefix) override;
    void ShowAlternates(PWSPText& text, const std::string& title, PWTypewiseWindow::Items rows, int current) override;
    void ChooseSelectedItem() override;
    void InsertCompletion(const std::string& text) override;
    void EndSession(bool accept) override;
    void CancelSession() override;
    void ResetSession() override;

    [[nodiscard]] TypewiseState GetState() const override { return HasText() ? mSession->state : TypewiseState::Idle; }
    void SetState(TypewiseState state) override { mSession->state = state; }
    [[nodiscard]] TextPart GetCurrentPart() const override { return mSession->part; }
    void SetPart(TextPart part) override { mSession->part = part; }
    [[nodiscard]] TextPart ComputePart() const override { return HasText() ? mSession->ComputePart() : TextPart::None; }
    [[nodiscard]] std::string GetParagraphText() const override {
        return HasText() ? mSession->GetParagraphText() : "";
    }
    [[nodiscard]] std::string GetCharacterGuess() const override { return mCharacterSession.GetStoredGuess(); }
    [[nodiscard]] std::string GetCompletionSuffix(const std::string& prefix) const override;
    void DrawInlineCompletion(const PWSPText& text, PWGraphics& graphics) const override;

    [[nodiscard]] PWTypewiseWindow& GetWindow() const override { return *mWindow; }
    void CloseWindow() override;
    [[nodiscard]] PWPoint GetWindowPosition() override;
    [[nodiscard]] std::string GetListTitle(PWSPText& text, const PWElement& element) override;

protected:
    void OnSpeakerLearnt(const PWSPText& text, const std::string& name) override;
    void OnCharactersReplaced(const PWSPText& text) override;

private:
    [[nodiscard]] bool HasText() const { return mSession->GetText() != nullptr; }
    [[nodiscard]] PWTypewiseSession& GetSessionFor(ElementType type);
    void SelectSessionAtCaret(PWSPText& text);

    // Offering and accepting
    [[nodiscard]] std::string FindFirstMatch(const std::string& prefix) const;
    /// False when nothing is left to offer.
    bool FillList(const std::string& prefix);
    void OfferList();
    bool StartListSession(const PWTextKeyEvent& event);
    void ContinueSession(const PWTextKeyEvent& event);
    [[nodiscard]] std::string GetAcceptedEntry(const std::string& prefix) const;
    [[nodiscard]] std::string GetAcceptSuffix(const std::string& prefix) const;
    bool AcceptCompletion();

    // Keys
    bool DispatchKey(const PWTextKeyEvent& event);
    bool KeyInList(const PWTextKeyEvent& event);
    bool TabInList(const PWTextKeyEvent& event);
    [[nodiscard]] bool RepeatsLetter(const PWTextKeyEvent& event) const;
    void TypeDoubledLetter(const PWTextKeyEvent& event);
    bool EnterWhileIdle(const PWTextKeyEvent& event);
    void FollowKey(const PWTextKeyEvent& event);
    void KeyIdleAfter(const PWTextKeyEvent& event);
    void LearnParagraphAtCaret(const PWTextKeyEvent& event) const;

    // The menu of elements, and that of alternate lines
    void ShowElementsMenu();
    /// The usage events of the elements menu are filed under this.
    static constexpr char kElementChooserCategory[] = "ElementChooserPopup";
    bool KeyInMenu(const PWTextKeyEvent& event);
    /// Takes the window's selected row, however it was chosen.
    void ChooseRow();
    void ChooseElement();
    void ChooseAlternate();

    PWDefaultTypewiseSession mDefaultSession{*this};
    PWSceneHeadingTypewiseSession mSceneHeadingSession{*this};
    PWCharacterTypewiseSession mCharacterSession{*this};
    PWTransitionTypewiseSession mTransitionSession{*this};
    PWTypewiseSession* mSession = &mDefaultSession;
    std::unique_ptr<PWTypewiseWindow> mWindow;
    /// Where the key that is being handled should leave the caret, if the list is to stay.
    int mExpectedCaret = 0;
    /// The last letter that moved the list's selection instead of being typed.
    std::string mRepeatedLetter;
    /// Where the cue that was counted last starts, and its name.
    std::pair<int, std::string> mCountedCue;
};
