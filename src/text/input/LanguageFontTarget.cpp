#include "text/input/LanguageFontTarget.h"

#include "core/ranges/RangeSpecs.h"
#include "text/PWStyledText.h"
#include "text/PWTextUpdateBlocker.h"

PWLanguageUtils::Target MakeLanguageFontTarget(PWStyledText& text) {
    return [&text](const PWFontDesc& font) {
        const PWTextUpdateBlocker update(text);
        text.SetFontDesc(font, pw::textinterface::range::SELECTION, false);
    };
}
