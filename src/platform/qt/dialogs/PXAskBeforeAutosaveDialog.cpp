#include "platform/qt/dialogs/PXAskBeforeAutosaveDialog.h"

#include "platform/qt/PXConversions.h"

#include <QCheckBox>

PXAskBeforeAutosaveDialog::PXAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                                                     const std::string& saveLabel)
    : mBox(title.empty() ? "Penwick - Auto Save" : title, message, {}, kQuestionDialogType),
      mStopAsking(mBox.AddCheckBox("Do not ask me this again but keep Auto-Save on")),
      mTurnOff(mBox.AddCheckBox("Turn Auto-Save off")) {
    QObject::connect(mTurnOff, &QCheckBox::toggled, mStopAsking, &QWidget::setDisabled);
    mBox.AddButton(saveLabel.empty() ? "&Save" : ToQString(saveLabel), QDialogButtonBox::YesRole);
    mBox.AddButton("&Don't Save", QDialogButtonBox::NoRole);
}

DialogResponse PXAskBeforeAutosaveDialog::Run() {
    const std::optional<int> pressed = mBox.Run();
    mDoNotAskAgain = mStopAsking->isChecked();
    mTurnOffAutoSave = mTurnOff->isChecked();
    if (!pressed)
        return DialogResponse::Cancel;
    return *pressed == 0 ? DialogResponse::Yes : DialogResponse::No;
}
