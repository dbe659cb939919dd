#include "xml/saving/SaveCommands.h"

#include "document/PWDocument.h"

bool PWSaveDocumentCommand::Execute() {
    return !mDocument || mDocument->GetPlatformDocument().Save();
}

bool PWSaveDocumentCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(mDocument && !mDocument->IsSecure() && (mDocument->HasUnsavedChanges() || !mDocument->GetFileSpec().Exists()));
    return true;
}

bool PWSaveDocumentAsCommand::Execute() {
    mDocument.GetPlatformDocument().SaveAs();
    return true;
}

bool PWSaveDocumentAsCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(!mDocument.IsSecure());
    return true;
}
