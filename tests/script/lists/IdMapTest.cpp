#include "script/lists/PWIdMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

/// Identifiers that differ in a few bytes only, so that many share a slot or run into each other's.
PWUUID Id(std::uint32_t n) {
    PWUUID::Bytes bytes{};
    bytes[3] = static_cast<std::uint8_t>(n);
    bytes[15] = static_cast<std::uint8_t>(n >> 8U);
    return PWUUID(bytes);
}

TEST(IdMapTest, AnswersAsAMapDoesThroughInsertionsRemovalsAndGrowth) {
    PWIdMap<int> map;
    std::map<PWUUID, int> model;
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> pick(0, 600);
    for (int step = 0; step < 20000; ++step) {
        const PWUUID id = Id(pick(random));
        // Insert more than remove at first, then the other way round, so that the map grows and empties again.
        const bool inserts = step < 10000 ? random() % 3 != 0 : random() % 3 == 0;
        if (inserts) {
            const auto [value, added] = map.TryEmplace(id);
            ASSERT_EQ(added, !model.contains(id));
            ASSERT_EQ(*value, added ? 0 : model[id]);
            *value = step;
            model[id] = step;
        } else {
            ASSERT_EQ(map.Erase(id), model.erase(id) == 1);
        }
        ASSERT_EQ(map.Size(), model.size());
        if (step % 97 == 0) {
            for (std::uint32_t n = 0; n <= 600; ++n) {
                const auto found = model.find(Id(n));
                const int* value = map.Find(Id(n));
                ASSERT_EQ(value != nullptr, found != model.end()) << "step " << step << ", id " << n;
                if (value) {
                    ASSERT_EQ(*value, found->second);
                }
            }
        }
    }
}

TEST(IdMapTest, TheNilIdentifierIsAKeyLikeAnyOther) {
    PWIdMap<int> map;
    EXPECT_FALSE(map.Contains(kNilUUID));
    EXPECT_FALSE(map.Erase(kNilUUID));
    *map.TryEmplace(kNilUUID).first = 3;
    EXPECT_EQ(*map.Find(kNilUUID), 3);
    EXPECT_TRUE(map.Erase(kNilUUID));
    EXPECT_EQ(map.Size(), 0U);
}

} // namespace
