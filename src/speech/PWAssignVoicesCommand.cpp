#include "speech/PWAssignVoicesCommand.h"

#include "collab/PWCollabFactory.h"
#include "core/commands/PWCommandUIObject.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWDisplayMgr.h"
#include "speech/PWTextToSpeechEngine.h"

namespace {

PWDocument* GetActiveDocument() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    return displays ? displays->GetActiveDocument() : nullptr;
}

} // namespace

bool PWAssignVoicesCommand::Execute() {
    if (!PWTextToSpeechEngine::IsTextToSpeechAvailable())
        return false;
    auto* script = dynamic_cast<PWSPDocument*>(GetActiveDocument());
    PWVoiceSheetFactory* sheets = PWVoiceSheetFactory::GetInstance();
    if (!script || !sheets)
        return false;
    sheets->EditVoices(*script);
    return true;
}

bool PWAssignVoicesCommand::Update(PWCommandUIObject& ui) {
    PWDocument* document = GetActiveDocument();
    const PWCollabFactory* collab = PWCollabFactory::GetInstance();
    ui.Enable(PWTextToSpeechEngine::IsTextToSpeechAvailable() && document && !document->IsSecure() &&
              !(collab && collab->IsSessionDocument(document)));
    return true;
}
