#include "script/autocorrect/PWAutocorrection.h"

#include "core/strings/PWStringUtils.h"

void PWAutocorrection::SetUserCorrection(const std::string& text) {
    mUser = text.empty() && !mBuiltIn ? std::nullopt : Correction(text);
}

bool PWAutocorrection::operator<(const PWAutocorrection& other) const {
    if (mMisspelling.empty())
        return false;
    return other.mMisspelling.empty() || PWStringUtils::LessNoCase(mMisspelling, other.mMisspelling);
}
