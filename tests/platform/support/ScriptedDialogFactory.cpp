#include "tests/platform/support/ScriptedDialogFactory.h"

#include "platform/progress/PWProgressDialog.h"

namespace {

template <typename T>
T TakeNext(std::deque<T>& queue, T otherwise) {
    if (queue.empty())
        return otherwise;
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
}

class ScriptedProgressDialog : public PWProgressDialog {
public:
    explicit ScriptedProgressDialog(ScriptedDialogFactory& script) : mScript(script) {}

private:
    void SetText(const std::string& text) override { mScript.progressTexts.push_back(text); }
    void Pump() override {}
    void SetPercent(int percent) override {
        mScript.percents.push_back(percent);
        if (mScript.cancelAtPercent && percent >= *mScript.cancelAtPercent)
            MarkCancelled();
    }

    ScriptedDialogFactory& mScript;
};

} // namespace

std::vector<std::string> ScriptedDialogFactory::GetMessageTexts() const {
    std::vector<std::string> texts;
    for (const PWMessageRequest& message : messages)
        texts.push_back(message.text);
    return texts;
}

std::unique_ptr<PWProgressDialog> ScriptedDialogFactory::CreateProgressDialog(const std::string&, bool) {
    return std::make_unique<ScriptedProgressDialog>(*this);
}

PWDialogFactory::Answer ScriptedDialogFactory::MessageImp(const PWMessageRequest& request) {
    messages.push_back(request);
    if (onMessage)
        onMessage(request);
    const bool isQuestion = request.choices != DialogChoices::OK;
    return {isQuestion ? TakeNext(answers, DialogResponse::Cancel) : DialogResponse::OK, tickDoNotShowAgain};
}

PW3BttnResult ScriptedDialogFactory::ThreeButtonMessage(const PWThreeButtonRequest& request) {
    threeButtonMessages.push_back(request);
    return TakeNext(threeButtonAnswers, PW3BttnResult::Dismissed);
}

InputResponse ScriptedDialogFactory::InputImp(const PWInputRequest& request, const Filter& filter) {
    inputRequests.push_back(request);
    while (!inputs.empty()) {
        const std::string text = TakeNext(inputs, {});
        if (filter.Validate({}, {0, 0}, text, true))
            return {DialogResponse::OK, text};
    }
    return {};
}
