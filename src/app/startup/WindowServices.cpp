#include "boards/qt/PXBeatBoardView.h"
#include "panes/qt/PXScenePaneView.h"
#include "app/startup/WindowServices.h"

#include "app/PXReportFactory.h"
#include "dialogs/voices/PXVoiceSheetFactory.h"
#include "dialogs/app/PXAboutDialog.h"
#include "dialogs/app/PXImportPwrFormatPrompt.h"
#include "dialogs/app/PXOnLaunchDialogController.h"
#include "dialogs/app/PXOptedInDialog.h"
#include "dialogs/app/PXPersonaQsController.h"
#include "dialogs/app/PXUpdater.h"
#include "dialogs/app/PXWhatsNewDialog.h"
#include "dialogs/font/PXFontDialog.h"
#include "dialogs/printing/PrintCommands.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/logs/PWErrorLogger.h"
#include "platform/print/PWPrintDialog.h"
#include "script/autocorrect/PWAutocorrectMgr.h"
#include "views/commands/PXContextMenuFactory.h"
#include "views/documents/PXDisplayMgr.h"
#include "views/documents/SettingsCommands.h"
#include "views/text/TextViewServices.h"

#include <QApplication>
#include <QIcon>

namespace {

std::unique_ptr<PWPenwickDialogInterface> MakePenwickDialog(PWPenwickDialogKind kind) {
    switch (kind) {
    case PWPenwickDialogKind::WhatsNew:
        return std::make_unique<PXWhatsNewDialog>();
    case PWPenwickDialogKind::OnLaunch:
        return std::make_unique<PXOnLaunchDialogController>();
    case PWPenwickDialogKind::About:
        return std::make_unique<PXAboutDialog>();
    case PWPenwickDialogKind::OptedIn:
        return std::make_unique<PXOptedInDialog>();
    }
    return nullptr;
}

void IntroduceToDesktop() {
    const std::string data = PWDirectoryFactory::GetInstance()->GetDataDirectory().GetFullPath();
    QApplication::setApplicationName("Penwick");
    QApplication::setApplicationVersion(PENWICK_VERSION);
    QApplication::setDesktopFileName("penwick");
    QApplication::setWindowIcon(QIcon(QString::fromStdString(data) + "/desktop/penwick.svg"));
}

} // namespace

std::unique_ptr<PWPrintDialog> PXPenwickCommonDialogFactory::CreatePrintDialog(PWDocument* document) {
    return MakePrintDialog(document);
}

bool PXPenwickCommonDialogFactory::ChooseFont(PWFontDesc& font, bool offerHighlight) {
    return PXFontDialog::Choose(font, offerHighlight);
}

void InstallWindowLayerServices() {
    IntroduceToDesktop();
    static_cast<void>(PWErrorLogger::GetInstance());
    PWAutocorrectMgr::Install();
    InstallPrintCommands();
    InstallTextViewServices();
    InstallSettingsDialogs();
    PXBeatBoardView::Register();
    PXScenePaneView::Register();

    PWDisplayMgr::SetInstance(std::make_unique<PXDisplayMgr>());
    PWWorkspaceHelper::SetInstance(std::make_unique<PXWorkspaceHelper>());
    PWAbstractSingleton<PWContextMenuFactory>::SetInstance(std::make_unique<PXContextMenuFactory>());
    PWCommonDialogFactory::SetInstance(std::make_unique<PXPenwickCommonDialogFactory>());
    PWImportFormatPromptFactory::SetInstance(std::make_unique<PXImportFormatPromptFactory>());
    PWPenwickDialogFactory::SetInstance(std::make_unique<PWPenwickDialogFactory>(MakePenwickDialog));
    PWReportRunner::SetInstance(std::make_unique<PXReportFactory>());
    PWVoiceSheetFactory::SetInstance(std::make_unique<PXVoiceSheetFactory>());
    PWUpdater::SetInstance(std::make_unique<PXUpdater>(PENWICK_VERSION));
    PWPersonaFactory::SetInstance(std::make_unique<PXPersonaFactory>());
}
