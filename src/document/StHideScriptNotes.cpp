#include "document/StHideScriptNotes.h"

#include "document/PWSPDocument.h"
#include "script/PWScript.h"
#include "script/notes/PWScriptNoteMgr.h"

StHideScriptNotes::StHideScriptNotes(const PWSPDocument& document)
    : mNotes(document.GetScript()->GetScriptNoteMgr()), mWereHidden(mNotes->AreNotesHidden()) {
    mNotes->SetNotesHidden(true);
}

StHideScriptNotes::~StHideScriptNotes() {
    mNotes->SetNotesHidden(mWereHidden);
}
