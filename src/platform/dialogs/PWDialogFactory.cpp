#include "platform/dialogs/PWDialogFactory.h"

#include "core/PWImmortal.h"
#include "platform/dialogs/PWHeadlessDialogFactory.h"
#include "platform/prefs/PWPreference.h"

#include <utility>

namespace {

bool IsSuppressed(const std::string& key) {
    bool suppressed = false;
    if (!key.empty())
        PWPreference().Load(key, suppressed);
    return suppressed;
}

bool IsDefaultButton(DialogResponse response) {
    return response == DialogResponse::OK || response == DialogResponse::Yes;
}

} // namespace

PWDialogFactory& PWDialogFactory::Get() {
    PWDialogFactory* installed = GetInstance();
    return installed ? *installed : pw::Immortal<PWHeadlessDialogFactory>();
}

DialogResponse PWDialogFactory::Message(const PWMessageRequest& request) {
    if (IsSuppressed(request.suppressionKey))
        return DialogResponse::OK;
    if (request.dismissal && request.dismissal->IsDismissed())
        return DialogResponse::Cancel;
    const Answer answer = Get().MessageImp(request);
    // A message that offered the choice records it whichever way it was answered: only the default button with
    // the box ticked suppresses it.
    if (answer.doNotShowAgain)
        SaveMessageSuppressionState(request.suppressionKey, *answer.doNotShowAgain && IsDefaultButton(answer.response));
    return answer.response;
}

DialogResponse PWDialogFactory::Message(const std::string& text, const std::string& detail, DialogChoices choices,
                                        PWDialogType type, PWWindowHandle window, const std::string& defaultLabel,
                                        const std::string& cancelLabel, const std::string& suppressionKey) {
    return Message(PWMessageRequest{text, detail, choices, type, window, defaultLabel, cancelLabel, suppressionKey});
}

void PWDialogFactory::MessageWithCompletion(PWMessageRequest request,
                                            const std::function<void(DialogResponse)>& completion) {
    request.suppressionKey.clear();
    const DialogResponse response = Message(request);
    if (completion)
        completion(response);
}

PW3BttnResult PWDialogFactory::ShowThreeButtonMessage(PWThreeButtonRequest request,
                                                      const std::function<void(PW3BttnResult)>& completion) {
    if (request.title.empty() && !request.detail.empty())
        request.title = std::exchange(request.text, std::exchange(request.detail, {}));
    const PW3BttnResult result = Get().ThreeButtonMessage(request);
    if (completion)
        completion(result);
    return result;
}

InputResponse PWDialogFactory::Input(const std::string& prompt, const std::string& title,
                                     const std::string& initialText, const std::string& okLabel, const Filter& filter,
                                     PWWindowHandle window) {
    return Get().InputImp({prompt, title, initialText, okLabel, window}, filter);
}

InputResponse PWDialogFactory::InputPreference(const std::string& message, const std::string& okLabel,
                                               const std::string& key, PWWindowHandle window) {
    const Answer answer = Get().MessageImp({.text = message,
                                            .choices = DialogChoices::OKCancel,
                                            .type = kQuestionDialogType,
                                            .window = window,
                                            .defaultLabel = okLabel,
                                            .suppressionKey = key});
    if (answer.doNotShowAgain.value_or(false) && answer.response == DialogResponse::OK)
        SaveMessageSuppressionState(key, true);
    return {.button = answer.response};
}

void PWDialogFactory::StopModal() {
    Get().StopModalImp();
}

void PWDialogFactory::StopModal(PWMessageDismissal& dismissal) {
    // Set first: a message that is about to show looks at it once it is on the factory's list of open ones.
    dismissal.mDismissed = true;
    Get().DismissImp(dismissal);
}

void PWDialogFactory::SaveMessageSuppressionState(const std::string& key, bool suppressed) {
    if (!key.empty())
        PWPreference().Save(key, suppressed);
}
