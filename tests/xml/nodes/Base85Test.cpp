#include "xml/values/Base85.h"

#include <gtest/gtest.h>

#include <random>

using Bytes = std::vector<std::uint8_t>;

TEST(Base85, SpellsGroupsAsFilesDo) {
    EXPECT_EQ(base85::Encode(Bytes{0, 0, 0, 0, 2, 0, 0, 0, 5}), "~!!!!#!!!!v");
    EXPECT_EQ(base85::Decode(" ~!!\n!!#\t!!!!v "), (Bytes{0, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0}));
    EXPECT_EQ(base85::Decode("!!").size(), base85::kGroupBytes);
}

TEST(Base85, CarriesAnyBytesWithoutMarkup) {
    std::mt19937 random(1);
    Bytes bytes(4096, 0xFF);
    std::generate(bytes.begin() + 4, bytes.end(), [&] { return static_cast<std::uint8_t>(random()); });
    const std::string text = base85::Encode(bytes);
    EXPECT_EQ(text.find_first_of("&<>"), std::string::npos);
    EXPECT_EQ(base85::Decode(text), bytes);
}
