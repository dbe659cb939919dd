#include "tests/textengine/support/EngineTest.h"
#include "textengine/edit/Delete.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/memory/MemRef.h"
#include "textengine/model/Partition.h"
#include "textengine/model/Records.h"
#include "textengine/model/StyleWalker.h"
#include "textengine/objects/Embeds.h"
#include "textengine/selection/Selection.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace textengine {
namespace {

using ModelTest = EngineTest;

TEST_F(ModelTest, BlocksSplitOnlyBeyondTheLimitAndBestAfterAParagraph) {
    std::u16string full(globals.blockLimit, u'a');
    full[2000] = u'\r';
    InsertText(text, full);
    EXPECT_EQ(GetTextBlockCount(text), 1);
    InsertText(text, u"b");
    ASSERT_EQ(GetTextBlockCount(text), 2);
    EXPECT_EQ(GetBlockRange(text, 0).end, 2001);
    EXPECT_EQ(FindTextBlock(text, text.size), 1);
    DeleteSelection(text, OffsetRange{0, 2001});
    EXPECT_EQ(GetTextBlockCount(text), 1);
}

TEST_F(ModelTest, BlocksNeverSplitASurrogatePairOrAnObject) {
    globals.blockLimit = 8;
    InsertText(text, u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600");
    EXPECT_EQ(GetBlockRange(text, 0).end, 6);

    // The middle of eleven units is the object's second.
    const TextRef withObject = MakeText(u"abcd");
    InsertEmbedRef(*withObject, NewEmbedRef({.kind = EmbedKind::Rectangle, .bounds = {0, 0, 30, 50}}), 4, {},
                   DrawMode::None);
    InsertText(*withObject, u"efghi", withObject->size);
    ASSERT_EQ(GetTextBlockCount(*withObject), 2);
    EXPECT_EQ(GetBlockRange(*withObject, 0).end, 6);
}

TEST_F(ModelTest, EqualRecordsAreStoredOnceAndPurgedWhenUnused) {
    InsertText(text, u"abcdef");
    SetAttribute(text, OffsetRange{0, 1}, StyleAttribute::SmallCaps, -1);
    SetAttribute(text, OffsetRange{3, 4}, StyleAttribute::SmallCaps, -1);
    EXPECT_EQ(LocateStyleRun(text, 0).record, LocateStyleRun(text, 3).record);
    EXPECT_EQ(GetStyleRecord(text, GetStyleRecordAt(text, 0).companionIndex).pointSize, 9 * kFixedOne);
    EXPECT_EQ(text.records->styles.Count(), 3);

    SetAttribute(text, OffsetRange{0, 6}, StyleAttribute::SmallCaps, 0);
    EXPECT_EQ(text.styleRuns.Count(), 1);
    EXPECT_EQ(text.records->styles.Count(), 1);
}

TEST_F(ModelTest, TheCompanionOfSmallCapitalsHasTheirSize) {
    InsertText(text, u"abcd");
    for (const auto& [percent, points] : {std::pair{-1, 9}, {50, 6}, {150, 18}, {5, 1}}) {
        SetAttribute(text, OffsetRange{0, 4}, StyleAttribute::SmallCaps, percent);
        EXPECT_EQ(GetStyleRecord(text, GetStyleRecordAt(text, 0).companionIndex).pointSize, points * kFixedOne)
            << percent;
    }
}

TEST_F(ModelTest, RecordsAreMadeSoundOnTheirWayIn) {
    const ParRecord& paragraph =
        GetParRecord(text, FindOrAddParagraph(text, {.leftIndent = 10, .rightIndent = -5, .firstIndent = -20}));
    EXPECT_EQ(paragraph.rightIndent, 0);
    EXPECT_EQ(paragraph.firstIndent, -10);
    EXPECT_EQ(FindOrAddFont(text, {}), kNoRecord);
}

TEST_F(ModelTest, MergingASheetTogglesAndSets) {
    StyleRecord sheet{.textColor = {1, 2, 3}, .pointSize = 0};
    sheet[StyleAttribute::Bold] = sheet[StyleAttribute::Italic] = -1;
    StyleRecord style = GetDefaultStyle(text);
    style[StyleAttribute::Bold] = 1;

    const StyleRecord merged = MergeStyleRecord(text, style, AddCharacterSheet(text, sheet));
    EXPECT_FALSE(merged.Has(StyleAttribute::Bold));
    EXPECT_TRUE(merged.Has(StyleAttribute::Italic));
    EXPECT_EQ(merged.textColor, sheet.textColor);
    EXPECT_EQ(merged.pointSize, style.pointSize);
}

TEST_F(ModelTest, WalkerStepsFromRunToRunAndOverHiddenText) {
    InsertText(text, u"abcdef");
    SetAttribute(text, OffsetRange{2, 4}, StyleAttribute::Hidden);
    SetSelectionRange(text, 3, 3);
    SetAttributes(text, text.attributes | TextAttribute::HideHiddenText);
    EXPECT_NE(GetSelectionStart(text), 3);

    StyleWalkerRecord walker(text, 0);
    EXPECT_FALSE(WalkerMove(walker, 1));
    EXPECT_TRUE(WalkerNextStyleRun(walker));
    EXPECT_TRUE(WalkerSkipHidden(walker));
    EXPECT_EQ(walker.offset, 4);
    EXPECT_FALSE(WalkerNextStyleRun(walker));
    EXPECT_TRUE(WalkerMove(walker, -100));
    EXPECT_EQ(walker.offset, 0);

    SetAttribute(text, OffsetRange{4, 6}, StyleAttribute::Hidden);
    WalkerSetOffset(walker, 2);
    EXPECT_FALSE(WalkerSkipHidden(walker));
    EXPECT_EQ(walker.offset, 2);
}

TEST_F(ModelTest, SharedRecordsOutliveTheTextsThatShareThem) {
    const SheetId sheet = AddCharacterSheet(text, {.pointSize = 20 * kFixedOne});
    TextRef like = NewTextLike(text);
    InsertText(*like, u"x");
    ApplyCharacterSheet(*like, OffsetRange{0, 1}, sheet, DrawMode::None);
    EXPECT_EQ(GetStyleRecordAt(*like, 0).pointSize, 20 * kFixedOne);

    like.reset();
    CompactRecords(text);
    EXPECT_EQ(text.records->styles.Count(), 2);
    EXPECT_TRUE(GetCharacterSheet(text, sheet));
}

TEST_F(ModelTest, SharedRecordsAreDisposedOfOnlyWithTheirOwner) {
    static int disposals;
    disposals = 0;
    ParRecord paragraph = GetParRecord(text, RecordSet::kDefault);
    paragraph.procs.dispose = [](TextRecord&, RecordMessage message, ParRecord&) {
        disposals += message == RecordMessage::DisposeText;
    };
    ReplaceParRecord(text, RecordSet::kDefault, std::move(paragraph));
    NewTextLike(text).reset();
    EXPECT_EQ(disposals, 0);
    textRef.reset();
    EXPECT_EQ(disposals, 1);
}

TEST_F(ModelTest, SettingsReportChanges) {
    EXPECT_TRUE(SetAttributes(text, TextAttribute::PlainLines));
    EXPECT_TRUE(text.attributes.HasAll(TextAttribute::NoWrap | TextAttribute::CrLfPairs));
    EXPECT_FALSE(SetAttributes(text, TextAttribute::PlainLines));

    SetAppSlot(text, kFirstAppSlot - 1, 5);
    SetAppSlot(text, 0, 7);
    EXPECT_EQ(GetAppSlot(text, kFirstAppSlot - 1), 0);
    EXPECT_EQ(GetAppSlot(text, 0), 7);
    EXPECT_EQ(CountAppSlots(text), 17);
}

TEST_F(ModelTest, TheChangeCountMovesOnlyForAChange) {
    const std::int32_t before = GetChangeCount(text);
    SetPageColor(text, GetPageColor(text));
    EXPECT_EQ(GetChangeCount(text), before);
    SetPageColor(text, {0xFFFF, 0xF000, 0xE000, 0});
    EXPECT_EQ(GetChangeCount(text), before + 1);
    InsertText(text, u"a");
    EXPECT_EQ(GetChangeCount(text), before + 2);
}

TEST_F(ModelTest, NewAreasAreNoChangeOfPageLayout) {
    text.attributes.Clear(TextAttribute::PageLayoutChanged);
    const std::int32_t before = GetChangeCount(text);
    const Shape page(Rect{0, 0, 500, 300});
    SetAreas(text, {.page = &page});
    EXPECT_EQ(GetChangeCount(text), before + 1);
    EXPECT_FALSE(text.attributes.Has(TextAttribute::PageLayoutChanged));

    DocInfo info = GetDocInfo(text);
    info.extraSize = 40;
    SetDocInfo(text, info, true);
    EXPECT_FALSE(text.attributes.Has(TextAttribute::PageLayoutChanged));
    info.verticalPageGap = 12;
    SetDocInfo(text, info, true);
    EXPECT_TRUE(text.attributes.Has(TextAttribute::PageLayoutChanged));

    text.attributes.Clear(TextAttribute::PageLayoutChanged);
    MarkRelayout(text, false);
    EXPECT_TRUE(text.attributes.Has(TextAttribute::PageLayoutChanged));
}

/// Where Find must land: the last entry at or before the offset, or else the first.
int LastEntryAtOrBefore(const Partition<int>& partition, Offset offset) {
    int found = 0;
    for (int index = 0; index < partition.Count(); ++index) {
        found = partition.OffsetAt(index) <= offset ? index : found;
    }
    return found;
}

TEST(PartitionTest, FindAnswersAsASearchWouldWhateverWasAskedOrChangedBefore) {
    Partition<int> partition;
    for (const Offset offset : {0, 0, 5, 5, 5, 9, 20, 21, 40}) {
        partition.Insert(partition.Count(), offset, 0);
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<Offset> anywhere(-3, 60);
    const auto checkAll = [&](const char* order, auto offsets) {
        for (const Offset offset : offsets) {
            EXPECT_EQ(partition.Find(offset), LastEntryAtOrBefore(partition, offset)) << order << " at " << offset;
        }
    };
    for (int round = 0; round < 4; ++round) {
        std::vector<Offset> offsets(64);
        std::iota(offsets.begin(), offsets.end(), -2);
        checkAll("forwards", offsets);
        checkAll("backwards", std::vector(offsets.rbegin(), offsets.rend()));
        std::ranges::generate(offsets, [&] { return anywhere(random); });
        checkAll("at random", offsets);
        // Each change leaves the entry found last at an index that may now be another entry's, or none.
        partition.Erase(partition.Count() - 1);
        partition.ShiftFrom(2, 3);
        partition.Insert(1, partition.OffsetAt(1), 0);
    }
    ASSERT_EQ(partition.Find(partition.OffsetAt(partition.Count() - 1)), partition.Count() - 1);
    while (partition.Count() > 1) {
        partition.Erase(partition.Count() - 1);
        EXPECT_EQ(partition.Find(100), partition.Count() - 1) << "the entry found last is gone";
    }
}

TEST(PartitionTest, EntriesKeepTheirOffsetsAndValuesAsTheGapCrossesManyOfThemEitherWay) {
    struct Kept {
        Offset offset;
        std::string value;
    };
    // Values too long to be kept within the string itself, as a text block's characters are.
    const auto value = [](const std::string& name) { return "the value of entry " + name + ", kept on the heap"; };
    Partition<std::string> partition;
    std::vector<Kept> model;
    for (int index = 0; index < 500; ++index) {
        partition.Insert(index, 3 * index, value(std::to_string(index)));
        model.push_back({3 * index, value(std::to_string(index))});
    }
    std::mt19937 random(11);
    const auto anywhere = [&](int count) { return std::uniform_int_distribution<int>(0, count)(random); };
    for (int step = 0; step < 300; ++step) {
        // Far jumps, as from the end of a text read in to its top, and short steps near the last change.
        const int index =
            step % 3 == 0 ? anywhere(static_cast<int>(model.size())) : std::min<int>(model.size(), step % 7);
        switch (step % 4) {
        case 0:
        case 1: {
            const Offset offset = index < static_cast<int>(model.size()) ? model[index].offset : 2000;
            partition.Insert(index, offset, value("new " + std::to_string(step)));
            model.insert(model.begin() + index, {offset, value("new " + std::to_string(step))});
            break;
        }
        case 2:
            if (index < static_cast<int>(model.size())) {
                partition.Erase(index);
                model.erase(model.begin() + index);
            }
            break;
        default:
            partition.ShiftFrom(index, step % 2 == 0 ? 5 : -2);
            for (auto kept = model.begin() + index; kept != model.end(); ++kept) {
                kept->offset += step % 2 == 0 ? 5 : -2;
            }
        }
        ASSERT_EQ(partition.Count(), static_cast<int>(model.size()));
        for (int at = 0; at < partition.Count(); ++at) {
            ASSERT_EQ(partition.OffsetAt(at), model[at].offset) << "step " << step << ", entry " << at;
            ASSERT_EQ(partition.ValueAt(at), model[at].value) << "step " << step << ", entry " << at;
        }
    }
}

TEST(MemRefTest, ChecksBoundsKeepsItsDataAndComparesEveryByte) {
    const ByteRef bytes(std::array<std::uint8_t, 3>{1, 2, 3});
    EXPECT_THROW((void)bytes[3], Failure);
    EXPECT_THROW(DeleteMemory(bytes, 2, 2), Failure);
    EXPECT_THROW(SetMemoryCount(bytes, SIZE_MAX), Failure);
    EXPECT_EQ(bytes[2], 3);

    const ByteRef copy = DuplicateMemory(bytes);
    EXPECT_TRUE(EqualMemory(bytes, copy));
    copy[2] = 4;
    EXPECT_FALSE(EqualMemory(bytes, copy));
}

} // namespace
} // namespace textengine
