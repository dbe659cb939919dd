#include "platform/progress/PWIncrementalActionRunner.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWProgressMessages.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/progress/PWIncrementalActionTaker.h"
#include "platform/progress/PWProgressDialog.h"

PWIncrementalActionRunner::PWIncrementalActionRunner(const std::string& title, const std::string& message,
                                                     PWIncrementalActionTaker& taker, bool showDialog)
    : PWIncrementalActionRunner(title, message, std::vector{&taker}, showDialog) {}

PWIncrementalActionRunner::PWIncrementalActionRunner(const std::string& title, const std::string& message,
                                                     std::vector<PWIncrementalActionTaker*> takers, bool showDialog)
    : mTakers(std::move(takers)) {
    int totalSteps = 0;
    for (PWIncrementalActionTaker* taker : mTakers)
        totalSteps += taker->GetStepCount();
    if (!showDialog)
        return;
    mDialog = PWDialogFactory::Get().CreateProgressDialog(title, true);
    mDialog->SetText(message);
    mDialog->SetRange(0, totalSteps);
}

PWIncrementalActionRunner::~PWIncrementalActionRunner() = default;

PWRunResult PWIncrementalActionRunner::Run() {
    for (PWIncrementalActionTaker* taker : mTakers) {
        if (RunTaker(*taker) == PWRunResult::Cancelled)
            return PWRunResult::Cancelled;
    }
    return PWRunResult::Completed;
}

PWRunResult PWIncrementalActionRunner::RunTaker(PWIncrementalActionTaker& taker) {
    int progress = 0;
    for (bool more = true; more;) {
        if (mDialog && mDialog->CheckCancel())
            return PWRunResult::Cancelled;
        const int previous = progress;
        more = taker.Step(progress);
        pw::Notifications().PostNotification(PWProgressMessages::PWIncrementProgressMessage(progress - previous, {}));
    }
    return PWRunResult::Completed;
}
