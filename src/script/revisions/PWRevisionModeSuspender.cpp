#include "script/revisions/PWRevisionModeSuspender.h"

#include "script/PWScript.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPText.h"

PWRevisionModeSuspender::PWRevisionModeSuspender(PWScript& script) : PWRevisionModeSuspender(*script.GetText()) {}

PWRevisionModeSuspender::PWRevisionModeSuspender(PWSPText& text)
    : mText(text), mWasOn(text.GetRevisionMgr().IsRevisionMode()) {
    mText.GetRevisionMgr().SetRevisionMode(false);
}

PWRevisionModeSuspender::~PWRevisionModeSuspender() {
    if (mWasOn) {
        mText.GetRevisionMgr().SetRevisionMode(true);
        mText.ReapplyCaret();
    }
}
