#include "views/documents/PXEngineDocument.h"

#include "document/PWEngineDocument.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "text/pages/PWMultiPageText.h"
#include "views/documents/SettingsCommands.h"
#include "views/text/PXEngineCmdTarget.h"

PXEngineDocument::PXEngineDocument(const std::shared_ptr<PWEngineDocument>& document)
    : PXDocument(document), mCommandTarget(std::make_unique<PXEngineCmdTarget>(*document->GetText())) {
    using enum CommandId;
    PWEngineDocument* core = document.get();
    const auto unlessSecure = [core](PWCommandUIObject& ui) { ui.Enable(!core->IsSecure()); };
    const auto updateUndoRedo = [core](PWCommandUIObject& ui) { core->UpdateUndoRedoUI(ui); };

    mCommands.Bind(
        {CommandId::Save, CommandId::SaveAs, SaveAsPDF, PageSetup, PrintPreview, Print, PageLayout, Watermark},
        [core](CommandId id) { return core->CreateCommand(id); });
    mCommands.On(
        Undo, [core] { core->Undo(); }, updateUndoRedo);
    mCommands.On(
        Redo, [core] { core->Redo(); }, updateUndoRedo);
    mCommands.On(
        Backup, [this] { OnFileBackup(); }, unlessSecure);
    mCommands.On(
        Export, [this] { OnExport(); }, [core](PWCommandUIObject& ui) { ui.Enable(core->CanExport()); });
    AddDocumentSettingsCommands(mCommands, *this);
}

PXEngineDocument::~PXEngineDocument() = default;

PXCommandRoute PXEngineDocument::GetCommandRoute() const {
    return {&mCommands, &mCommandTarget->GetCommands()};
}

void PXEngineDocument::OnFileBackup() {
    TryFileWork("back up", GetWindowTitle(), [this] {
        const std::string path = GetEngineDocument().Backup();
        PWDialogFactory::Message("A backup has been written.", path);
    });
}

void PXEngineDocument::OnExport() {
    PWAnalytics::TrackEvent("Export", {});
    TryFileWork("export", GetWindowTitle(), [this] { GetDocument()->ExportDocument(); });
}
