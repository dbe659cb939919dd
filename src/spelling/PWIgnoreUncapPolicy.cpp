#include "spelling/PWIgnoreUncapPolicy.h"

#include "script/text/PWSPText.h"
#include "text/PWStyledText.h"

bool PWIgnoreUncapInParentheticals::ShouldIgnore(const PWRange& range) const {
    return mScriptText.GetElementType(range.start) == ElementType::Parenthetical;
}

// Only blanks may stand between the word and the break before it, as they do in a line centred by hand.
bool PWIgnoreUncapAtLineStarts::ShouldIgnore(const PWRange& range) const {
    for (int at = range.start - 1; at >= 0; --at) {
        const char16_t character = mText.GetCharAt(at);
        if (character == u'\r' || character == u'\n')
            return true;
        if (character != u' ' && character != u'\t')
            return false;
    }
    return true;
}
