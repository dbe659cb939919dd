#include "dialogs/app/PXImportPwrFormatPrompt.h"

#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"
#include "tables/keys/NumberedStrings.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>

void PXImportPwrFormatPrompt::Show() {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), ToQString(GetMessage()), QMessageBox::Ok,
                    PXApp::GetSafeOwner());
    box.setTextFormat(Qt::PlainText);
    box.setCheckBox(new QCheckBox("D&on't show this message again", &box));
    PXApp::RunModal(box);
    mDontShowAgain = box.checkBox()->isChecked();
}

std::unique_ptr<PWImportPwrFormatPrompt> PXImportFormatPromptFactory::Create(const std::string& filter) const {
    if (strings::kLegacyDocumentFilter == filter)
        return std::make_unique<PXImportPwrFormatPrompt>();
    return std::make_unique<PWImportPwrFormatPrompt>();
}
