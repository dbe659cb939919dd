#include "spelling/PWSpellCheckDialog.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/RangeSpecs.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWUserLiason.h"
#include "platform/spelling/SpellingNotifications.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "spelling/PWSPTextSpellMgr.h"
#include "spelling/PWSpellCheckedTextPane.h"
#include "tables/keys/SpellingStrings.h"
#include "tables/strings/PWStringResourceMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

namespace {

constexpr std::string_view kObserved[] = {notifications::kSelectionChanged, notifications::kPaneActivated,
                                          "Active Panel Changed", notifications::kActiveDocumentChanged};

std::string& LastReplacement() {
    static std::string replacement;
    return replacement;
}

std::string Text(const PWStringID& key) {
    return PWStringResourceMgr::GetString(key);
}

/// The command delegate of the script in the active window when a collaboration session shares it, or null.
PWSPTextCommandDelegate* SessionDelegateOf(PWStyledText* text) {
    auto* script = dynamic_cast<PWSPText*>(text);
    PWSPTextCommandDelegate* delegate = script != nullptr ? script->GetCommandDelegate() : nullptr;
    return delegate != nullptr && delegate->IsInSession() ? delegate : nullptr;
}

} // namespace

bool PWSpellCheckDialog::CanContinueAfterReplace() const {
    const PWSPTextCommandDelegate* delegate = SessionDelegateOf(GetEngineText());
    return delegate == nullptr || delegate->MayEditInSession();
}

void PWSpellCheckDialog::OnCollaborativeReplace(const std::string& inserted) {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const PWTextDisplay* display = displays != nullptr ? displays->GetActiveTextDisplay() : nullptr;
    if (inserted != LastReplacement() || display == nullptr)
        return;
    if (PWSPTextCommandDelegate* delegate = SessionDelegateOf(display->GetStyledText()))
        delegate->SetTrackedSelection1(PWRange());
}

PWSpellCheckDialog::PWSpellCheckDialog() {
    for (const std::string_view name : kObserved)
        pw::Notifications().AddObserver(this, name);
}

PWSpellCheckDialog::~PWSpellCheckDialog() {
    pw::Notifications().RemoveObserver(this);
}

PWScopedHandler PWSpellCheckDialog::KeepWalking() {
    return PWScopedHandler([this] { ++mWalking; }, [this] { --mWalking; });
}

void PWSpellCheckDialog::Notify(const PWNotification& notification) {
    if (mWalking > 0)
        return;
    const std::string_view name = notification.GetMessageName();
    PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    if (name == notifications::kSelectionChanged) {
        const auto* sender = dynamic_cast<const PWTextDisplay*>(notification.GetSender());
        if (sender && sender == GetTextDisplay())
            Refresh();
    } else if (name == notifications::kActiveDocumentChanged) {
        if (!displays || !displays->GetActiveDocument())
            DisableAll();
    } else if (displays && displays->GetActiveTextDisplay()) {
        EnableForText();
    } else {
        DisableAll();
    }
}

void PWSpellCheckDialog::Beep() const {
    if (PWUserLiason* liaison = PWUserLiason::GetInstance())
        liaison->Beep();
}

PWRange PWSpellCheckDialog::GetCurrentSelection() const {
    const PWStyledText* text = GetEngineText();
    return text ? text->GetSelectionOffsets() : PWRange(INT_MAX, 0);
}

void PWSpellCheckDialog::PlaceCaret(int offset) {
    if (PWStyledText* text = GetEngineText())
        text->SetSelection(PWRangeSpec(std::clamp(offset, 0, text->GetLength())));
}

void PWSpellCheckDialog::InvalidateVisible() {
    if (mSpellMgr)
        mSpellMgr->InvalidateRange(PWVisibleRangeSpec(), true);
}

// ---- Preparing and walking

