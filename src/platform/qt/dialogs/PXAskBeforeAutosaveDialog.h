#pragma once

#include "platform/dialogs/PWAskBeforeAutosaveDialog.h"
#include "platform/qt/dialogs/PXMessageBox.h"

/// The window of the question before an automatic save.
class PXAskBeforeAutosaveDialog : public PWAskBeforeAutosaveDlgImp {
public:
    PXAskBeforeAutosaveDialog(const std::string& message, const std::string& title, const std::string& saveLabel);

    DialogResponse Run() override;

private:
    PXMessageBox mBox;
    QCheckBox* mStopAsking;
    QCheckBox* mTurnOff;
};
