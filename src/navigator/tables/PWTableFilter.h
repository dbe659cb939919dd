#pragma once

#include <unicode/uversion.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

U_NAMESPACE_BEGIN
class UnicodeString;
U_NAMESPACE_END

/// A table's filter texts, compiled once: regular expressions that must each be found, ignoring case, somewhere in
/// a row's text. A text that does not compile, or that runs out of backtracking room on a row, matches nothing.
class PWTableFilter {
public:
    PWTableFilter();
    explicit PWTableFilter(std::vector<std::string> texts);
    PWTableFilter(PWTableFilter&&) noexcept;
    PWTableFilter& operator=(PWTableFilter&&) noexcept;
    ~PWTableFilter();

    [[nodiscard]] const std::vector<std::string>& GetTexts() const { return mTexts; }
    /// True when no filter text is set, in which case `Matches` answers false.
    [[nodiscard]] bool IsEmpty() const { return mTexts.empty(); }
    /// Whether every text is found in this UTF-8 text.
    [[nodiscard]] bool Matches(std::string_view text) const;
    /// The same for a text in UTF-16, read where it lies.
    [[nodiscard]] bool Matches(std::u16string_view text) const;

private:
    struct Compiled;

    [[nodiscard]] bool MatchesText(const icu::UnicodeString& text) const;

    std::vector<std::string> mTexts;
    std::vector<std::unique_ptr<Compiled>> mCompiled; ///< Null where a text does not compile.
};
