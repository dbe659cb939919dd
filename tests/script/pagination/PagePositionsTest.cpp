#include "core/PWCoreUtils.h"
#include "script/PWScriptUtils.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "tests/script/support/PagedScriptTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace {

constexpr char kLongSpeech[] = "The first sentence runs over two whole lines of the page. The second one is a good "
                               "deal longer, and it goes on for the third line and a fourth and a fifth and more.";

/// Four pages, locked, with a lettered page inserted after the second, a speech broken across a page and a block of
/// dual dialogue.
class PagePositionsTest : public PagedScriptTest {
protected:
    PagePositionsTest() {
        Load(FillerLines(20) +
             Paragraphs{{"Character", "Anna"}, {"Dialogue", kLongSpeech}, {"Character", "Ben"}, {"Dialogue", "No."}} +
             FillerLines(kLinesPerPage - 30, 21) + Paragraphs{{"Character", "Anna"}, {"Dialogue", kLongSpeech}} +
             FillerLines(2 * kLinesPerPage, 100));
        dualBlock = Text().InsertDualDialogue(PWRangeSpec(OffsetOf("No.")));
        Text().GetLockedPageMgr().LockPages();
        PutCaret(OffsetOf("line 120."));
        Text().TypeText(std::string(12, '\r'));
    }

    /// Every third offset of the text and its end, in ascending order.
    [[nodiscard]] std::vector<int> Offsets() {
        std::vector<int> offsets;
        for (int offset = 0; offset < Text().GetLength(); offset += 3)
            offsets.push_back(offset);
        offsets.push_back(Text().GetLength());
        return offsets;
    }

    /// The height of the line that holds the range's start and of every line after it that begins in the range, each
    /// line found by a search of its own.
    [[nodiscard]] int HeightLineByLine(const PWRange& range) {
        int height = 0;
        for (int offset = range.start; offset <= range.end && offset < Text().GetLength();) {
            height += Text().GetLineRectAt(offset, false, false).GetHeight();
            offset = std::max(Text().GetLineRange(offset).end, offset + 1);
        }
        return height;
    }

    [[nodiscard]] int UsablePageHeight() {
        const int paper = PWCoreUtils::InchesToPoints(Text().GetPaperHeight());
        return std::max(paper - Text().GetTopMargin() - Text().GetBottomMargin(), PWScriptUtils::kEighthsPerPage);
    }

    /// Each offset's page, and how far down it the lines before the offset reach, measured line by line.
    [[nodiscard]] std::vector<double> OneByOne(const std::vector<int>& offsets) {
        std::vector<double> positions;
        for (const int offset : offsets) {
            const int at = std::clamp(offset, 0, Text().GetLength());
            const int page = std::max(Text().GetPageNumberAt(PWTextPosition(at)), 0);
            const int pageStart = std::min(Text().GetPageRangeOfLinked(page).start, at);
            const double down =
                pageStart < at ? static_cast<double>(HeightLineByLine({pageStart, at - 1})) / UsablePageHeight() : 0.0;
            positions.push_back(page + down);
            EXPECT_EQ(PWScriptUtils::GetPagePosition(Text(), offset), positions.back()) << offset;
        }
        return positions;
    }

    int dualBlock = PWSPText::kNotFound;
};

TEST_F(PagePositionsTest, OneWalkAnswersWhatEachOffsetsOwnSearchAnswers) {
    ASSERT_THAT(PageLabels(), testing::Contains("2A"));
    ASSERT_NE(dualBlock, PWSPText::kNotFound);
    for (const bool speedView : {false, true}) {
        SCOPED_TRACE(speedView ? "speed view" : "page view");
        if (speedView)
            Text().SetSpeedView();
        const std::vector<int> offsets = Offsets();
        const std::vector<double> expected = OneByOne(offsets);
        ASSERT_GT(expected.back(), 3.0);
        EXPECT_EQ(PWScriptUtils::GetPagePositions(Text(), offsets), expected);

        // Few offsets to a page, so that the walk passes over the lines between them.
        for (const int step : {29, 97, 211}) {
            std::vector<int> sparse;
            for (int offset = step / 2; offset < Text().GetLength(); offset += step)
                sparse.push_back(offset);
            ASSERT_GT(sparse.size(), 3U);
            EXPECT_EQ(PWScriptUtils::GetPagePositions(Text(), sparse), OneByOne(sparse)) << step;
        }
        std::vector<int> nearPageStarts;
        for (int page = 0; page < Text().CountPages(); ++page)
            for (const int after : {1, 40})
                nearPageStarts.push_back(Text().GetPageRangeOfLinked(page).start + after);
        EXPECT_EQ(PWScriptUtils::GetPagePositions(Text(), nearPageStarts), OneByOne(nearPageStarts));

        // Out of order, beyond the text and repeated, each offset still gets its own answer.
        std::vector<int> shuffled = {Text().GetLength() + 40,     -5,
                                     offsets[offsets.size() / 2], 0,
                                     offsets[offsets.size() / 2], offsets[offsets.size() / 3]};
        EXPECT_EQ(PWScriptUtils::GetPagePositions(Text(), shuffled), OneByOne(shuffled));
    }
    EXPECT_TRUE(PWScriptUtils::GetPagePositions(Text(), {}).empty());
}

TEST_F(PagePositionsTest, ALengthInPagesCountsTheLinesThatBeginInTheRange) {
    const int length = Text().GetLength();
    const int speech = OffsetOf("The first sentence");
    for (const PWRange range : {PWRange(0, length), PWRange(0, length + 40), PWRange(speech, speech),
                                PWRange(speech + 5, speech + 200), PWRange(dualBlock, length - 1),
                                PWRange(length, length + 5), PWRange(40, 20)}) {
        const double expected = static_cast<double>(HeightLineByLine(range)) / UsablePageHeight();
        EXPECT_EQ(PWScriptUtils::GetLengthInPages(range, Text()), expected) << range.start << " " << range.end;
    }
    EXPECT_GT(PWScriptUtils::GetLengthInPages(PWRange(0, length), Text()), 3.0);
}

} // namespace
