#include "navigator/tables/PWTableFilter.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace {

/// ICU counts its time limit in ticks of some thousands of steps: enough for any sensible filter over a row, and
/// a bound on what a pattern that backtracks without end can cost.
constexpr int32_t kTimeLimit = 20;
constexpr int32_t kStackLimit = 8 << 20;

} // namespace

struct PWTableFilter::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
    std::unique_ptr<icu::RegexMatcher> matcher; ///< Reused from row to row.
};

PWTableFilter::PWTableFilter() = default;
PWTableFilter::PWTableFilter(PWTableFilter&&) noexcept = default;
PWTableFilter& PWTableFilter::operator=(PWTableFilter&&) noexcept = default;
PWTableFilter::~PWTableFilter() = default;

PWTableFilter::PWTableFilter(std::vector<std::string> texts) : mTexts(std::move(texts)) {
    for (const std::string& text : mTexts) {
        UErrorCode status = U_ZERO_ERROR;
        auto compiled = std::make_unique<Compiled>();
        UParseError where{};
        compiled->pattern.reset(
            icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(text), UREGEX_CASE_INSENSITIVE, where, status));
        if (U_SUCCESS(status) && compiled->pattern) {
            compiled->matcher.reset(compiled->pattern->matcher(status));
            if (U_SUCCESS(status) && compiled->matcher) {
                compiled->matcher->setTimeLimit(kTimeLimit, status);
                compiled->matcher->setStackLimit(kStackLimit, status);
            }
        }
        if (U_FAILURE(status) || !compiled->matcher)
            compiled.reset();
        mCompiled.push_back(std::move(compiled));
    }
}

bool PWTableFilter::Matches(std::string_view text) const {
    if (mCompiled.empty())
        return false;
    return MatchesText(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size())));
}

bool PWTableFilter::Matches(std::u16string_view text) const {
    if (mCompiled.empty())
        return false;
    // Read in place: the matcher lets go of it before this returns.
    return MatchesText(icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())));
}

bool PWTableFilter::MatchesText(const icu::UnicodeString& wide) const {
    for (const auto& compiled : mCompiled) {
        if (!compiled)
            return false;
        compiled->matcher->reset(wide);
        UErrorCode status = U_ZERO_ERROR;
        const bool found = compiled->matcher->find(0, status);
        // Let go of the row's text, which lives only for this call.
        compiled->matcher->reset(icu::UnicodeString());
        if (U_FAILURE(status) || !found)
            return false;
    }
    return true;
}
