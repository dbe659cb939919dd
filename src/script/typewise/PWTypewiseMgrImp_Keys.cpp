#include "script/typewise/PWTypewiseMgrImp.h"

#include "core/strings/PWStringUtils.h"
#include "platform/analytics/PWAnalytics.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "script/text/PWTextKeyEvent.h"

namespace {

bool IsElementShortcut(const PWTextKeyEvent& event) {
    const bool withControlAlone = event.IsControlDown() && !event.IsAltDown() && !event.IsShiftDown();
    const PWElementList* elements = event.GetText().GetElementList();
    return (event.GetKey().IsFunctionKey() || withControlAlone) && elements && elements->FindElementByKeyEvent(event);
}

int GetCaretMovement(const PWKey& key) {
    return key.GetCode() == KeyCode::Backspace ? -1 : PWStringUtils::GetUTF16Length(key.GetText());
}

char16_t GetCapital(const PWTextKeyEvent& event) {
    return PWStringUtils::ToUpperChar(event.GetKey().GetCharacter());
}

} // namespace

// ---- Before the text gets a key

bool PWTypewiseMgrImp::PreCharTyped(const PWTextKeyEvent& event) {
    if (GetState() == TypewiseState::List && mSession->GetCaret() != mSession->listCaret)
        CancelSession();
    if (IsElementShortcut(event)) {
        if (GetState() == TypewiseState::List)
            EndSession(true);
        CloseWindow();
        return false;
    }
    if (!event.GetElement())
        return false;

    SelectSession(event.GetText(), event.GetElement()->GetElementType());
    mSession->consumed = false;
    const bool used = DispatchKey(event);
    if (GetState() == TypewiseState::List)
        mExpectedCaret = mSession->GetCaret() + (used ? 0 : GetCaretMovement(event.GetKey()));
    return used;
}

bool PWTypewiseMgrImp::DispatchKey(const PWTextKeyEvent& event) {
    if (GetState() == TypewiseState::ElementsMenu || GetState() == TypewiseState::Alternates)
        return KeyInMenu(event);
    TypeDoubledLetter(event);
    if (mSession->HandleSpecialKey(event))
        return true;
    if (event.GetKey().GetText() == " ") {
        mSession->consumed = mSession->IsParagraphEmpty() && StartListSession(event);
        return mSession->consumed;
    }
    return GetState() == TypewiseState::List ? KeyInList(event) : HandleIdleKey(event);
}

bool PWTypewiseMgrImp::KeyInMenu(const PWTextKeyEvent& event) {
    const PWKey& key = event.GetKey();
    mSession->consumed = true;
    const bool inElementsMenu = GetState() == TypewiseState::ElementsMenu;
    if (key.GetCode() == KeyCode::Enter) {
        if (inElementsMenu)
            PWAnalytics::TrackEvent("ChoseReturn", kElementChooserCategory);
        ChooseRow();
        return true;
    }
    if (IsWindowShown() && key.IsCharacterKey() && mWindow->SelectByLetter(key.GetCharacter())) {
        PWAnalytics::TrackEvent("ChoseLetter", kElementChooserCategory);
        ChooseRow();
        return true;
    }
    if (inElementsMenu)
        PWAnalytics::TrackEvent("Dismiss", kElementChooserCategory);
    CloseWindow();
    return key.GetCode() == KeyCode::Backspace;
}

bool PWTypewiseMgrImp::KeyInList(const PWTextKeyEvent& event) {
    switch (event.GetKey().GetCode()) {
    case KeyCode::UpArrow:
    case KeyCode::DownArrow:
    case KeyCode::RightArrow:
        EndSession(true);
        return true;
    case KeyCode::LeftArrow:
        EndSession(false);
        return false;
    case KeyCode::Enter:
        EndSession(true);
        LearnParagraphAtCaret(event);
        return false;
    case KeyCode::Backspace:
        // The reset marks the key consumed: the text has it, and it does not open the list again.
        if (mSession->IsParagraphEmpty())
            EndSession(false);
        return false;
    case KeyCode::Tab:
        return TabInList(event);
    case KeyCode::Escape:
        CloseWindow();
        mSession->consumed = true;
        return true;
    default:
        if (!RepeatsLetter(event))
            return false;
        ++mSession->cycleIndex;
        mRepeatedLetter = event.GetKey().GetText();
        return true;
    }
}

bool PWTypewiseMgrImp::RepeatsLetter(const PWTextKeyEvent& event) const {
    if (!IsWindowShown() || mWindow->GetItems().size() < 2 || !event.GetKey().IsCharacterKey() ||
        !PWStringUtils::IsSingleCharacter(mSession->prefix) || GetCapital(event) != mSession->lastLetter)
        return false;
    // A name such as AARON has to be typed as it is spelt.
    return FindFirstMatch(mSession->prefix + event.GetKey().GetText()).empty();
}

