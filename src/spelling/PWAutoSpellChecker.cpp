#include "spelling/PWAutoSpellChecker.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "platform/spelling/SpellingNotifications.h"
#include "spelling/PWSpellCheck.h"
#include "spelling/PWSpellingInvalidateRangeMessage.h"
#include "text/PWTextInterface.h"

PWAutoSpellChecker::PWAutoSpellChecker(PWTextInterface* text, std::shared_ptr<PWSpellCheck> manager)
    : PWSpellCheckProcessor(text, std::move(manager), true) {
    GetSpellManager()->SetHasAutoChecker();
    GetSpellManager()->AddUpdateCacheObserver(this);
    pw::Notifications().AddObserver(this, notifications::kSpellingOptionsChanged);
    SetEnabled(true);
    SetText(text);
}

PWAutoSpellChecker::~PWAutoSpellChecker() {
    pw::Notifications().RemoveObserver(this);
    GetSpellManager()->RemoveUpdateCacheObserver(this);
}

void PWAutoSpellChecker::SetText(PWTextInterface* text) {
    if (PWTextInterface* previous = GetText())
        pw::Notifications().RemoveObserverEntries(this, notifications::kInvalidateRange, previous);
    PWTextProcessor::SetText(text);
    if (!text)
        return;
    pw::Notifications().AddObserver(this, notifications::kInvalidateRange, text);
    AddRange(GetWholeRange(), false);
}

void PWAutoSpellChecker::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kInvalidateRange) {
        const auto* message = notification.GetMessageAs<PWSpellingInvalidateRangeMessage>();
        // A manager with its own checker tells only that one; the spelling window's manager tells every checker.
        if (message && GetText() &&
            (message->GetSender() == GetSpellManager().get() || !message->GetSender()->HasAutoChecker()))
            AddRange(message->GetRange(), message->GetPriority());
    } else if (name == notifications::kSpellingOptionsChanged) {
        if (GetText())
            AddRange(GetWholeRange(), true);
    }
}

void PWAutoSpellChecker::RecheckVisiblePart() {
    GetSpellManager()->InvalidateRange(PWVisibleRangeSpec(), true);
}

void PWAutoSpellChecker::IgnoreAllInRange(const PWRange& range) {
    if (PWTextInterface* text = GetText())
        GetSpellManager()->IgnoreAll(text->GetText(PWRangeSpec(range.start, range.end), kAsDisplayed));
    RecheckVisiblePart();
}

void PWAutoSpellChecker::IgnoreRange(const PWRange& range) {
    GetSpellManager()->AddIgnoredRange(range);
    RecheckVisiblePart();
}

void PWAutoSpellChecker::IgnoreSelection() {
    const Range selection = GetSelection();
    IgnoreRange(selection);
}

void PWAutoSpellChecker::IgnoreAll(const std::string& word) {
    GetSpellManager()->IgnoreAll(word);
}

void PWAutoSpellChecker::LearnInRange(const PWRange& range) {
    if (PWTextInterface* text = GetText())
        GetSpellManager()->Learn(text->GetText(PWRangeSpec(range.start, range.end), kAsDisplayed));
    RecheckVisiblePart();
}

PWSpellResult PWAutoSpellChecker::FindNextFinding(const PWRange& range) {
    return GetSpellManager()->FindNextFinding(PWRangeSpec(range.start, range.end), SpellCheckMode::AsYouType);
}

void PWAutoSpellChecker::FinishChecking() {
    PWSpellCheckEngine::FinishChecking(0);
}
