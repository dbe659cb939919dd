#include "spelling/PWIgnoreUncapPolicy.h"

#include "script/text/PWSPText.h"

bool PWIgnoreUncapInParentheticals::ShouldIgnore(const PWRange& range) const {
    return mScriptText.GetElementType(range.start) == ElementType::Parenthetical;
}
