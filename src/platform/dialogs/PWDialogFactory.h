#pragma once

#include "core/PWAbstractSingleton.h"
#include "platform/dialogs/DialogTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class Filter;
class PWAskBeforeAutosaveDlgImp;
class PWChooseDirectoryDialogImp;
class PWDirectorySpec;
class PWIndeterminateProgressDlg;
class PWProgressDialog;
class PWProgressUpdaterImp;

/// The one door through which code without windows talks to the user. Every question is modal.
/// Until a factory with windows is installed, a PWHeadlessDialogFactory answers. UI thread only, but for StopModal.
class PWDialogFactory : public PWAbstractSingleton<PWDialogFactory> {
public:
    using CancelCallback = std::function<void()>;

    virtual ~PWDialogFactory() = default;

    /// The installed factory, or a headless one once the services have shut down.
    [[nodiscard]] static PWDialogFactory& Get();

    /// Shows a message and waits for the answer. One that the user has suppressed answers OK, whatever its choices.
    static DialogResponse Message(const PWMessageRequest& request);
    static DialogResponse Message(const std::string& text, const std::string& detail = {},
                                  DialogChoices choices = DialogChoices::OK, PWDialogType type = kInformationDialogType,
                                  PWWindowHandle window = nullptr, const std::string& defaultLabel = {},
                                  const std::string& cancelLabel = {}, const std::string& suppressionKey = {});
    /// A message that cannot be suppressed. The completion, which may be empty, has run when this returns.
    static void MessageWithCompletion(PWMessageRequest request, const std::function<void(DialogResponse)>& completion);
    /// Without a title, a request that has a detail shows its text as the title and the detail as the message.
    static PW3BttnResult ShowThreeButtonMessage(PWThreeButtonRequest request,
                                                const std::function<void(PW3BttnResult)>& completion = {});
    /// Asks for a line of text until the filter accepts it or the user cancels.
    static InputResponse Input(const std::string& prompt, const std::string& title, const std::string& initialText,
                               const std::string& okLabel, const Filter& filter, PWWindowHandle window = nullptr);
    /// Asks OK or Cancel, and stores true under the key when the user confirms with "Do not show again" ticked.
    static InputResponse InputPreference(const std::string& message, const std::string& okLabel, const std::string& key,
                                         PWWindowHandle window = nullptr);
    /// Dismisses the newest open message, which then answers Cancel. Any thread may call it.
    static void StopModal();
    /// Dismisses the message that was shown with the dismissal, which then answers Cancel, and no other. One that
    /// has yet to show answers Cancel without showing; one already answered keeps its answer. Any thread may call it.
    static void StopModal(PWMessageDismissal& dismissal);
    /// An empty key stores nothing.
    static void SaveMessageSuppressionState(const std::string& key, bool suppressed);

    [[nodiscard]] virtual bool IsDisplayingAlert() const = 0;

    /// Already on screen, and blocking the other windows until it is destroyed.
    [[nodiscard]] virtual std::unique_ptr<PWProgressDialog> CreateProgressDialog(const std::string& title,
                                                                                 bool cancellable) = 0;
    /// Already on screen, blocking nothing, with a Cancel button when there is a callback.
    [[nodiscard]] virtual std::unique_ptr<PWProgressDialog> CreateProgressDialogEx(const std::string& title,
                                                                                   CancelCallback onCancel) = 0;
    /// Already on screen, blocking the other windows, always with a Cancel button, and able to RunModal.
    [[nodiscard]] virtual std::unique_ptr<PWIndeterminateProgressDlg>
    CreateIndeterminateProgressDialog(const std::string& title, const std::string& message,
                                      CancelCallback onCancel) = 0;
    /// Already on screen, with a Cancel button when there is a callback.
    [[nodiscard]] virtual std::unique_ptr<PWIndeterminateProgressDlg>
    CreateIndeterminateProgressDialogEx(const std::string& title, const std::string& message,
                                        CancelCallback onCancel) = 0;
    /// The display behind a PWProgressUpdater.
    [[nodiscard]] virtual std::unique_ptr<PWProgressUpdaterImp> CreateProgressUpdater() = 0;

    [[nodiscard]] virtual std::unique_ptr<PWChooseDirectoryDialogImp> ChooseDirectory(const PWDirectorySpec& initial,
                                                                                      const std::string& title) = 0;
    [[nodiscard]] virtual std::unique_ptr<PWAskBeforeAutosaveDlgImp>
    CreateAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                                  const std::string& saveLabel) = 0;

protected:
    /// What the user did with a message.
    struct Answer {
        DialogResponse response = DialogResponse::Cancel;
        /// Whether "Do not show again" was ticked; nothing when the message did not offer it.
        std::optional<bool> doNotShowAgain;
    };

    virtual Answer MessageImp(const PWMessageRequest& request) = 0;
    virtual PW3BttnResult ThreeButtonMessage(const PWThreeButtonRequest& request) = 0;
    virtual InputResponse InputImp(const PWInputRequest& request, const Filter& filter) = 0;
    virtual void StopModalImp() = 0;
    /// Closes the open message that carries the dismissal, if one does. A factory whose messages never wait for
    /// the user has none open.
    virtual void DismissImp(const PWMessageDismissal&) {}
};
