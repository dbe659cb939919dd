#include "editing/compare/PWCompareDocument.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "core/styles/PWFontDesc.h"
#include "editing/compare/PWDualDialogueExpansion.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/progress/PWProgressDialog.h"
#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/text/PWSPText.h"
#include "tables/keys/FileStrings.h"

#include <algorithm>

namespace {

PWGenericRange<int> GetWholeText(const PWScript& script) {
    return script.GetText()->ResolveRange(PWDocumentRangeSpec());
}

} // namespace

PWCompareDocument::PWCompareDocument(PWScript* first, PWScript* second, PWSPText* output)
    : mFirst(first), mSecond(second), mOutput(output),
      mProgress(PWDialogFactory::Get().CreateIndeterminateProgressDialog(strings::kCompareTitle.GetString(),
                                                                         strings::kComparingScenes.GetString(), {})) {
    if (mOutput)
        mOutput->MarkAsComparison();
}

PWCompareDocument::~PWCompareDocument() = default;

void PWCompareDocument::SetProgressMessage(const std::string& text) {
    if (mProgress)
        mProgress->SetText(text);
}

std::string PWCompareDocument::GetProgressMessage() const {
    return mMode == Paragraphs ? strings::kComparingParagraphs.GetString() : std::string();
}

bool PWCompareDocument::IsCancelled() {
    return mProgress && mProgress->CheckCancel();
}

void PWCompareDocument::BuildParagraphSequence(PWScript* script, std::deque<PWParagraphElement>& out,
                                               const PWGenericRange<int>& range, int state) {
    const std::size_t before = out.size();
    for (int offset = range.start; offset < range.end;) {
        out.emplace_back(script, offset, state);
        offset = std::max(out.back().GetEnd(), offset + 1);
    }
    if (out.size() > before && range.end == script->GetText()->GetLength())
        out.back().SetLast(true);
}

void PWCompareDocument::BuildWordSequence(PWScript* script, std::deque<PWWordElement>& out,
                                          const PWGenericRange<int>& range, int state) {
    if (range.IsEmpty())
        return;
    for (int offset = range.start; offset < range.end;) {
        out.emplace_back(script, offset, state);
        offset = out.back().GetEnd();
    }
    // Both sequences of a stretch that runs to the end of the texts end with the same mark, which makes the one
    // paragraph break that the result needs there, instead of one after each script's last word.
    if (range.end == script->GetText()->GetLength())
        out.push_back(PWWordElement::MakeTextEnd(script, range.end, state));
}

bool PWCompareDocument::Compare() {
    const PWNotificationCenter::ScopedIgnore quiet;
    mOutput->BeginUpdate();
    if (mFirst && mSecond)
        MergeElementLists(mFirst->GetElementList(), mSecond->GetElementList());

    std::deque<PWParagraphElement> A, B, L;
    const PWDualDialogueExpansion expansion(mFirst->GetText(), mSecond->GetText());
    BuildParagraphSequence(mFirst, A, GetWholeText(*mFirst), PWSequenceElement::OnlyInCurrent);
    if (IsCancelled())
        return false;
    BuildParagraphSequence(mSecond, B, GetWholeText(*mSecond), PWSequenceElement::OnlyInChosen);
    if (IsCancelled() || !CompareSequences(A, B, L, Paragraphs))
        return false;
    FinishResult();
    return true;
}

void PWCompareDocument::FinishResult() {
    // The last emitted stretch always ends its sequence, and so the break after it ends the result.
    if (const int end = mOutput->GetTextLength(); end > 0)
        mOutput->RemoveRange(PWRangeSpec(end - 1, end));
    ClearCustomStyle();
    mOutput->SetEngineSelection(PWRangeSpec(0), false);
    if (const PWMoreContinued* settings = mFirst->GetText()->GetMoreContinued())
        mOutput->SetMoreContinued(*settings);
    mOutput->EndUpdate(true);
}

void PWCompareDocument::ClearCustomStyle() {
    mOutput->SetFontDesc(PWFontDesc::CustomStyle(0), PWDocumentRangeSpec(), true, true);
}

void PWCompareDocument::MergeElementLists(const PWElementList& first, const PWElementList& second) {
    if (!mOutput)
        return;
    std::list<PWElement> merged(first.begin(), first.end());
    for (const PWElement& element : second) {
        const bool known = std::ranges::any_of(
            merged, [&](const PWElement& kept) { return kept.GetName() == element.GetName(); });
        if (!known)
            merged.push_back(element);
    }
    SetOutputElements(merged);
}

void PWCompareDocument::SetOutputElements(const std::list<PWElement>& elements) {
    PWElementList list(elements.begin(), elements.end());
    // Through the text, so that every element has its style sheet before paragraphs arrive that name it.
    mOutput->ReplaceElementDefinitions(list, true);
}

void PWCompareDocument::MarkRange(int state, const PWGenericRange<int>& range) {
    PWFontDesc desc;
    desc.SetBackColor(PWColor::kWhite);
    switch (state) {
    case PWSequenceElement::OnlyInChosen:
        desc.SetTextColor(PWColor(0, 0, PWColor::kMaxChannel));
        break;
    case PWSequenceElement::OnlyInCurrent:
        desc.SetTextColor(PWColor(PWColor::kMaxChannel, 0, 0));
        desc.SetStyle(PWStyleBits::Strikeout);
        break;
    case PWSequenceElement::InBoth:
        desc.SetTextColor(PWColor::kBlack);
        break;
    default:
        break;
    }
    mOutput->SetFontDesc(desc, PWRangeSpec(range), true, true);
}

bool PWCompareDocument::CompareWords(const PWGenericRange<int>& rangeA, const PWGenericRange<int>& rangeB) {
    std::deque<PWWordElement> WA, WB, WL;
    if (IsCancelled())
        return false;
    BuildWordSequence(mFirst, WA, rangeA, PWSequenceElement::OnlyInCurrent);
    if (IsCancelled())
        return false;
    BuildWordSequence(mSecond, WB, rangeB, PWSequenceElement::OnlyInChosen);
    if (IsCancelled())
        return false;
    return CompareSequences(WA, WB, WL, Words);
}
