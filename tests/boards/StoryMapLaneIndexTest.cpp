// The index of a Story Map lane: its beats by the pages they cover, found again by id, and the beats that a range
// overlaps found without visiting the whole lane, with the same answers, in the same order, as a walk of every entry.

#include "boards/storymap/PWStoryMapLaneIndex.h"

#include <gmock/gmock.h>

#include <random>
#include <vector>

namespace {

using Range = PWStoryMapLaneIndex::Range;

/// The ids of the entries that overlap the range, in the order that a walk of every entry meets them.
std::vector<PWUUID> ScanOverlapping(const PWStoryMapLaneIndex& index, const Range& range) {
    std::vector<PWUUID> found;
    for (const auto& [entryRange, entry] : index)
        if (entryRange.GetStart() < range.GetEnd() && entryRange.GetEnd() > range.GetStart())
            found.push_back(std::get<1>(entry));
    return found;
}

std::vector<PWUUID> Overlapping(const PWStoryMapLaneIndex& index, const Range& range) {
    std::vector<PWUUID> found;
    index.ForEachOverlapping(range, [&](const Range&, const auto& entry) { found.push_back(std::get<1>(entry)); });
    return found;
}

TEST(StoryMapLaneIndexTest, APutBeatIsFoundByIdAndPuttingItAgainReplacesItsEntry) {
    PWStoryMapLaneIndex index;
    const PWUUID beat = PWUUIDTools::CreateUUID();
    index.Insert({4, 5}, {}, beat);
    index.Insert({9, 9.5}, {}, beat);
    ASSERT_EQ(index.size(), 1U);
    EXPECT_EQ(index.Find(beat)->first, Range(9, 9.5));
    EXPECT_TRUE(Overlapping(index, {4, 5}).empty()) << "its old pages hold it no longer";

    EXPECT_TRUE(index.Erase(beat));
    EXPECT_FALSE(index.Erase(beat));
    EXPECT_EQ(index.Find(beat), index.end());
    EXPECT_TRUE(index.empty());
}

TEST(StoryMapLaneIndexTest, ALongBeatFarBeforeTheRangeIsStillFoundAndTouchingRangesDoNotOverlap) {
    PWStoryMapLaneIndex index;
    const PWUUID longBeat = PWUUIDTools::CreateUUID();
    const PWUUID touching = PWUUIDTools::CreateUUID();
    index.Insert({1, 40}, {}, longBeat);
    index.Insert({35, 36}, {}, touching);
    for (int page = 2; page < 30; ++page)
        index.Insert({static_cast<double>(page), page + 0.5}, {}, PWUUIDTools::CreateUUID());

    EXPECT_THAT(Overlapping(index, {36, 38}), testing::ElementsAre(longBeat));
    // The longest beat gone, the walk starts nearer, and still finds what lies there.
    index.Erase(longBeat);
    EXPECT_TRUE(Overlapping(index, {36, 38}).empty());
    EXPECT_THAT(Overlapping(index, {35.5, 38}), testing::ElementsAre(touching));
}

TEST(StoryMapLaneIndexTest, RandomPutsTakesAndQueriesAnswerAsAWalkOfEveryEntry) {
    std::mt19937 random(23);
    std::uniform_int_distribution<int> eighth(0, 8 * 200);
    std::uniform_int_distribution<int> length(1, 8 * 6);
    std::uniform_int_distribution<int> action(0, 9);
    std::vector<PWUUID> beats(300);
    for (PWUUID& beat : beats)
        beat = PWUUIDTools::CreateUUID();
    std::uniform_int_distribution<std::size_t> pick(0, beats.size() - 1);
    PWStoryMapLaneIndex index;

    for (int step = 0; step < 4000; ++step) {
        const double start = 1 + eighth(random) / 8.0;
        const Range range(start, start + length(random) / 8.0);
        switch (action(random)) {
        case 0:
            index.Erase(beats[pick(random)]);
            break;
        case 1:
            // A copy keeps its own way to its entries.
            index = PWStoryMapLaneIndex(index);
            break;
        default:
            index.Insert(range, {}, beats[pick(random)]);
            break;
        }
        const double from = 1 + eighth(random) / 8.0;
        const Range query(from, from + length(random) / 8.0);
        ASSERT_EQ(Overlapping(index, query), ScanOverlapping(index, query)) << "at step " << step;
    }
    EXPECT_GT(index.size(), 100U);
}

} // namespace
