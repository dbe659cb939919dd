#include "platform/dialogs/PWHeadlessDialogFactory.h"

#include "platform/dialogs/PWAskBeforeAutosaveDialog.h"
#include "platform/dialogs/PWChooseDirectoryDialogImp.h"
#include "platform/progress/PWProgressDialog.h"
#include "platform/progress/PWProgressUpdaterImp.h"

#include <iostream>

namespace {

void PrintLine(const std::string& text, const std::string& detail = {}) {
    std::cerr << "Penwick: " << text << (detail.empty() ? "" : " ") << detail << '\n';
}

class UnseenProgressDialog : public PWProgressDialog {
    void SetText(const std::string&) override {}
    void SetPercent(int) override {}
    void Pump() override {}
};

class UnseenIndeterminateDialog : public PWIndeterminateProgressDlg {
    void SetText(const std::string&) override {}
    void Pump() override {}
    void RunModal() override {}
    void EndModal() override {}
};

class UnseenProgressUpdater : public PWProgressUpdaterImp {
    void DoStart(const std::string&, int, bool) override {}
    void DoSetPosition(int) override {}
    void DoStop() override {}
};

class CancelledDirectoryChooser : public PWChooseDirectoryDialogImp {
public:
    using PWChooseDirectoryDialogImp::PWChooseDirectoryDialogImp;
    bool Run() override { return false; }
};

class CancelledAutosaveQuestion : public PWAskBeforeAutosaveDlgImp {
    DialogResponse Run() override { return DialogResponse::Cancel; }
};

} // namespace

std::unique_ptr<PWProgressDialog> PWHeadlessDialogFactory::CreateProgressDialog(const std::string&, bool) {
    return std::make_unique<UnseenProgressDialog>();
}

std::unique_ptr<PWProgressDialog> PWHeadlessDialogFactory::CreateProgressDialogEx(const std::string&, CancelCallback) {
    return std::make_unique<UnseenProgressDialog>();
}

std::unique_ptr<PWIndeterminateProgressDlg>
PWHeadlessDialogFactory::CreateIndeterminateProgressDialog(const std::string&, const std::string&, CancelCallback) {
    return std::make_unique<UnseenIndeterminateDialog>();
}

std::unique_ptr<PWIndeterminateProgressDlg>
PWHeadlessDialogFactory::CreateIndeterminateProgressDialogEx(const std::string&, const std::string&, CancelCallback) {
    return std::make_unique<UnseenIndeterminateDialog>();
}

std::unique_ptr<PWProgressUpdaterImp> PWHeadlessDialogFactory::CreateProgressUpdater() {
    return std::make_unique<UnseenProgressUpdater>();
}

std::unique_ptr<PWChooseDirectoryDialogImp> PWHeadlessDialogFactory::ChooseDirectory(const PWDirectorySpec& initial,
                                                                                     const std::string&) {
    return std::make_unique<CancelledDirectoryChooser>(initial);
}

std::unique_ptr<PWAskBeforeAutosaveDlgImp>
PWHeadlessDialogFactory::CreateAskBeforeAutosaveDialog(const std::string&, const std::string&, const std::string&) {
    return std::make_unique<CancelledAutosaveQuestion>();
}

PWDialogFactory::Answer PWHeadlessDialogFactory::MessageImp(const PWMessageRequest& request) {
    PrintLine(request.text, request.detail);
    return {request.choices == DialogChoices::OK ? DialogResponse::OK : DialogResponse::Cancel};
}

PW3BttnResult PWHeadlessDialogFactory::ThreeButtonMessage(const PWThreeButtonRequest& request) {
    PrintLine(request.text, request.detail);
    return PW3BttnResult::Dismissed;
}

InputResponse PWHeadlessDialogFactory::InputImp(const PWInputRequest& request, const Filter&) {
    PrintLine(request.prompt);
    return {};
}
