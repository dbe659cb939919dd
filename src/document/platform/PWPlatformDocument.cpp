#include "document/platform/PWPlatformDocument.h"

#include "core/commands/CommandId.h"
#include "document/PWDocumentCommands.h"
#include "document/PWEngineDocument.h"

PWPlatformDocument::~PWPlatformDocument() {
    if (mDocument)
        mDocument->MarkClosing();
}

bool PWPlatformDocument::CanClose() const {
    return !mDocument || mDocument->CanClose();
}

void PWPlatformDocument::SaveAs() {
    if (auto* document = dynamic_cast<PWEngineDocument*>(mDocument.get()))
        PWDocumentCommands::GetInstance()->Create(CommandId::SaveAs, *document).Execute();
}
