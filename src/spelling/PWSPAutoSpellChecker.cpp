#include "spelling/PWSPAutoSpellChecker.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "core/styles/PWFontDesc.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/text/PWSPText.h"
#include "script/text/ScriptTextNotifications.h"
#include "spelling/PWSPTextSpellMgr.h"
#include "spelling/PWSpellCheck.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/styled/PWSpellCheckDocData.h"

PWSPAutoSpellChecker::PWSPAutoSpellChecker(PWSPText& text, std::shared_ptr<PWSpellCheck> manager)
    : PWAutoSpellChecker(&text, std::move(manager)), mScriptText(text) {
    if (PWScript* script = text.GetScript())
        pw::Notifications().AddObserver(this, notifications::kScriptDestroyed, script);
    pw::Notifications().AddObserver(this, notifications::kSpellCheckAsYouTypeWillChange, &text);
}

PWSPAutoSpellChecker::~PWSPAutoSpellChecker() {
    pw::Notifications().RemoveObserver(this, notifications::kScriptDestroyed);
}

bool PWSPAutoSpellChecker::IsEnabled() const {
    return PWAutoSpellChecker::IsEnabled() && mScriptText.AllowsSpellCheckAsYouType();
}

void PWSPAutoSpellChecker::Notify(const PWNotification& notification) {
    if (notification.GetMessageName() == notifications::kScriptDestroyed) {
        SetEnabled(false);
        return;
    }
    if (notification.GetMessageName() == notifications::kSpellCheckAsYouTypeWillChange) {
        if (!PWAutoSpellChecker::IsEnabled())
            return;
        // The text still answers as it did before the change.
        if (mScriptText.AllowsSpellCheckAsYouType())
            TakeMarksOff();
        else
            AddRange(GetWholeRange(), false);
        return;
    }
    PWAutoSpellChecker::Notify(notification);
}

// Left in place, the marks would stay while nothing checks them, over words that may be put right meanwhile.
void PWSPAutoSpellChecker::TakeMarksOff() {
    const PWTextUpdateBlocker once(&mScriptText, true);
    ClearMarks(GetWholeRange());
}

void PWSPAutoSpellChecker::ForEachDualDialogue(const PWRange& range, const std::function<void(int)>& visitor) const {
    mScriptText.ForEachEmbeddedRef(WalkDirection::Forward, PWRangeSpec(range.start, range.end),
                                   [&](const PWEmbeddedRef& object, int offset) {
                                       if (object.GetKind() == EmbedKind::DualDialogue)
                                           visitor(offset);
                                   });
}

void PWSPAutoSpellChecker::ClearMarks(const PWRange& range) {
    ForEachDualDialogue(range, [&](int offset) {
        mScriptText.VisitEmbeddedColumns(mScriptText.MakeEmbeddedRef(offset), [](PWStyledText& column, int) {
            column.SetFontSpec(PWFontDesc::AdornmentStyle(0), PWDocumentRangeSpec(), false);
            return PWVisitorStatus::Continue;
        });
    });
    PWAutoSpellChecker::ClearMarks(range);
}

// The main text is marked first, because clearing its marks clears those of the columns in it too.
void PWSPAutoSpellChecker::CheckAndMark(const PWRange& range, std::vector<Range>* pending, SpellCheckMode mode) {
    PWAutoSpellChecker::CheckAndMark(range, pending, mode);
    bool handled = false;
    ForEachDualDialogue(range, [&](int offset) {
        mScriptText.VisitEmbeddedColumns(mScriptText.MakeEmbeddedRef(offset), [&](PWStyledText& column, int) {
            auto manager = std::make_shared<PWStyledTextSpellMgr>(&column, std::make_unique<PWIgnoreUncapPolicy>());
            manager->RegisterIgnoredWords(mScriptText.GetSpellCheckData().ignoreAllWords);
            for (const PWRange& ignored : column.GetSpellCheckData().ignoredRanges)
                manager->AddIgnoredRange(ignored);
            PWSpellCheckProcessor columnChecker(&column, manager, false);
            std::vector<Range> unused;
            columnChecker.ProcessRange(column.ResolveRange(PWDocumentRangeSpec()), unused);
            return PWVisitorStatus::Continue;
        });
        handled = true;
    });
    if (handled)
        pw::Notifications().PostGenericNotification(notifications::kInvalidateDisplay, &mScriptText);
}
