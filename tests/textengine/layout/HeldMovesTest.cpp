#include "tests/textengine/support/LayoutTest.h"
#include "textengine/edit/Delete.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/LayoutCache.h"
#include "textengine/layout/Pages.h"
#include "textengine/model/Blocks.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace textengine {
namespace {

using State = LayoutCache::GroupState;

struct Groups {
    std::vector<State> states;
    std::size_t settled = 0;
};

/// What an edit does to the groups, by walking every one of them in order.
void WalkEdit(Groups& groups, Offset offset, Offset delta) {
    const OffsetRange touched{offset, offset + std::max(-delta, 0)};
    bool inTouchedParagraph = false;
    for (std::size_t index = 0; index < groups.states.size(); ++index) {
        State& group = groups.states[index];
        const bool depends = touched.begin <= group.horizon && touched.end >= group.start.offset;
        const bool affected = depends || (inTouchedParagraph && !group.startsParagraph);
        inTouchedParagraph = affected && delta < 0;
        if (affected) {
            group.stale = true;
            groups.settled = std::min(groups.settled, index);
        }
        if (const Offset start = group.start.offset; start > offset) {
            const Offset shift = std::max(delta, offset - start);
            group.start.offset += shift;
            group.next.offset += shift;
            group.horizon += shift;
            groups.settled = std::min(groups.settled, index);
        }
    }
}

/// What an invalidation does to the groups, by walking every one of them.
void WalkInvalidation(Groups& groups, OffsetRange range) {
    for (std::size_t index = 0; index < groups.states.size(); ++index) {
        State& group = groups.states[index];
        if (range.begin <= group.horizon && range.end >= group.start.offset) {
            group.stale = true;
            groups.settled = std::min(groups.settled, index);
        }
    }
}

/// Where a text of stacked pages ends, estimated by walking every group as the estimate did before any move was held
/// back.
int WalkEstimate(TextRecord& text, const Groups& groups, int reached) {
    const int topInset = GetPageRectWithMargins(text, 0).top - GetAreaRect(text, 0).top;
    const auto top = [&](const LineCursor& cursor) {
        return cursor.top.value_or(GetAreaRect(text, cursor.area).top + topInset);
    };
    const auto end = [&](const State& group) { return group.endsText ? group.bottom : top(group.next); };
    const std::vector<State>& states = groups.states;
    double height = 0;
    double characters = 0;
    double lines = 0;
    double paragraphs = 0;
    for (std::size_t index = 0; index < states.size(); ++index) {
        if (index == 0 || states[index].start != states[index - 1].next) {
            height -= top(states[index].start);
        }
        if (index + 1 == states.size() || states[index + 1].start != states[index].next) {
            height += end(states[index]);
        }
        characters += states[index].next.offset - states[index].start.offset;
        lines += states[index].lineCount;
        paragraphs += states[index].paragraphCount;
    }
    const double perLine = lines > 0 ? height / lines : 0;
    const double perWrapping =
        lines > 0 && characters > paragraphs ? (lines - paragraphs) * perLine / (characters - paragraphs) : 0;
    const auto estimateHeight = [&](OffsetRange range) {
        if (range.Length() <= 0) {
            return 0.0;
        }
        const Offset last = std::min(range.end, range.begin + 16 * 1024);
        std::int64_t counted = 0;
        for (Offset at = range.begin; at < last;) {
            const std::u16string_view read = GetTextPointer(text, at).substr(0, static_cast<std::size_t>(last - at));
            if (read.empty()) {
                break;
            }
            counted += std::ranges::count(read, chars::kParagraphBreak);
            at += static_cast<Offset>(read.size());
        }
        const double breaks = static_cast<double>(counted) * range.Length() / (last - range.begin);
        return breaks * perLine + (range.Length() - breaks) * perWrapping;
    };
    LineCursor next = groups.settled > 0 ? states[groups.settled - 1].next : LineCursor{0, SkipNarrowAreas(text, 0)};
    double moved = 0;
    std::optional<double> bottom;
    for (std::size_t index = groups.settled; index < states.size() && !bottom; ++index) {
        const State& group = states[index];
        if (group.next.offset <= next.offset) {
            continue;
        }
        if (group.start != next) {
            const Offset start = group.start.offset;
            const double between = estimateHeight({std::min(start, next.offset), std::max(start, next.offset)});
            moved += top(next) + (start < next.offset ? -between : between) - top(group.start);
        }
        if (group.endsText) {
            bottom = group.bottom + moved;
        }
        next = group.next;
    }
    double estimate = bottom.value_or(top(next) + moved + estimateHeight({next.offset, text.size}));
    // Carried over a page's foot.
    const int advance = GetPageOffset(text, 1).v;
    const int page = static_cast<int>(std::max(estimate - text.pageArea.Bounds().top, 0.0) / std::max(advance, 1));
    const int lastArea = (page + 1) * AreasPerPage(text) - 1;
    if (const int foot = GetPageRectWithMargins(text, lastArea).bottom; estimate > foot) {
        estimate = GetPageRectWithMargins(text, lastArea + 1).top + (estimate - foot);
    }
    return static_cast<int>(std::clamp<double>(std::round(estimate), reached, kUnbounded));
}

class HeldMovesTest : public LayoutTest, public testing::WithParamInterface<bool> {
protected:
    int Below(int limit) { return static_cast<int>(mRandom() % static_cast<unsigned>(std::max(limit, 1))); }

