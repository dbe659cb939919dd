#include "views/documents/PXTitlePageDocument.h"

#include "document/PWRTDocument.h"
#include "document/PWSPDocument.h"
#include "tables/keys/WindowStrings.h"
#include "views/documents/PXSPDocument.h"

PXTitlePageDocument::PXTitlePageDocument(PXSPDocument& script)
    : PXRTDocument(std::make_shared<PWRTDocument>(nullptr, script.GetSPDocument()->GetTitlePage())), mScript(script) {
    GetDocument()->RemoveFromDocumentList();
    GetDocument()->SetTitle(script.GetDocument()->GetTitle());
    GetDocument()->SetSecurity(script.GetDocument()->IsSecure());

    using enum CommandId;
    mCommands.Bind({CommandId::Save, SaveAsPDF, PageLayout, Watermark},
                   [this](CommandId id) { return mScript.GetDocument()->CreateCommand(id); });
    mCommands.OnUpdate({CommandId::SaveAs, SaveAsTemplate, Backup, TrackChanges},
                       [](PWCommandUIObject& ui) { ui.Enable(false); });
}

PXTitlePageDocument::~PXTitlePageDocument() {
    mScript.DidCloseTitlePage();
}

std::string PXTitlePageDocument::GetWindowTitle() const {
    return strings::kTitlePageWindow.GetString() + " - " + mScript.GetWindowTitle();
}

void PXTitlePageDocument::SetModified(bool modified) {
    if (modified)
        mScript.GetDocument()->SetModified(true);
}

bool PXTitlePageDocument::IsModified() const {
    return mScript.IsModified();
}

PWFileSpec PXTitlePageDocument::GetFileSpec() const {
    return mScript.GetFileSpec();
}

bool PXTitlePageDocument::Save() {
    return mScript.Save();
}
