#include "printing/assistant/PWProofreader.h"

#include "script/text/PWSPText.h"
#include "tables/keys/SpellingStrings.h"
#include "text/processors/PWSmartRanges.h"
#include "text/processors/PWTextProcessor.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <map>

namespace {

enum class Remedy { None, DeleteParagraph, DeleteLeadingSpaces };

struct RuleInfo {
    PWStringID problem;
    PWStringID fixDescription;
    Remedy remedy;
};

/// In the order of `FormatRule`.
constexpr RuleInfo kRuleInfo[] = {
    {strings::kEmptyParagraphProblem, strings::kEmptyParagraphFix, Remedy::DeleteParagraph},
    {strings::kLeadingSpaceProblem, strings::kLeadingSpaceFix, Remedy::DeleteLeadingSpaces},
    {strings::kMissingDialogueProblem, strings::kMissingDialogueFix, Remedy::DeleteParagraph},
    {strings::kSameCharacterProblem, strings::kNoAutomaticFix, Remedy::None},
    {strings::kMissingCharacterProblem, strings::kNoAutomaticFix, Remedy::None},
};

const RuleInfo& GetInfo(FormatRule rule) {
    return kRuleInfo[static_cast<int>(rule)];
}

} // namespace

/// The problems to pass over. It is a processor only in order to hear of the text's edits.
class PWProofreader::Ignored : public PWTextProcessor {
public:
    explicit Ignored(PWSPText& text) : PWTextProcessor(&text, true), mScript(text) {}

    void Add(FormatRule rule, const PWFormatChecker::Paragraph& paragraph) {
        if (IsInDualDialogue(paragraph))
            mInDualDialogue.emplace(rule, paragraph.text);
        else
            mRanges[rule].Insert(paragraph.range);
    }

    [[nodiscard]] bool Has(FormatRule rule, const PWFormatChecker::Paragraph& paragraph) const {
        if (IsInDualDialogue(paragraph))
            return mInDualDialogue.contains({rule, paragraph.text});
        const auto ranges = mRanges.find(rule);
        return ranges != mRanges.end() && std::ranges::any_of(ranges->second, [&](const Range& range) {
            return range.start <= paragraph.range.start && paragraph.range.end <= range.end;
        });
    }

    void TextEdited(int offset, int delta) override {
        for (auto& [rule, ranges] : mRanges) {
            if (delta > 0)
                ranges.InsertText(offset, delta);
            else
                ranges.RemoveText(offset, offset - delta);
        }
    }

private:
    void ProcessRange(const Range&, std::vector<Range>&) override {}

    [[nodiscard]] bool IsInDualDialogue(const PWFormatChecker::Paragraph& paragraph) const {
        int offset = paragraph.range.start;
        return paragraph.folded || mScript.IsEditingDualDialogue(&offset);
    }

    const PWSPText& mScript;
    std::map<FormatRule, PWSmartRanges> mRanges;
    /// No range outlasts the folding of a block, so these are known by their words.
    std::set<std::pair<FormatRule, std::string>> mInDualDialogue;
};

PWProofreader::PWProofreader() = default;

PWProofreader::~PWProofreader() = default;

void PWProofreader::SetText(const std::shared_ptr<PWSPText>& text) {
    if (text == mText)
        return;
    Reset();
    mIgnored = text ? std::make_unique<Ignored>(*text) : nullptr;
    mText = text;
}

void PWProofreader::SetRuleOn(FormatRule rule, bool on) {
    if (on)
        mRulesOff.erase(rule);
    else
        mRulesOff.insert(rule);
}

void PWProofreader::Reset() {
    mProblem.reset();
    mMessage.clear();
}

void PWProofreader::CheckCurrentParagraph() {
    Reset();
    if (!mText)
        return;
    const PWFormatChecker checker(*mText);
    if (const int index = checker.FindParagraphAt(mText->GetSelectionOffsets().start);
        index >= 0 && !checker.Get(index).folded) {
        if (const std::optional<FormatRule> rule = FindBrokenRule(checker, index))
            mProblem = {*rule, checker.Get(index)};
    }
    mMessage = (mProblem ? GetInfo(mProblem->rule).problem : strings::kNoFormatProblem).GetString();
}

bool PWProofreader::FindNextProblem() {
    Reset();
    if (!mText)
        return false;
    const PWFormatChecker checker(*mText);
    const int current = checker.FindParagraphAt(mText->GetSelectionOffsets().start);
    for (int step = 1; step <= checker.GetCount(); ++step) {
        if (const int index = (current + step) % checker.GetCount(); FindBrokenRule(checker, index)) {
            SelectParagraph(checker, index);
            CheckCurrentParagraph();
            return true;
        }
    }
    mMessage = strings::kFormatCheckComplete.GetString();
    return false;
}

std::optional<FormatRule> PWProofreader::FindBrokenRule(const PWFormatChecker& checker, int index) const {
    for (const FormatRule rule : kFormatRules) {
        if (IsRuleOn(rule) && checker.Breaks(index, rule) && !mIgnored->Has(rule, checker.Get(index)))
            return rule;
    }
    return std::nullopt;
}

void PWProofreader::SelectParagraph(const PWFormatChecker& checker, int index) {
    PWRange range = checker.Get(index).range;
    const PWScopedHandler keepOpen = mText->KeepDualDialogueOpen();
    if (checker.Get(index).folded) {
        mText->BeginEditDualDialogue(PWRangeSpec(range.start));
        range = PWFormatChecker(*mText).Get(index).range;
    }
    mText->SetSelection(mText->WithoutFinalMark(range));
}

std::string PWProofreader::GetFixDescription() const {
    return mProblem ? GetInfo(mProblem->rule).fixDescription.GetString() : std::string();
}

bool PWProofreader::CanFix() const {
    return HasReportableProblem() && GetInfo(mProblem->rule).remedy != Remedy::None && !mText->IsSuspended();
}

void PWProofreader::Fix() {
    if (!CanFix())
        return;
    const FormatRule shown = mProblem->rule;
    CheckCurrentParagraph();
    if (mProblem && mProblem->rule == shown) {
        PWRange doomed = mProblem->paragraph.range;
        const bool spacesOnly = GetInfo(shown).remedy == Remedy::DeleteLeadingSpaces;
        if (const std::string& text = mProblem->paragraph.text; spacesOnly)
            doomed.end = doomed.start + static_cast<int>(std::min(text.find_first_not_of(' '), text.size()));

        const PWUndoRecorder step(*mText, spacesOnly ? UndoKind::Replace : UndoKind::Backspace);
        const PWScopedHandler keepOpen = mText->KeepDualDialogueOpen();
        mText->DeleteText(doomed);
        // From the paragraph before, the search goes on with whatever now stands here.
        mText->SetSelection(PWRangeSpec(std::max(doomed.start - 1, 0)));
    }
    Reset();
}

void PWProofreader::IgnoreThis() {
    if (mProblem)
        mIgnored->Add(mProblem->rule, mProblem->paragraph);
}
