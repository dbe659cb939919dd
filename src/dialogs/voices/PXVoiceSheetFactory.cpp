#include "dialogs/voices/PXVoiceSheetFactory.h"

#include "core/messaging/PWNotificationCenter.h"
#include "dialogs/voices/PXEditCharacterVoicesSheet.h"
#include "document/PWSPDocument.h"
#include "script/PWScript.h"
#include "speech/PWSpeechNotifications.h"

bool PXVoiceSheetFactory::EditVoices(PWSPDocument& document) {
    PWScript* script = document.GetScript();
    if (!script || !script->GetText())
        return false;
    // Whatever is being read stops while the voices change.
    pw::Notifications().PostGenericNotification(speech::kEditingVoices);
    PXEditCharacterVoicesSheet sheet(script->GetElementList(), script->GetCharacterList(), script->GetActorList(),
                                     script->GetVoicePrefs());
    if (!sheet.DoModal())
        return false;
    if (sheet.StoreInto(*script))
        document.SetModified(true);
    return true;
}
