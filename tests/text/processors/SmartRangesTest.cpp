#include "text/processors/PWRangeRegion.h"

#include <gtest/gtest.h>
#include <random>

// Tells the ranges apart in a failure's message.
template <typename T>
void PrintTo(const PWGenericRange<T>& range, std::ostream* stream) {
    *stream << range.start << ".." << range.end;
}

namespace {

using Range = PWSmartRanges::Range;
using Ranges = std::vector<Range>;

/// Ranges that follow edits by looking at every one of them, as the ranges that look only near an edit must agree.
struct EveryRange {
    Ranges ranges;
    bool keepsPositions = false;
    bool region = false;

    void Normalize() {
        std::erase_if(ranges, [](const Range& range) { return range.IsEmpty(); });
        std::ranges::stable_sort(ranges, [](const Range& a, const Range& b) {
            return a.start != b.start ? a.start < b.start : a.end > b.end;
        });
        if (!region)
            return;
        Ranges merged;
        for (const Range& range : ranges) {
            if (!merged.empty() && range.start <= merged.back().end)
                merged.back().end = std::max(merged.back().end, range.end);
            else
                merged.push_back(range);
        }
        ranges = std::move(merged);
    }
    void Insert(const Range& range) {
        if (std::ranges::find(ranges, range) == ranges.end())
            ranges.push_back(range);
        Normalize();
    }
    void InsertText(int offset, int length) {
        for (Range& range : ranges) {
            const bool follows = range.start > offset;
            if (follows)
                range.start += length;
            if (follows || (range.end >= offset && !keepsPositions))
                range.end += length;
        }
        Normalize();
    }
    void RemoveText(int from, int to) {
        const auto map = [&](int offset) { return offset <= from ? offset : std::max(from, offset - (to - from)); };
        for (Range& range : ranges) {
            const bool straddles = range.start <= from || (range.start <= to && range.end >= to);
            if (!(straddles && keepsPositions))
                range = Range(map(range.start), map(range.end));
        }
        Normalize();
    }
    [[nodiscard]] bool Intersects(const Range& range) const {
        return std::ranges::any_of(ranges, [&](const Range& held) { return held.Intersects(range); });
    }
};

TEST(SmartRangesTest, EditsMoveGrowAndShrinkTheRanges) {
    // Words ignored at 10..14 and 20..25, a sentence over both at 10..30, and one that ends where the next begins.
    const Ranges held = {{10, 14}, {10, 30}, {20, 25}, {30, 34}, {60, 62}};
    const struct {
        bool insertion;
        int from, to; // An insertion's offset and length.
        Ranges expected;
    } cases[] = {
        {true, 0, 3, {{13, 33}, {13, 17}, {23, 28}, {33, 37}, {63, 65}}},
        {true, 10, 2, {{10, 32}, {10, 16}, {22, 27}, {32, 36}, {62, 64}}}, // At a start, the ranges there grow.
        {true, 14, 1, {{10, 31}, {10, 15}, {21, 26}, {31, 35}, {61, 63}}}, // At an end too.
        {true, 30, 5, {{10, 35}, {10, 14}, {20, 25}, {30, 39}, {65, 67}}},
        {true, 40, 5, {{10, 30}, {10, 14}, {20, 25}, {30, 34}, {65, 67}}},
        {true, 62, 1, {{10, 30}, {10, 14}, {20, 25}, {30, 34}, {60, 63}}},
        {true, 70, 1, held},
        {false, 0, 5, {{5, 25}, {5, 9}, {15, 20}, {25, 29}, {55, 57}}},
        {false, 12, 22, {{10, 20}, {10, 12}, {12, 15}, {20, 24}, {50, 52}}},
        {false, 19, 26, {{10, 23}, {10, 14}, {23, 27}, {53, 55}}}, // A range inside the deletion goes with it.
        {false, 11, 13, {{10, 28}, {10, 12}, {18, 23}, {28, 32}, {58, 60}}},
        {false, 25, 61, {{10, 25}, {10, 14}, {20, 25}, {25, 26}}},
        {false, 0, 70, {}},
    };
    for (const auto& [insertion, from, to, expected] : cases) {
        PWSmartRanges ranges;
        for (const Range& range : held)
            ranges.Insert(range);
        if (insertion)
            ranges.InsertText(from, to);
        else
            ranges.RemoveText(from, to);
        Ranges sorted = expected;
        std::ranges::stable_sort(sorted, [](const Range& a, const Range& b) {
            return a.start != b.start ? a.start < b.start : a.end > b.end;
        });
        EXPECT_EQ(ranges.GetRanges(), sorted) << (insertion ? "insert " : "remove ") << from << ", " << to;
    }
}

TEST(SmartRangesTest, RandomEditsAgreeWithLookingAtEveryRange) {
    std::mt19937 random(17);
    const auto below = [&](int bound) { return std::uniform_int_distribution(0, std::max(bound, 1) - 1)(random); };
    for (const bool region : {false, true}) {
        for (const bool keeps : {false, true}) {
            for (int trial = 0; trial < 40; ++trial) {
                EveryRange every{.keepsPositions = keeps, .region = region};
                PWRangeRegion asRegion;
                PWSmartRanges asRanges;
                PWSmartRanges& ranges = region ? asRegion : asRanges;
                ranges.SetKeepsPositions(keeps);
                int length = 400;
                for (int step = 0; step < 300; ++step) {
                    const int kind = below(10);
                    const int offset = below(length);
                    if (kind < 4) {
                        // Mostly words, now and then a long stretch, which others start inside.
                        const Range range(offset, offset + (below(8) == 0 ? below(120) : below(9)));
                        every.Insert(range);
                        ranges.Insert(range);
                    } else if (kind < 7) {
                        const int added = below(8) == 0 ? below(60) : below(3);
                        every.InsertText(offset, added);
                        ranges.InsertText(offset, added);
                        length += added;
                    } else {
                        const int to = std::min(length, offset + (below(6) == 0 ? below(80) : below(4)));
                        every.RemoveText(offset, to);
                        ranges.RemoveText(offset, to);
                        length -= to - offset;
                    }
                    // Reading them whole makes good the moves held back from a run of edits, so only now and then.
                    if (below(6) == 0) {
                        ASSERT_EQ(ranges.GetRanges(), every.ranges)
                            << "region " << region << ", keeps " << keeps << ", trial " << trial << ", step " << step;
                    }
                    const Range probe(below(length), 0);
                    for (const Range asked : {Range(probe.start, probe.start + below(12)), Range(probe.start, probe.start)}) {
                        ASSERT_EQ(ranges.Intersects(asked), every.Intersects(asked)) << asked.start << ".." << asked.end;
                    }
                    if (!every.ranges.empty()) {
                        const Range heldOne = every.ranges[below(static_cast<int>(every.ranges.size()))];
                        ASSERT_TRUE(ranges.Contains(heldOne));
                        ASSERT_FALSE(ranges.Contains(Range(heldOne.start, heldOne.end + 1000)));
                    }
                }
            }
        }
    }
}

} // namespace
