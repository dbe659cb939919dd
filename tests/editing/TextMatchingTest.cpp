#include "editing/find/TextMatching.h"
#include "core/strings/PWStringUtils.h"
#include "editing/find/PWTextPattern.h"

#include <gtest/gtest.h>

TEST(TextPattern, FindsTheFirstAndTheLastOccurrence) {
    const struct {
        const char* text;
        FindQuery query;
        int first;
        int last;
    } cases[] = {
        {"BOB, Bob, bob", {"bob"}, 0, 10},
        {"BOB, Bob, bob", {"Bob", true}, 5, 5},
        {"I don’t, don't", {"don't"}, 2, 9},
        {"say \"no\" or “no”", {"“no”"}, 4, 12},
        {"aabaabaab", {"abaab"}, 1, 4},
        {"Die Straße", {"straße"}, 4, 4},
        {"😀 é É", {"é"}, 3, 5},
        {"ca", {"cat"}, -1, -1},
    };
    for (const auto& [text, query, first, last] : cases) {
        SCOPED_TRACE(text);
        const std::u16string units = PWStringUtils::GetWStringFromUTF8(text);
        const auto read = [&](int offset) { return units.at(offset); };
        const PWRange whole(0, static_cast<int>(units.size()));
        EXPECT_EQ(PWTextPattern(query).SearchForward(read, whole), first);
        EXPECT_EQ(PWTextPattern(query).SearchBackward(read, whole), last);
    }
}

TEST(TextMatching, AReplacementTakesTheCapitalsOfWhatItReplaces) {
    constexpr const char* kCases[][3] = {
        {"BOB", "robert", "ROBERT"}, {"Bob", "robert", "Robert"}, {"bob", "Robert", "Robert"},
        {"bOB", "robert", "robert"}, {"BOB", "Bob", "Bob"},       {"Bob", "", ""},
    };
    for (const auto& [found, typed, expected] : kCases)
        EXPECT_EQ(TextMatching::AdaptReplacementCase(found, typed), expected) << found;
}
