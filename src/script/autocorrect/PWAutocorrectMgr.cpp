#include "script/autocorrect/PWAutocorrectMgr.h"

#include "core/strings/Ascii.h"
#include "script/autocorrect/PWAutocorrectDatabaseMgr.h"

#include <algorithm>

namespace {

/// Only a correction of plain small letters follows the word; any other is meant as it is stored.
void MatchCapitals(std::string_view word, std::string& correction) {
    if (word.empty() || correction.empty() || !ascii::IsUpper(word.front()) ||
        !std::ranges::all_of(correction, ascii::IsLower))
        return;
    if (std::ranges::all_of(word.substr(1), ascii::IsLower))
        correction.front() = ascii::ToUpper(correction.front());
    else if (std::ranges::all_of(word, ascii::IsUpper))
        std::ranges::transform(correction, correction.begin(), ascii::ToUpper);
}

} // namespace

void PWAutocorrectMgr::Install() {
    PWAutocorrectDatabaseMgr::GetInstance()->Initialize();
    SetInstance(std::make_unique<PWAutocorrectMgr>());
}

std::string PWAutocorrectMgr::GetCorrection(const std::string& word) const {
    std::string key = word;
    std::ranges::transform(key, key.begin(), ascii::ToLower);
    std::string correction = PWAutocorrectDatabaseMgr::GetInstance()->LookupCorrection(key);
    MatchCapitals(word, correction);
    return correction;
}

std::shared_ptr<PWAutocorrections> PWAutocorrectMgr::LoadAutocorrections() {
    return PWAutocorrectDatabaseMgr::GetInstance()->LoadAutocorrections();
}
