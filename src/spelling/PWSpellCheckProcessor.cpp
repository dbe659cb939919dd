#include "spelling/PWSpellCheckProcessor.h"

#include "core/ranges/RangeSpecs.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "core/styles/PWFontDesc.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "spelling/PWSpellCheck.h"
#include "text/PWTextInterface.h"
#include "text/PWTextUpdateBlocker.h"

namespace {

constexpr int kMarked = -1;
constexpr int kUnmarked = 0;

} // namespace

PWSpellCheckProcessor::PWSpellCheckProcessor(PWTextInterface* text, std::shared_ptr<PWSpellCheck> manager, bool listed)
    : PWTextProcessor(text, listed), mSpellManager(std::move(manager)),
      mAutoSpellEnabled(PWSpellCheckEngine::IsAutoSpellCheckEnabled()) {
    if (listed)
        SetInvoker(PWPeriodicActionFactory::GetInstance()->CreatePeriodicIdleInvoker(this, kStepsPerSecond));
}

PWTextProcessor::Range PWSpellCheckProcessor::GetWordAtSelection() const {
    PWTextInterface* text = GetText();
    return text ? text->ResolveRange(PWWordRangeSpec(PWSelectionRangeSpec())) : kNoRange;
}

// The word being typed does not wake the program by itself.
bool PWSpellCheckProcessor::WantsIdleTime() const {
    if (!HasDirtyRanges())
        return false;
    const Range visible = GetVisibleRange();
    if (!HasWorkWithin(visible))
        return false;
    const PWRangeRegion workable = GetActiveRegion().Intersect(visible);
    if (workable.GetRanges().size() != 1)
        return true;
    const Range word = GetWordAtSelection();
    const Range& only = workable.GetRanges().front();
    return only.start != word.start || only.end != word.end;
}

void PWSpellCheckProcessor::ProcessStep(int budget) {
    if (!IsEnabled())
        return;
    if (const bool enabled = PWSpellCheckEngine::IsAutoSpellCheckEnabled(); enabled != mAutoSpellEnabled) {
        mAutoSpellEnabled = enabled;
        AddRange(GetWholeRange(), false);
    }
    if (GetText()) {
        // The word that the caret has just left is checked now.
        if (const Range word = GetWordAtSelection(); !word.IsNull() && word.start != mLastWordStart) {
            AddRange(word, false);
            mLastWordStart = word.start;
        }
    }
    PWTextProcessor::ProcessStep(budget);
}

void PWSpellCheckProcessor::ProcessRange(const Range& range, std::vector<Range>& requeue) {
    PWTextInterface* text = GetText();
    if (!text)
        return;
    const Range whole(text->ResolveRange(PWParagraphRangeSpec(PWRangeSpec(range.start))).start,
                      text->ResolveRange(PWParagraphRangeSpec(PWRangeSpec(range.end))).end);
    if (!mAutoSpellEnabled)
        ClearMarks(whole);
    else
        CheckAndMark(whole, &requeue, SpellCheckMode::AsYouType);
    // A paragraph longer than a step's budget is checked whole by its first piece, not once for each.
    SubtractProcessed(whole);
}

std::vector<PWSpellResult> PWSpellCheckProcessor::CheckRange(const PWRange& range, SpellCheckMode mode) {
    return mSpellManager->CheckRange(PWRangeSpec(range.start, range.end), mode);
}

void PWSpellCheckProcessor::ClearMarks(const PWRange& range) {
    MarkRange(false, range);
}

void PWSpellCheckProcessor::CheckAndMark(const PWRange& range, std::vector<Range>* pending, SpellCheckMode mode) {
    // Set at once, each mark would lay its paragraph out again and measure the whole of it. The step redraws what
    // it changed once it is done.
    const PWTextUpdateBlocker marking(GetText(), false);
    int from = range.start;
    for (const PWSpellResult& finding : CheckRange(range, mode)) {
        if (finding.findingKind != SpellFinding::None)
            from = MarkFinding(from, finding, pending);
    }
    ClearMarks({from, range.end});
}

int PWSpellCheckProcessor::MarkFinding(int from, const PWSpellResult& finding, std::vector<Range>* pending) {
    const PWRange& found = finding.findingRange;
    if (PWTextInterface* text = GetText(); pending && mSkipCurrentWord) {
        const Range selection = text->ResolveRange(PWSelectionRangeSpec());
        if (selection.IsEmpty() && found.start <= selection.start && selection.start <= found.end) {
            if (const Range word = GetWordAtSelection(); !word.IsEmpty()) {
                ClearMarks(word);
                pending->push_back(word);
            }
            return from;
        }
    }
    ClearMarks({from, found.start});
    MarkRange(true, found);
    return std::max(from, found.end);
}

void PWSpellCheckProcessor::MarkRange(bool mark, const PWRange& range) {
    PWTextInterface* text = GetText();
    if (!text || range.IsEmpty())
        return;
    const PWRangeSpec spec(range.start, range.end);
    const PWFontDesc current = text->GetFontDesc(spec);
    const int wanted = mark ? kMarked : kUnmarked;
    if (current.IsAdornmentStyleValid() && current.GetAdornmentStyle() == wanted)
        return;
    text->SetFontSpec(PWFontDesc::AdornmentStyle(wanted), spec, false);
    MarkChanged(range);
}

void PWSpellCheckProcessor::SetSkipCurrentWord(bool skip) {
    mSkipCurrentWord = skip;
    mLastWordStart = -1;
}
