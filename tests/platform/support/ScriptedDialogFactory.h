#pragma once

#include "platform/dialogs/Filter.h"
#include "platform/dialogs/PWHeadlessDialogFactory.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

/// Answers from queues that the test fills, and remembers what was asked.
/// With an empty queue a plain message is acknowledged and every question is cancelled.
class ScriptedDialogFactory : public PWHeadlessDialogFactory {
public:
    /// Taken only by messages that offer a choice.
    std::deque<DialogResponse> answers;
    std::deque<PW3BttnResult> threeButtonAnswers;
    /// Typed and confirmed one after the other, until the filter accepts one.
    std::deque<std::string> inputs;
    bool tickDoNotShowAgain = false;
    /// Presses Cancel in a determinate progress dialog when its bar has come this far.
    std::optional<int> cancelAtPercent;

    /// Called with each message as it is shown, before it is answered.
    std::function<void(const PWMessageRequest&)> onMessage;
    std::vector<PWMessageRequest> messages;
    std::vector<PWThreeButtonRequest> threeButtonMessages;
    std::vector<PWInputRequest> inputRequests;
    /// Every value that the bar of a determinate progress dialog has shown.
    std::vector<int> percents;
    /// Every line that a progress dialog has shown, in order.
    std::vector<std::string> progressTexts;

    [[nodiscard]] std::vector<std::string> GetMessageTexts() const;

    std::unique_ptr<PWProgressDialog> CreateProgressDialog(const std::string& title, bool cancellable) override;

protected:
    Answer MessageImp(const PWMessageRequest& request) override;
    PW3BttnResult ThreeButtonMessage(const PWThreeButtonRequest& request) override;
    InputResponse InputImp(const PWInputRequest& request, const Filter& filter) override;
};
