#include "views/text/TextViewServices.h"

#include "dialogs/tags/PXTagsPickerDlg.h"
#include "panes/notes/PWScriptNoteDialogsMgr.h"
#include "script/typewise/PWTypewiseMgrImp.h"
#include "spelling/PWAutoSpellCheckerProvider.h"
#include "text/PWStyledText.h"
#include "views/notes/PXRichEditAccessible.h"
#include "views/notes/PXScriptNoteDialogController.h"
#include "views/text/PXOmittedSceneWindow.h"
#include "views/text/PXTextAreaProvider.h"
#include "views/text/PXTypewiseWindow.h"

void InstallTextViewServices() {
    PWTypewiseMgr::SetInstance(std::make_unique<PWTypewiseMgrImp>(std::make_unique<PXTypewiseWindow>()));
    PWTypewiseMgr::GetInstance()->Initialize();
    PWOmittedSceneWindowFactory::SetInstance(std::make_unique<PXOmittedSceneWindowFactory>());
    PXTextAreaProvider::Install();
    PWScriptNoteDialogFactory::SetInstance(std::make_unique<PXScriptNoteDialogFactory>());
    PWScriptNoteDialogsMgr::Install();
    PWScriptNoteDialogsMgr::SetSpellCheckerMaker([](const std::shared_ptr<PWStyledText>& script) {
        auto provider = std::make_shared<PWAutoSpellCheckerProvider>();
        if (script)
            provider->InitForText(script);
        return provider;
    });
    PXRichEditAccessible::Install();
    PWTagsPickerDlgFactory::SetInstance(std::make_unique<PXTagsPickerDlgFactory>());
}
