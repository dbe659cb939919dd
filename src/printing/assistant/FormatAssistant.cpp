#include "printing/assistant/FormatAssistant.h"

#include "platform/dialogs/PWDialogFactory.h"
#include "platform/prefs/PWPrintSettings.h"
#include "platform/progress/PWIncrementalActionRunner.h"
#include "platform/progress/PWIncrementalActionTaker.h"
#include "printing/assistant/PWFormatChecker.h"
#include "script/text/PWSPText.h"
#include "tables/keys/NumberedStrings.h"
#include "tables/keys/SpellingStrings.h"

#include <algorithm>

namespace {

/// Goes through a script until it meets a problem.
class PWProofreaderIncrementalActionTaker : public PWIncrementalActionTaker {
public:
    explicit PWProofreaderIncrementalActionTaker(PWSPText& text) : mChecker(text) {}

    [[nodiscard]] bool FoundProblem() const { return mFound; }
    int GetStepCount() override { return mChecker.GetCount(); }
    void End() override {}

private:
    static constexpr int kParagraphsPerStep = 200;

    bool DoStep(int& progress) override {
        for (const int end = std::min(mNext + kParagraphsPerStep, GetStepCount()); mNext < end && !mFound; ++mNext)
            mFound = std::ranges::any_of(kFormatRules, [&](FormatRule rule) { return mChecker.Breaks(mNext, rule); });
        progress = mNext;
        return !mFound && mNext < GetStepCount();
    }

    PWFormatChecker mChecker;
    int mNext = 0;
    bool mFound = false;
};

} // namespace

bool RunFormatAssistantBeforePrinting(PWSPText& text) {
    PWProofreaderIncrementalActionTaker scan(text);
    const PWRunResult result = PWIncrementalActionRunner(strings::kCheckingFormat.GetString(), {}, scan, true).Run();
    if (result == PWRunResult::Cancelled) {
        return PWDialogFactory::Message(strings::kFormatAssistantCancelled.GetString(), {}, DialogChoices::YesNo,
                                        kQuestionDialogType) == DialogResponse::Yes;
    }
    if (!scan.FoundProblem())
        return true;
    text.SetSelection(PWRangeSpec(0));
    PWFormatAssistantFactory::GetInstance()->ShowFormatAssistant();
    return false;
}

PWFormatAssistantOptionsDialog::PWFormatAssistantOptionsDialog()
    : mImp(PWFormatAssistantFactory::GetInstance()->CreateOptionsDialog()) {
    mImp->SetScanBeforePrinting(PWPrintSettings::GetRunFormatAssistant());
    mImp->SetAskBeforePrinting(PWPrintSettings::GetRunFormatAssistantAsk());
}

bool PWFormatAssistantOptionsDialog::Run() {
    if (mImp->RunModal() != 0)
        return false;
    PWPrintSettings::SetRunFormatAssistant(mImp->GetScanBeforePrinting());
    PWPrintSettings::SetRunFormatAssistantAsk(mImp->GetAskBeforePrinting());
    return true;
}

void RunFormatAssistantOptionsDialog() {
    PWFormatAssistantOptionsDialog().Run();
}
