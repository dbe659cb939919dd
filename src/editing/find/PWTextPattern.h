#pragma once

#include "editing/find/FindQuery.h"
#include "text/TextTypes.h"

#include <functional>
#include <map>
#include <string>

/// A query, readied for comparing with a text unit by unit. Straight and typographic quotes are alike.
class PWTextPattern {
public:
    using Reader = std::function<char16_t(int offset)>;
    static constexpr int kNotFound = -1;

    explicit PWTextPattern(const FindQuery& query);

    [[nodiscard]] int GetLength() const { return static_cast<int>(mUnits.size()); }
    [[nodiscard]] PWRange GetRangeAt(int offset) const { return {offset, offset + GetLength()}; }
    [[nodiscard]] bool IsWholeWord() const { return mWholeWord; }

    /// The start of the first, or of the last, occurrence that lies wholly in the range.
    [[nodiscard]] int SearchForward(const Reader& read, const PWRange& range) const;
    [[nodiscard]] int SearchBackward(const Reader& read, const PWRange& range) const;

private:
    [[nodiscard]] char16_t Fold(char16_t unit) const;
    [[nodiscard]] bool CharsMatch(char16_t textUnit, char16_t patternUnit) const {
        return Fold(textUnit) == patternUnit;
    }
    [[nodiscard]] bool OccursAt(const Reader& read, int offset) const;
    void BuildSkipTable();

    bool mMatchCase;
    bool mWholeWord;
    std::u16string mUnits;
    /// How far the pattern can move on when its end lies over a unit. For any other unit that is its length.
    std::map<char16_t, int> mSkips;
};