/// A writer who repeats a letter once and then types on, where no entry goes on with that letter, was not choosing a
/// row but spelling a new name such as LLOYD. Where one does (B, B, E with BEN), the letter goes on from the one B.
void PWTypewiseMgrImp::TypeDoubledLetter(const PWTextKeyEvent& event) {
    if (GetState() != TypewiseState::List || mSession->cycleIndex != 1 || !event.GetKey().IsCharacterKey() ||
        event.IsControlDown() || GetCapital(event) == mSession->lastLetter ||
        !FindFirstMatch(mSession->prefix + event.GetKey().GetText()).empty())
        return;
    mSession->cycleIndex = 0;
    event.GetText().TypeText(mRepeatedLetter);
}

bool PWTypewiseMgrImp::TabInList(const PWTextKeyEvent& event) {
    // After the last part of a heading, or a transition, Tab goes on to change the element.
    const bool staysInParagraph = mSession->part != TextPart::TimeOfDay && mSession->part != TextPart::Transition;
    const bool accepted = AcceptCompletion();
    LearnParagraphAtCaret(event);
    EndSession(false);
    return accepted && staysInParagraph;
}

bool PWTypewiseMgrImp::HandleIdleKey(const PWTextKeyEvent& event) {
    if (!HasText())
        return false;
    switch (event.GetKey().GetCode()) {
    case KeyCode::RightArrow:
        return IsEnabledFor(event) && mSession->AcceptGuess();
    case KeyCode::Enter:
        return !event.IsShiftDown() && EnterWhileIdle(event);
    case KeyCode::Backspace:
        mSession->consumed |= event.GetText().IsParagraphBlank();
        return false;
    case KeyCode::ForwardDelete:
        mSession->consumed |= mSession->IsCaretAtParagraphEnd();
        return false;
    case KeyCode::Tab:
        LearnParagraphAtCaret(event);
        return mSession->HandleTab(event);
    default:
        return false;
    }
}

bool PWTypewiseMgrImp::EnterWhileIdle(const PWTextKeyEvent& event) {
    mSession->AcceptGuess();
    if (event.GetText().IsParagraphBlank() && event.GetText().GetSelectionOffsets().IsEmpty()) {
        ShowElementsMenu();
        return true;
    }
    LearnParagraphAtCaret(event);
    return false;
}

void PWTypewiseMgrImp::LearnParagraphAtCaret(const PWTextKeyEvent& event) const {
    constexpr PWTextOptions kAsRead{.applyCase = true, .removeEmbeds = true, .omitted = OmittedText::PadAtEnd};
    if (!IsEnabledFor(event))
        return;
    PWSPText& text = event.GetText();
    const std::string paragraph = text.GetText(pw::textinterface::range::PARAGRAPH_TEXT, kAsRead);
    LearnParagraph(PWTextElement::TrimBlanks(paragraph), text, event.GetElement()->GetElementType());
}

// ---- After it

void PWTypewiseMgrImp::PostCharTyped(const PWTextKeyEvent& event) {
    if (!mSession->consumed && event.GetElement() && !IsElementShortcut(event))
        FollowKey(event);
    // Any key may have led to an empty cue.
    if (GetState() == TypewiseState::Idle)
        event.GetText().OfferTypewiseList();
}

void PWTypewiseMgrImp::FollowKey(const PWTextKeyEvent& event) {
    // The key may have taken the caret to another paragraph, or given this one another element.
    SelectSessionAtCaret(event.GetText());
    if (&GetSessionFor(event.GetElement()->GetElementType()) != mSession)
        return;

    if (GetState() != TypewiseState::List)
        KeyIdleAfter(event);
    else if (mSession->GetCaret() == mExpectedCaret)
        ContinueSession(event);
    else
        EndSession(false);
    if (GetState() == TypewiseState::List && PWStringUtils::IsSingleCharacter(mSession->prefix))
        mSession->lastLetter = GetCapital(event);
}

void PWTypewiseMgrImp::KeyIdleAfter(const PWTextKeyEvent& event) {
    if (GetState() != TypewiseState::Idle || event.IsControlDown())
        return;
    const KeyCode key = event.GetKey().GetCode();
    if (key == KeyCode::Character || key == KeyCode::Backspace || key == KeyCode::ForwardDelete) {
        StartListSession(event);
    } else if (key == KeyCode::Tab && tabToCharacterExtension && !mSession->IsParagraphEmpty()) {
        mSession->prefix.clear();
        ShowListAtCaret(event);
    }
}