    std::u16string RandomWords(int count) {
        constexpr std::u16string_view kWords[] = {
            u"a ",   u"word ", u"lengthier ", u"stop.\r", u"\r",
            u"and ", u"so ",   u"\n",         u"\f\r",    u"unbreakablylongwordthatwraps"};
        std::u16string words;
        while (count-- > 0) {
            words += kWords[Below(std::size(kWords))];
        }
        return words;
    }

    [[nodiscard]] Groups Now() const {
        auto [states, settled] = text.layout.Cache().States();
        return {std::move(states), settled};
    }

    /// Tells the groups of an edit at random and then of its opposite, which leaves them agreeing with the text again
    /// but for what is stale; each time against the walk.
    void EditBackAndForth(int round) {
        LayoutCache& cache = text.layout.Cache();
        const Offset offset = Below(text.size + 1);
        const Offset length = 1 + Below(Below(6) == 0 ? 2000 : 40);
        for (const Offset delta : Below(2) == 0 ? std::array{length, -length} : std::array{-length, length}) {
            Groups expected = Now();
            WalkEdit(expected, offset, delta);
            cache.NoteEdit(offset, delta);
            const Groups held = Now();
            ASSERT_EQ(held.settled, expected.settled) << "in round " << round;
            ASSERT_TRUE(held.states == expected.states) << "in round " << round << ", at " << offset << " by " << delta;
        }
    }

    void InvalidateAtRandom(int round) {
        const Offset begin = Below(text.size + 1);
        const OffsetRange range{begin, std::min(text.size, begin + Below(300))};
        Groups expected = Now();
        WalkInvalidation(expected, range);
        text.layout.Cache().Invalidate(range);
        const Groups held = Now();
        ASSERT_EQ(held.settled, expected.settled) << "in round " << round;
        ASSERT_TRUE(held.states == expected.states) << "in round " << round;
    }

    void EditTextAtRandom() {
        const Offset begin = Below(text.size + 1);
        if (Below(3) == 0) {
            DeleteSelection(text, OffsetRange{begin, std::min(begin + 1 + Below(Below(8) == 0 ? 900 : 12), text.size)});
        } else {
            InsertText(text, RandomWords(1 + Below(Below(8) == 0 ? 150 : 2)), begin);
        }
    }

    /// Lays out as far as somewhere at random, and holds the estimate of the end to the walk's.
    void LayOutSomeAndEstimate(int round) {
        std::ignore = GetLine(text, Below(text.size + 1));
        const Groups groups = Now();
        if (!text.layout.Cache().EstimateBounds(text)) {
            return;
        }
        const int reached = groups.settled > 0 ? groups.states[groups.settled - 1].reach : text.docBounds.top;
        ASSERT_EQ(text.docBounds.bottom, WalkEstimate(text, groups, reached)) << "in round " << round;
    }

private:
    std::mt19937 mRandom{1914};
};

TEST_P(HeldMovesTest, EveryGroupStandsWhereTheWalkWouldPutIt) {
    text.pageArea = Shape(Rect{0, 0, 180, 432});
    if (!GetParam()) {
        Unpaginate();
    }
    Fill(RandomWords(4000));
    std::ignore = LinesOf(text);
    for (int round = 0; round < 1500; ++round) {
        switch (Below(6)) {
        case 0:
            InvalidateAtRandom(round);
            break;
        case 1:
            EditTextAtRandom();
            break;
        case 2:
            LayOutSomeAndEstimate(round);
            break;
        case 3:
            if (Below(10) == 0) {
                std::ignore = LinesOf(text);
            }
            break;
        default:
            EditBackAndForth(round);
        }
        if (HasFatalFailure()) {
            return;
        }
    }
    const std::vector<Line> edited = LinesOf(text);
    InvalidateLayout(text);
    EXPECT_TRUE(edited == LinesOf(text));
}

INSTANTIATE_TEST_SUITE_P(Paginated, HeldMovesTest, testing::Bool());

} // namespace
} // namespace textengine
