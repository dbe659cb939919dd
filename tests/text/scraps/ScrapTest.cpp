#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "tests/text/support/PagedTextTest.h"
#include "text/scraps/PWEngineScrapText.h"

namespace {

using ScrapTest = PagedTextTest;

TEST_F(ScrapTest, KnowsWhetherItIsAMerePiece) {
    SetContent("It rains. She runs for it.\rLater");
    const struct {
        PWRange range;
        bool partial;
    } cases[] = {{{0, 27}, false}, {{0, 9}, false}, {{3, 8}, true}, {{27, 32}, false}, {{14, 26}, true}};
    for (const auto& [range, partial] : cases)
        EXPECT_EQ(text->CopyToScrap(range)->IsPartialCopy(), partial) << text->GetText(range);
}

TEST_F(ScrapTest, SurvivesTheClipboardsStream) {
    SetContent("one two \rthree");
    const auto scrap = text->CopyToScrap(PWRangeSpec(0, 9));
    scrap->SetOrigin(ScrapOrigin::Copy);
    scrap->SetSource(*text, {0, 9});
    PWMemObject memory;
    PWOStream out(memory);
    out << *scrap;

    PWEngineScrapText read;
    PWIStream in(memory);
    in >> read;
    EXPECT_EQ(read.GetUUID(), text->GetUUID());
    EXPECT_EQ(read.GetOrigin(), ScrapOrigin::Copy);
    EXPECT_TRUE(read.IsFromText(*text));
    EXPECT_FALSE(read.IsFromText(*read.GetText()));
    EXPECT_TRUE(read.GetSmartCopyPasteState().endsWithParagraphMark);

    read.TrimTrailingWhiteSpace();
    EXPECT_EQ(read.GetText()->GetText(PWDocumentRangeSpec()), "one two");
    EXPECT_FALSE(read.GetSmartCopyPasteState().endsWithParagraphMark);
}

TEST_F(ScrapTest, MakesRoomForItsParagraphs) {
    const struct {
        int offset;
        const char* content;
        int place;
    } cases[] = {{0, "\rab", 0}, {1, "a\r\rb", 2}, {2, "ab\r", 3}};
    for (const auto& [offset, content, place] : cases) {
        SetContent("ab");
        EXPECT_EQ(PWEngineScrapText().PrepareInsertionPoint(*text, offset), place);
        EXPECT_EQ(Content(), content);
    }
}

} // namespace
