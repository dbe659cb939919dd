#include "core/strings/PWRomanNumerals.h"

#include "tests/core/support/ScopedIcuLocale.h"

#include <gtest/gtest.h>

using namespace PWRomanNumerals;

TEST(RomanNumerals, ReadEitherCaseAndAnyNumberOfThousands) {
    EXPECT_EQ(Parse("mcmxciv"), 1994);
    EXPECT_EQ(Parse("MMMM"), 4000);
    EXPECT_EQ(Parse("xlix"), 49);
    EXPECT_EQ(Parse("D"), 500);
}

TEST(RomanNumerals, RefuseWhatNoPlaceSpells) {
    for (const char* text : {"", "IIII", "VX", "IC", "XM", "iv.", "X I", "12", "MCMC"})
        EXPECT_EQ(Parse(text), -1) << text;
}

TEST(RomanNumerals, TakeOutOnlyTheFirstFullStop) {
    EXPECT_TRUE(IsRomanNumeral("iv."));
    EXPECT_FALSE(IsRomanNumeral("i..v"));
    EXPECT_FALSE(IsRomanNumeral("."));
}

TEST(RomanNumerals, EveryNumberComesBackFromItsNumeral) {
    EXPECT_EQ(Format(0), "");
    EXPECT_EQ(FormatLower(2024), "mmxxiv");
    EXPECT_EQ(Format(944), "CMXLIV");
    for (unsigned number = 1; number < 5000; ++number)
        ASSERT_EQ(Parse(Format(number)), static_cast<int>(number)) << Format(number);
}

TEST(RomanNumerals, KeepTheirLettersWhateverTheDesktopsLanguage) {
    const ScopedIcuLocale turkish("tr", "TR");
    EXPECT_EQ(FormatLower(2024), "mmxxiv");
    EXPECT_EQ(Parse("xlix"), 49);
}
