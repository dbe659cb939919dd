#include "dialogs/layout/PWMoreContinuedDialog.h"

#include "core/messaging/PWNotificationNames.h"
#include "platform/fonts/PWFontMappingMgr.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"

PWMoreContinuedDialog::PWMoreContinuedDialog(PWScript& script) : mScript(script), mSettings(script.GetMoreContinued()) {
    PWFontSpec& font = mSettings.GetFontSpec();
    font.SetName(PWFontMappingMgr::GetInstance()->GetMappedFontName(font.GetName()));
}

void PWMoreContinuedDialog::Apply() const {
    mScript.SetMoreContinued(mSettings);
    PWSPText& text = *mScript.GetText();
    text.RelayoutRange(PWDocumentRangeSpec());
    text.Redraw();
    text.Post(notifications::kScriptChanged);
    mScript.MarkDocumentModified();
}
