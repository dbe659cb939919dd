#pragma once

#include <string>
#include <string_view>

/// Where the letters go in the number of a scene that is slotted in between two others.
enum class SceneNumberScheme : int {
    LettersAfter = 0,  ///< 1, 1A, 2
    LettersBefore = 1, ///< 1, A2, 2
};

/// The arithmetic of scene numbers, which are free text.
namespace scenenumbers {

/// "A12B" is "A", "12" and "B". "12.3" is "12", "3" and "12.".
struct Parts {
    std::string prefix;
    std::string digits;
    std::string suffix;

    /// That of the leading digits; 0 without any.
    [[nodiscard]] long long Value() const;
    bool operator==(const Parts&) const = default;
};

[[nodiscard]] Parts SplitSceneNumber(std::string_view number);
/// The length of the last stretch of "a" in the text.
[[nodiscard]] int CountTrailingLetterA(std::string_view text);

/// 5 gives 6, 5A gives 6A, 12.3 gives 12.4, and nothing gives 1.
[[nodiscard]] std::string MakeNextNumber(std::string_view previous);
[[nodiscard]] std::string MakeSuffixedNumberBetween(std::string_view previous, std::string_view next);
[[nodiscard]] std::string MakePrefixedNumberBetween(std::string_view previous, std::string_view next);

/// The letters of the page with that index among those inserted together: A to Z, then ZA to ZZ, then ZZA...
[[nodiscard]] std::string MakeLetters(int index);

} // namespace scenenumbers
