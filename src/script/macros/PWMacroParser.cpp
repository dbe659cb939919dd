#include "script/macros/PWMacroParser.h"

#include "core/strings/PWStringUtils.h"

#include <algorithm>

void PWMacroParser::Rebuild(const std::vector<PWMacroObject>& macros) {
    if (macros == mMacros)
        return;
    mMacros = macros;
    mPositions = {};
    for (const PWMacroObject& macro : mMacros) {
        const std::u16string alias = PWStringUtils::GetWStringFromUTF8(macro.GetAlias());
        for (std::size_t back = 0; back < std::min(alias.size(), kIndexedLength); ++back)
            mPositions[back] += PWStringUtils::ToUpperChar(alias.rbegin()[back]);
    }
}

PWMacroParser::Result PWMacroParser::Match(std::u16string_view candidate) const {
    if (candidate.size() > kIndexedLength)
        return {};
    for (std::size_t back = 0; back < candidate.size(); ++back) {
        if (mPositions[back].find(PWStringUtils::ToUpperChar(candidate.rbegin()[back])) == std::u16string::npos)
            return {};
    }
    return {true, FindByAlias(mMacros, PWStringUtils::GetUTF8FromWideChars(candidate))};
}

const PWMacroObject* PWMacroParser::FindByAlias(const std::vector<PWMacroObject>& macros, std::string_view text) {
    const auto found = std::ranges::find_if(macros, [text](const auto& macro) { return macro.AliasEquals(text); });
    return found == macros.end() ? nullptr : &*found;
}
