#include "script/undo/PWSPTextUndoMgrDelegate.h"

#include "script/ScriptNotifications.h"
#include "script/text/PWSPText.h"

void PWSPTextUndoMgrDelegate::PostModified() const {
    mText.Post(notifications::kDocModified);
}