void PWSpellCheckDialog::PrepareCheck() {
    mWrapped = mFinished = mSelectionOnly = false;
    mSpellMgr.reset();
    PWStyledText* text = GetEngineText();
    const auto* pane = dynamic_cast<const PWSpellCheckedTextPane*>(GetTextDisplay());
    if (!text || !pane) {
        mWrapStart = -1;
        return;
    }
    mCheckedSelection = mCheckRange = text->GetSelectionOffsets();
    mSpellMgr = std::make_shared<PWSPTextSpellMgr>(text, pane->CreateWordPolicy());
    const auto paragraphAt = [&](int offset) { return text->ResolveRange(PWParagraphRangeSpec(PWRangeSpec(offset))); };
    if (!mCheckRange.IsEmpty()) {
        if (text->GetLength() == 0)
            mCheckRange = {0, 0};
        else
            mCheckRange = {paragraphAt(mCheckRange.start).start, paragraphAt(mCheckRange.end).end};
        mSelectionOnly = true;
    } else {
        if (mCheckRange.IsNull())
            mCheckRange = {0, 0};
        if (text->GetLength() > 0) {
            const PWRange paragraph = paragraphAt(mCheckRange.start);
            mCheckRange = {paragraph.start, paragraph.end};
        }
        mWrapped = mContinueFromTop;
    }
    // A pass that runs from the top of the text, wrapped or begun there, has checked it all when it reaches the end.
    if (mWrapped)
        mWrapStart = mCheckRange.start;
    else if (!mSelectionOnly)
        mWrapStart = mCheckRange.start == 0 ? 0 : -1;
    mContinueFromTop = false;
    mSpellMgr->FinishChecking(1);
}

PWSpellResult PWSpellCheckDialog::FindNextProblem() {
    const PWScopedHandler walking = KeepWalking();
    // Each round either moves on by a paragraph or ends, so a text cannot hold the walk for longer than it is long.
    for (int rounds = 0; mSpellMgr; ++rounds) {
        PWStyledText* text = mSpellMgr->GetText();
        if (!text || rounds > 4 * text->GetLength() + 8)
            break;
        std::vector<PWSpellResult> findings =
            mSpellMgr->CheckRange(PWRangeSpec(mCheckRange.start, mCheckRange.end), SpellCheckMode::Walk);
        PWSpellCheck::MergeFindingParts(findings);
        if (!findings.empty() && findings.front().findingKind == SpellFinding::ContinueWalk) {
            const PWRange at = findings.front().findingRange;
            text->SetSelection(PWRangeSpec(at.start, at.end));
            const bool wrapped = mWrapped;
            const int wrapStart = mWrapStart;
            PrepareCheck();
            mWrapped = wrapped;
            mWrapStart = wrapStart;
            continue;
        }
        // A sentence is checked whole, but what lies before the walk's place has been answered already.
        std::erase_if(findings, [&](const PWSpellResult& f) { return f.findingRange.start < mCheckRange.start; });
        if (mSelectionOnly) {
            const PWRange selection = mCheckedSelection;
            std::erase_if(findings, [&](const PWSpellResult& finding) {
                return finding.findingRange.start < selection.start || finding.findingRange.end > selection.end;
            });
        }
        if (!findings.empty()) {
            const PWSpellResult& first = findings.front();
            mCheckedSelection = first.findingRange;
            mCheckRange.start = first.findingRange.start;
            return first;
        }

        const int textEnd = text->GetLength();
        if (mCheckRange.end < textEnd && !mSelectionOnly) {
            PlaceCaret(mCheckRange.end + 1);
            const bool wrapped = mWrapped;
            const int wrapStart = mWrapStart;
            PrepareCheck();
            mWrapped = wrapped;
            mWrapStart = wrapStart;
            continue;
        }
        if (!AskToContinue()) {
            const PWRange selection = GetCurrentSelection();
            PlaceCaret(selection.IsNull() ? 0 : selection.end);
            PrepareCheck();
            mFinished = true;
            return {};
        }
        if (mSelectionOnly)
            PlaceCaret(mCheckedSelection.end);
        else
            PlaceCaret(0);
        PrepareCheck();
    }
    return {};
}

bool PWSpellCheckDialog::AskToContinue() {
    using enum DialogResponse;
    if (mSelectionOnly) {
        return PWDialogFactory::Message(Text(strings::kSelectionCheckedQuestion),
                                        Text(strings::kSelectionCheckedDetail), DialogChoices::YesNo) == Yes;
    }
    if (mWrapStart == 0 || mWrapped) {
        PWDialogFactory::Message(Text(strings::kSpellingComplete));
        mWrapStart = -1;
        return false;
    }
    if (PWDialogFactory::Message(Text(strings::kSpellingWrapQuestion), Text(strings::kSpellingWrapDetail),
                                 DialogChoices::YesNo) != Yes)
        return false;
    mContinueFromTop = true;
    return true;
}

void PWSpellCheckDialog::SelectProblem(const PWRange& range) {
    if (PWStyledText* text = GetEngineText()) {
        SelectRange(range);
        RevealSelection();
        (void)text;
    }
}

