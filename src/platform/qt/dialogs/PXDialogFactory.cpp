#include "platform/qt/dialogs/PXDialogFactory.h"

#include "core/PWScopedHandler.h"
#include "core/async/PWAsync.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/dialogs/PXAskBeforeAutosaveDialog.h"
#include "platform/qt/dialogs/PXChooseDirectoryDialog.h"
#include "platform/qt/dialogs/PXInputDialog.h"
#include "platform/qt/dialogs/PXMessageBox.h"
#include "platform/qt/dialogs/PXProgressDlg.h"
#include "platform/qt/dialogs/PXProgressUpdater.h"

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>

namespace {

struct Button {
    std::string label;
    DialogResponse response;
    QDialogButtonBox::ButtonRole role;
};

std::vector<Button> ListButtons(const PWMessageRequest& request) {
    const auto either = [](const std::string& given, const char* standard) { return given.empty() ? standard : given; };
    const Button ok{either(request.defaultLabel, "OK"), DialogResponse::OK, QDialogButtonBox::AcceptRole};
    const Button cancel{either(request.cancelLabel, "Cancel"), DialogResponse::Cancel, QDialogButtonBox::RejectRole};
    const Button yes{either(request.defaultLabel, "&Yes"), DialogResponse::Yes, QDialogButtonBox::YesRole};
    const Button no{either(request.cancelLabel, "&No"), DialogResponse::No, QDialogButtonBox::NoRole};
    switch (request.choices) {
    case DialogChoices::OK:
        return {ok};
    case DialogChoices::YesNo:
        return {yes, no};
    case DialogChoices::YesNoCancel:
        // Two labels cannot name three buttons.
        if (request.defaultLabel.empty() && request.cancelLabel.empty())
            return {yes, no, cancel};
        break;
    case DialogChoices::OKCancel:
        break;
    }
    return {ok, cancel};
}

} // namespace

PWDialogFactory::Answer PXDialogFactory::MessageImp(const PWMessageRequest& request) {
    Answer answer;
    pw::async::RunOnMainThread([&] { answer = ShowMessage(request); });
    return answer;
}

PWDialogFactory::Answer PXDialogFactory::ShowMessage(const PWMessageRequest& request) {
    PXMessageBox box({}, request.text, request.detail, request.type);
    const bool offersSuppression = !request.suppressionKey.empty() && request.choices != DialogChoices::YesNoCancel;
    const QCheckBox* suppress = offersSuppression ? box.AddCheckBox("Do not show again") : nullptr;
    const std::vector<Button> buttons = ListButtons(request);
    for (const Button& button : buttons)
        box.AddButton(ToQString(button.label), button.role);

    mOpenMessages.push_back({&box, request.dismissal.get()});
    const PWScopedHandler forget([this] { mOpenMessages.pop_back(); });
    // Dismissed on the way here, the message is not shown at all.
    if (request.dismissal && request.dismissal->IsDismissed())
        return {DialogResponse::Cancel, false};
    const std::optional<int> pressed = box.Run();
    const DialogResponse response = pressed ? buttons[*pressed].response : DialogResponse::Cancel;
    return {response, suppress ? std::optional(suppress->isChecked()) : std::nullopt};
}

PW3BttnResult PXDialogFactory::ThreeButtonMessage(const PWThreeButtonRequest& request) {
    static constexpr std::array kResults = {PW3BttnResult::First, PW3BttnResult::Second, PW3BttnResult::Third};
    PXMessageBox box(request.title, request.text, request.detail, std::nullopt);
    for (std::size_t index = 0; index < kResults.size(); ++index)
        box.AddButton(ToQString(request.labels[index]), QDialogButtonBox::AcceptRole)
            ->setEnabled(request.enabled[index]);
    const std::optional<int> pressed = box.Run();
    return pressed ? kResults[*pressed] : PW3BttnResult::Dismissed;
}

InputResponse PXDialogFactory::InputImp(const PWInputRequest& request, const Filter& filter) {
    return PXInputDialog(request, filter).Run();
}

void PXDialogFactory::StopModalImp() {
    pw::async::RunOnMainThread([this] {
        if (IsDisplayingAlert())
            mOpenMessages.back().box->reject();
    });
}

void PXDialogFactory::DismissImp(const PWMessageDismissal& dismissal) {
    pw::async::RunOnMainThread([this, &dismissal] {
        const auto open = std::ranges::find(mOpenMessages, &dismissal, &OpenMessage::dismissal);
        if (open != mOpenMessages.end())
            open->box->reject();
    });
}

std::unique_ptr<PWProgressDialog> PXDialogFactory::CreateProgressDialog(const std::string& title, bool cancellable) {
    return std::make_unique<PXProgressDlg>(title, cancellable, nullptr, Qt::ApplicationModal);
}

std::unique_ptr<PWProgressDialog> PXDialogFactory::CreateProgressDialogEx(const std::string& title,
                                                                          CancelCallback onCancel) {
    return std::make_unique<PXProgressDlg>(title, onCancel != nullptr, onCancel, Qt::NonModal);
}

std::unique_ptr<PWIndeterminateProgressDlg>
PXDialogFactory::CreateIndeterminateProgressDialog(const std::string& title, const std::string& message,
                                                   CancelCallback onCancel) {
    return std::make_unique<PXIndetProgressDlg>(title, message, true, std::move(onCancel), true);
}

std::unique_ptr<PWIndeterminateProgressDlg>
PXDialogFactory::CreateIndeterminateProgressDialogEx(const std::string& title, const std::string& message,
                                                     CancelCallback onCancel) {
    return std::make_unique<PXIndetProgressDlg>(title, message, onCancel != nullptr, onCancel, false);
}

std::unique_ptr<PWProgressUpdaterImp> PXDialogFactory::CreateProgressUpdater() {
    return std::make_unique<PXProgressUpdater>();
}

std::unique_ptr<PWChooseDirectoryDialogImp> PXDialogFactory::ChooseDirectory(const PWDirectorySpec& initial,
                                                                             const std::string& title) {
    return std::make_unique<PXChooseDirectoryDialog>(initial, title);
}

std::unique_ptr<PWAskBeforeAutosaveDlgImp>
PXDialogFactory::CreateAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                                               const std::string& saveLabel) {
    return std::make_unique<PXAskBeforeAutosaveDialog>(message, title, saveLabel);
}
