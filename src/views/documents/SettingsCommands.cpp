#include "views/documents/SettingsCommands.h"

#include "dialogs/controls/PXCharacterPicker.h"
#include "dialogs/controls/PXColorPicker.h"
#include "dialogs/elements/PXElementsDialog.h"
#include "dialogs/header/PXHeaderDlg.h"
#include "dialogs/layout/PWPageLayoutCommand.h"
#include "dialogs/layout/PXMoreContinuedsDlg.h"
#include "dialogs/templates/SaveAsTemplate.h"
#include "dialogs/typing/PXEditMacrosDlg.h"
#include "dialogs/typing/PXTypewiseDlg.h"
#include "document/PWDocumentCommands.h"
#include "document/PWSPDocument.h"
#include "panes/text/PWPaneCommands.h"
#include "platform/analytics/PWAnalytics.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXSPDocument.h"
#include "views/documents/PXTitlePageDocument.h"

namespace {

class PWMoresAndContinuedsCommand : public PWCommandImp {
public:
    explicit PWMoresAndContinuedsCommand(PWScript& script) : mScript(script) {}

    bool Enabled() override { return !mScript.GetText()->IsSuspended(); }
    bool Update(PWCommandUIObject& ui) override {
        ui.Enable(Enabled());
        return true;
    }
    bool Execute() override {
        PWAnalytics::TrackEvent("Mores and Continueds", {});
        if (PXMoreContinuedsDlg dialog(mScript); dialog.Run())
            dialog.Apply();
        return true;
    }

private:
    PWScript& mScript;
};

void OnHeaderAndFooter(PXDocument& document) {
    const auto owner =
        dynamic_cast<PXTitlePageDocument*>(&document) ? PXHeaderDlg::Owner::TitlePage : PXHeaderDlg::Owner::Document;
    if (owner == PXHeaderDlg::Owner::Document)
        PWAnalytics::TrackEvent("Header and Footer", {});
    PXHeaderDlg::Show(document.GetEngineDocument(), owner, *document.GetFrame());
}

void OnTypewise(PWSPDocument& document) {
    if (PXTypewiseDlg(*document.GetScriptText()).Edit())
        document.SetModified(true);
}

void OnMacros(PWSPDocument& document) {
    std::vector<PWMacroObject>& macros = document.GetScriptText()->GetData().macros;
    if (PXEditMacrosDlg dialog(macros, document.GetScript()->GetElementList()); dialog.Run()) {
        macros = dialog.GetMacros();
        document.SetModified(true);
    }
}

} // namespace

void InstallSettingsDialogs() {
    PWColorPickerFactory::SetInstance(std::make_unique<PXColorPickerFactory>());
    PWCharacterPickerDlgFactory::SetInstance(std::make_unique<PXCharacterPickerDlgFactory>());
    PWDocumentCommands::GetInstance()->Add(CommandId::PageLayout, [](PWEngineDocument& document) {
        if (dynamic_cast<PWSPDocument*>(&document))
            return PWCommand::Make<PWScriptPageLayoutCommand>(document);
        return PWCommand::Make<PWPageLayoutCommand>(document);
    });
    PWPaneCommands::GetInstance()->Add(CommandId::MoresAndContinueds, [](PWTextDisplay& display) {
        const auto* text = dynamic_cast<PWSPText*>(display.GetStyledText());
        return text && text->GetScript() ? PWCommand::Make<PWMoresAndContinuedsCommand>(*text->GetScript())
                                         : PWCommand();
    });
}

void AddDocumentSettingsCommands(PXCommandMap& commands, PXDocument& document) {
    const auto unlessSecure = [&document](PWCommandUIObject& ui) { ui.Enable(!document.GetDocument()->IsSecure()); };
    const auto saveAsTemplate = [&document] {
        PXDocument::TryFileWork("make a template of", document.GetWindowTitle(),
                                [&document] { SaveDocumentAsTemplate(*document.GetDocument()); });
    };
    commands.On(CommandId::SaveAsTemplate, saveAsTemplate, unlessSecure);
    commands.On(
        CommandId::HeaderAndFooter, [&document] { OnHeaderAndFooter(document); }, unlessSecure);
}

void AddScriptSettingsCommands(PXCommandMap& commands, PXSPDocument& script) {
    PWSPDocument& document = *script.GetSPDocument();
    commands.On(CommandId::ElementSettings, [&document] { PXElementsDialog(document).DoModal(); });
    commands.On(CommandId::Typewise, [&document] { OnTypewise(document); });
    commands.On(CommandId::Macros, [&document] { OnMacros(document); });
}