bool PWSpellCheckDialog::TextChangedSinceCheck(const PWStyledText* text) const {
    return !text || !mSpellMgr || text != mSpellMgr->GetText() || text->GetSelectionOffsets() != mCheckedSelection;
}

void PWSpellCheckDialog::DisableAll() {
    if (!IsShown())
        return;
    SetWordText({});
    ClearSuggestions();
    EnableAllButtons(false);
    EnableChangeTo(false);
    EnableSuggestions(false);
    mSpellMgr.reset();
}

void PWSpellCheckDialog::EnableForText() {
    if (!IsShown())
        return;
    EnableStart(true);
    EnableChangeTo(true);
    EnableSuggestions(true);
    if (TextChangedSinceCheck(GetEngineText())) {
        ShowProblem(SpellFinding::None, {});
        ClearSuggestions();
        PrepareCheck();
    }
}

void PWSpellCheckDialog::ExtendCheckToTextEnd() {
    if (const PWStyledText* text = GetEngineText())
        mCheckRange.end = text->GetLength();
}

// ---- The answers

std::string PWSpellCheckDialog::GetCurrentWord() const {
    const PWStyledText* text = GetEngineText();
    const PWRange selection = GetCurrentSelection();
    return text ? text->GetText(PWRangeSpec(selection.start, selection.end), {.removeEmbeds = true}) : std::string();
}

void PWSpellCheckDialog::ChangeWord(const std::string& replacement) {
    const PWScopedHandler walking = KeepWalking();
    if (!mSpellMgr || !mSpellMgr->GetText())
        return;
    const PWRange selection = GetCurrentSelection();
    if (selection.IsEmpty()) {
        Beep();
        return;
    }
    Replace({.text = GetCurrentWord()}, replacement);
    LastReplacement() = replacement;
    mCheckRange.start = selection.start;
}

void PWSpellCheckDialog::ChangeAll(const std::string& replacement) {
    const PWScopedHandler walking = KeepWalking();
    Reset();
    PWStyledText* text = GetEngineText();
    const PWRange selection = GetCurrentSelection();
    if (!mSpellMgr || !GetTextDisplay() || !text || selection.IsEmpty() || text->IsSuspended()) {
        Beep();
        return;
    }
    LastReplacement() = replacement;
    const std::string word = GetCurrentWord();
    const int before = text->GetLength();
    ReplaceWordEverywhere(word, replacement);
    mCheckRange.start = std::min(GetCurrentSelection().start, text->GetLength());
    mCheckRange.end += text->GetLength() - before;
}

void PWSpellCheckDialog::DeleteWord(bool withSpaceBefore) {
    const PWScopedHandler walking = KeepWalking();
    PWStyledText* text = GetEngineText();
    const PWRange selection = GetCurrentSelection();
    if (!text || selection.IsEmpty()) {
        Beep();
        return;
    }
    {
        const PWUndoRecorder step(*text, UndoKind::Clear);
        text->DeleteText(PWRangeSpec(std::max(selection.start - (withSpaceBefore ? 1 : 0), 0), selection.end));
    }
    InvalidateVisible();
    mCheckRange.start = std::max(selection.start - (withSpaceBefore ? 1 : 0), 0);
    mCheckRange.end -= selection.end - selection.start;
}

void PWSpellCheckDialog::IgnoreWord() {
    Ignore([this](PWSPTextSpellMgr& spelling) { spelling.AddIgnoredRange(GetCurrentSelection()); });
}

void PWSpellCheckDialog::IgnoreAllWords() {
    Ignore([this](PWSPTextSpellMgr& spelling) { spelling.IgnoreAll(GetCurrentWord()); });
}

void PWSpellCheckDialog::Ignore(const std::function<void(PWSPTextSpellMgr&)>& ignore) {
    if (!mSpellMgr)
        return;
    ignore(*mSpellMgr);
    pw::Notifications().PostGenericNotification(notifications::kDocModified, mSpellMgr->GetText());
    SkipWord();
    InvalidateVisible();
}

void PWSpellCheckDialog::LearnWord() {
    if (!mLearnEnabled || !mSpellMgr)
        return;
    std::string word = GetCurrentWord();
    if (const auto stop = word.rfind('.'); stop != std::string::npos)
        word.erase(stop);
    mSpellMgr->Learn(word);
    mCheckRange.start = GetCurrentSelection().end;
}

void PWSpellCheckDialog::SkipWord() {
    const PWRange selection = GetCurrentSelection();
    if (selection.IsEmpty())
        Beep();
    else
        mCheckRange.start = selection.end;
}
