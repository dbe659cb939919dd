#include "text/display/PWHiliteHider.h"

#include "text/PWStyledText.h"
#include "textengine/TextRecord.h"
#include "textengine/selection/Selection.h"

using textengine::TextAttribute2;

PWHiliteHider::PWHiliteHider(PWStyledText& text)
    : mText(text), mWasHidden(text.EngineRef().attributes2.Has(TextAttribute2::SettingSelection)) {
    textengine::EraseSelection(mText.EngineRef());
    mText.EngineRef().attributes2.Set(TextAttribute2::SettingSelection);
}

PWHiliteHider::~PWHiliteHider() {
    if (mWasHidden)
        return;
    mText.EngineRef().attributes2.Clear(TextAttribute2::SettingSelection);
    mText.RedrawHilite();
}
