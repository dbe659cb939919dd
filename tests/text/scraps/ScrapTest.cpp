#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "tests/text/support/PagedTextTest.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/scraps/PWEngineScrapText.h"
#include "textengine/objects/EmbedRecord.h"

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

// An object that a failing disk or a copy cut short has damaged no longer keeps the words copied with it from pasting.
TEST_F(ScrapTest, AnObjectWhoseFieldsAreDamagedComesThroughTheClipboardsStreamWithItsWords) {
    SetContent("one  two");
    text->InsertEmbeddedRefAt(PWEmbeddedHeaderObject("Folio", HeaderField::PageNumber), PWRangeSpec(4), false);
    const textengine::EmbedRef record = text->GetEmbedRefAt(4);
    ASSERT_TRUE(record && record->data);
    // The label's length, after the block's length, the kind and the field.
    std::vector<std::uint8_t> bytes(record->data.Records().begin(), record->data.Records().end());
    std::fill_n(bytes.begin() + 4 + 4 + 8, 4, 0x7f);
    record->data = textengine::ByteRef(std::span<const std::uint8_t>(bytes));
    PWMemObject memory;
    PWOStream out(memory);
    out << *text->CopyToScrap(PWDocumentRangeSpec());

    PWEngineScrapText read;
    PWIStream in(memory);
    ASSERT_NO_THROW(in >> read);
    EXPECT_EQ(read.GetText()->GetText(PWDocumentRangeSpec(), kWithoutEmbeds), "one  two");
    const PWEmbeddedHeaderObject field(read.GetText()->GetEmbedRefAt(4));
    EXPECT_EQ(field.GetField(), HeaderField::PageNumber);
    EXPECT_EQ(field.GetLabel(), "Page #");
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
