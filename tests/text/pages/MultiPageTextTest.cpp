#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "platform/prefs/PWPreference.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/text/support/PagedTextTest.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/pages/PWHeaderMgr.h"
#include "text/pages/PWPageNavigator.h"
#include "text/paragraphs/PWParagraphDataMgr.h"
#include "text/paragraphs/PWXMLUserDataCollection.h"
#include "textengine/objects/EmbedRecord.h"

#include <numeric>

namespace {

class MultiPageTextTest : public PagedTextTest {
protected:
    /// All that the header or the footer of a page draws.
    std::string Band(int page, bool header = true) {
        RecordingGraphics graphics;
        if (header)
            text->DrawHeader(graphics, text->GetHeaderRect(), page);
        else
            text->DrawFooter(graphics, text->GetFooterRect(), page);
        return fmt::to_string(fmt::join(graphics.Drawn().GetTexts(), ""));
    }

    void AddHeaderLines(int count) {
        const auto header = headers.CreateHeaderText(text->GetPageRect());
        header->InsertTextAt(std::string(count, '\r'), PWRangeSpec(0));
        headers.SetHeaderText(*header);
    }

    [[nodiscard]] int LinesOnFirstPage() const { return text->GetPageRangeOfLinked(0).end / kLineLength; }

    PWHeaderMgr& headers = text->GetHeaderMgr();
};

TEST(PageSizeTest, IsAKnownPaperOrThePrinters) {
    {
        const FakePrinter odd(600, 790);
        EXPECT_EQ(PWPageSize::GetDefault().name, "US Letter");
    }
    const FakePrinter a4(595, 842);
    EXPECT_EQ(PWPageSize::Find(8.5, 11).name, "US Letter");
    EXPECT_EQ(PWPageSize::Find(8.5, 14).name, "A4");
    EXPECT_EQ(PWPageSize::Find("Legal").name, "A4");
}

TEST(PageSizeTest, AFilesA4IsA4WhateverThePrinterHolds) {
    const FakePrinter letter(612, 792);
    // As other programs write it; it keeps the width that our own files hold.
    EXPECT_EQ(PWPageSize::Find(8.27, 11.69), PWPageSize::Find("A4"));
    EXPECT_EQ(PWPageSize::Find(8.27, 11.69).width, 8.26);
    EXPECT_EQ(PWPageSize::Find(8.3, 11.69).name, "US Letter");
}

TEST_F(MultiPageTextTest, MarginsAndATallHeaderTakeLinesFromThePage) {
    FillLines(120);
    EXPECT_EQ(LinesOnFirstPage(), kLinesPerPage);
    EXPECT_EQ(text->CountPages(), 3);
    text->SetBottomMargin(96);
    EXPECT_EQ(LinesOnFirstPage(), kLinesPerPage - 2);
    AddHeaderLines(4);
    EXPECT_EQ(text->GetTopInset(), 36 + 5 * 12);
    EXPECT_EQ(LinesOnFirstPage(), kLinesPerPage - 4);
    headers.SetHeaderVisible(false);
    EXPECT_EQ(LinesOnFirstPage(), kLinesPerPage - 2);
}

TEST_F(MultiPageTextTest, EachTextsHeaderTakesTheRoomOfWhatItHolds) {
    const auto other = std::make_shared<PWMultiPageText>(&history);
    EXPECT_EQ(other->GetHeaderRect().height, 12);
    AddHeaderLines(4);
    EXPECT_EQ(text->GetHeaderRect().height, 5 * 12);
    EXPECT_EQ(other->GetHeaderRect().height, 12);
    other->GetHeaderMgr().SetHeaderText(headers.GetHeaderText());
    EXPECT_EQ(other->GetHeaderRect().height, 5 * 12);
    other->GetHeaderMgr().ResetHeader();
    EXPECT_EQ(other->GetHeaderRect().height, 12);
}

TEST_F(MultiPageTextTest, AHeadersHeightIsMeasuredAgainWhenItsWordsOrFontChange) {
    PWFontSpec large(PWFontSpec::GetDefaultFontName());
    large.SetSize(24);
    const PWRect page = text->GetPageRect();
    const int plain = headers.GetHeaderHeight(page);

    // Edited in place before it is ever measured, a new default header is no longer the default.
    PWHeaderMgr fresh;
    fresh.GetHeaderText().SetFontSpec(large, PWDocumentRangeSpec(), false);
    const int larger = fresh.GetHeaderHeight(page);
    EXPECT_GT(larger, plain);
    PWHeaderMgr twoLines;
    twoLines.GetHeaderText().InsertTextAt("\r", PWRangeSpec(0));
    EXPECT_EQ(twoLines.GetHeaderHeight(page), 2 * plain);

    const auto header = headers.CreateHeaderText(page);
    header->SetFontSpec(large, PWDocumentRangeSpec(), false);
    headers.SetHeaderText(*header);
    EXPECT_EQ(headers.GetHeaderHeight(page), larger);
    AddHeaderLines(1);
    EXPECT_GT(headers.GetHeaderHeight(page), larger);
    headers.ResetHeader();
    EXPECT_EQ(headers.GetHeaderHeight(page), plain);
    EXPECT_EQ(PWHeaderMgr().GetHeaderHeight(page), plain);
}

TEST_F(MultiPageTextTest, AHeaderRefilledInPlaceIsWhatACopyRefilledAndSetIsAndReachesTheLinkedOne) {
    PWHeaderMgr inPlace;
    PWHeaderMgr copied;
    PWHeaderMgr inPlaceLinked;
    PWHeaderMgr copiedLinked;
    inPlace.LinkManager(&inPlaceLinked);
    copied.LinkManager(&copiedLinked);
    const PWRect paper(0, 0, 500, 700);
    const auto fill = [](PWStyledText& band) {
        band.InsertTextAt("DRAFT\rTwo", PWRangeSpec(0));
        band.SetParagraphSpec(PWParagraphDesc::RightIndent(300), PWRange(0, 5));
    };

    inPlace.RefillHeaderText(paper, fill);
    const auto copy = copied.CreateHeaderText(paper);
    copy->RemoveRange(PWDocumentRangeSpec());
    fill(*copy);
    copied.SetHeaderText(*copy);

    for (const auto& [actual, expected] : {std::pair{&inPlace, &copied}, std::pair{&inPlaceLinked, &copiedLinked}}) {
        const PWStyledText& band = actual->GetHeaderText();
        const PWStyledText& made = expected->GetHeaderText();
        EXPECT_EQ(band.GetText(PWDocumentRangeSpec()), "DRAFT\rTwo");
        EXPECT_EQ(band.GetText(PWDocumentRangeSpec()), made.GetText(PWDocumentRangeSpec()));
        EXPECT_EQ(band.GetPageAreaRect(), made.GetPageAreaRect());
        for (const PWRange& paragraph : {PWRange(0, 5), PWRange(6, 9)})
            EXPECT_EQ(band.GetParagraphDesc(paragraph), made.GetParagraphDesc(paragraph));
        EXPECT_EQ(actual->GetHeaderHeight(paper), expected->GetHeaderHeight(paper));
        EXPECT_EQ(actual->GetFooterText().GetText(PWDocumentRangeSpec()), " ");
    }
    inPlace.LinkManager(nullptr);
    copied.LinkManager(nullptr);
}

/// The kept items of each paragraph of the text, joined, with "-" for a paragraph without any.
std::vector<std::string> KeptData(const PWStyledText& text) {
    std::vector<std::string> kept;
    for (int start = 0; start <= text.GetLength();) {
        const PWRange paragraph = text.GetParagraphRange(start);
        const auto& runs = text.GetParagraphDataMgr();
        const PWAbstractParagraphRun* run = runs ? runs->FindData(PWTextPosition(paragraph.start)) : nullptr;
        std::string items;
        for (const auto& item : run ? run->GetUserDataCollection() : PWXMLUserDataCollection())
            items += item->ToXML();
        kept.push_back(items.empty() ? "-" : items);
        start = paragraph.end + 1;
    }
    return kept;
}

TEST_F(MultiPageTextTest, AHeadersParagraphsKeepTheirDataThroughACopyThatIsEditedAndSet) {
    PWHeaderMgr linked;
    headers.LinkManager(&linked);
    const PWRect paper(0, 0, 500, 700);
    headers.RefillHeaderText(paper, [](PWStyledText& band) {
        band.InsertTextAt("one\rtwo\rthree", PWRangeSpec(0));
        auto runs = std::make_shared<PWParagraphDataMgr<PWTextParagraphRun>>();
        band.SetParagraphDataMgr(runs);
        for (const auto& [start, xml] : {std::pair{0, "<A/>"}, std::pair{8, "<C/>"}})
            runs->CreateRun(PWTextPosition(start)).GetUserDataCollection().Append(
                std::make_shared<PWXMLUserDataItem>(xml));
    });
    const std::vector<std::string> read{"<A/>", "-", "<C/>"};
    EXPECT_EQ(KeptData(headers.GetHeaderText()), read);
    EXPECT_EQ(KeptData(linked.GetHeaderText()), read);

    // The writer types before the first paragraph, deletes the second and gives the third more data.
    const auto copy = headers.CreateHeaderText(paper);
    EXPECT_EQ(KeptData(*copy), read);
    copy->InsertTextAt("1. ", PWRangeSpec(0));
    copy->RemoveRange(PWRange(7, 11));
    ASSERT_EQ(copy->GetText(PWDocumentRangeSpec()), "1. one\rthree");
    copy->GetParagraphDataMgr()->FindData(PWTextPosition(7))->GetUserDataCollection().Append(
        std::make_shared<PWXMLUserDataItem>("<D/>"));
    EXPECT_EQ(KeptData(headers.GetHeaderText()), read);

    headers.SetHeaderText(*copy);
    copy->GetParagraphDataMgr()->FindData(PWTextPosition(0))->GetUserDataCollection().Clear();
    for (const PWHeaderMgr* manager : {&headers, &linked})
        EXPECT_EQ(KeptData(manager->GetHeaderText()), (std::vector<std::string>{"<A/>", "<C/><D/>"}));

    // A text without kept data leaves none behind.
    headers.ResetHeader();
    for (const PWHeaderMgr* manager : {&headers, &linked})
        EXPECT_EQ(manager->GetHeaderText().GetParagraphDataMgr(), nullptr);
    headers.LinkManager(nullptr);
}

TEST_F(MultiPageTextTest, ACopyIntoAPaginatedTextTakesItsPagesToo) {
    text->SetBottomMargin(96);
    AddHeaderLines(2);
    const auto other = std::make_shared<PWMultiPageText>(&history);
    other->CopyFrom(*text);
    EXPECT_EQ(other->GetBottomMargin(), 96);
    EXPECT_EQ(other->GetHeaderRect().height, 3 * 12);
}

TEST_F(MultiPageTextTest, TheHeaderShowsEachPagesNumber) {
    FillLines(120);
    EXPECT_EQ(Band(0), "");
    EXPECT_EQ(Band(1), "2.");
    EXPECT_EQ(Band(3), "");
    headers.SetHeaderFirstPage(true);
    headers.SetStartingPage(4);
    EXPECT_EQ(Band(0), "5.");
    EXPECT_EQ(Band(2), "7.");
    EXPECT_EQ(text->ParseNumberLabel("7"), 2);
    EXPECT_EQ(text->GetLineLabel(PWTextPosition(kLinesPerPage * kLineLength)), "6");
}

TEST_F(MultiPageTextTest, AFooterFollowsItsFieldsValues) {
    std::string title = "Harbour";
    text->SetFileNameSource([&] { return title; });
    const auto footer = headers.CreateFooterText(text->GetPageRect());
    footer->SetText("--", PWDocumentRangeSpec());
    footer->InsertEmbeddedRefAt(PWEmbeddedHeaderObject(HeaderField::SceneNumber), PWRangeSpec(2));
    footer->InsertEmbeddedRefAt(PWEmbeddedHeaderObject(HeaderField::FileName), PWRangeSpec(1));
    headers.SetFooterText(*footer);
    headers.SetFooterVisible(true);
    EXPECT_EQ(Band(0, false), "-Harbour-");
    title = "Quay";
    EXPECT_EQ(Band(0, false), "-Quay-");
}

// A failing disk or a copy cut short may leave a field's label running past its data; the field it stands for came
// whole, and each page still shows its value.
TEST_F(MultiPageTextTest, AFieldWhoseLabelIsDamagedStillShowsItsValue) {
    FillLines(kLinesPerPage * 2);
    const auto footer = headers.CreateFooterText(text->GetPageRect());
    footer->SetText("--", PWDocumentRangeSpec());
    footer->InsertEmbeddedRefAt(PWEmbeddedHeaderObject("Folio", HeaderField::PageNumber), PWRangeSpec(1));
    headers.SetFooterText(*footer);
    headers.SetFooterVisible(true);
    const textengine::EmbedRef record = headers.GetFooterText().GetEmbedRefAt(1);
    ASSERT_TRUE(record && record->data);
    // After the block's length, the kind and the field.
    constexpr std::size_t kLabelLengthAt = 4 + 4 + 8;
    std::vector<std::uint8_t> bytes(record->data.Records().begin(), record->data.Records().end());
    std::fill_n(bytes.begin() + kLabelLengthAt, 4, 0x7f);
    record->data = textengine::ByteRef(std::span<const std::uint8_t>(bytes));

    EXPECT_EQ(Band(1, false), "-2-");
    const PWEmbeddedHeaderObject field(record);
    EXPECT_TRUE(field.IsDamaged());
    EXPECT_EQ(field.GetField(), HeaderField::PageNumber);
    EXPECT_EQ(field.GetLabel(), "Page #");
}

TEST_F(MultiPageTextTest, ManyPagesEachShowTheirOwnFieldsOnceTheBandsAreReused) {
    FillLines(kLinesPerPage * 40);
    text->SetFileNameSource([] { return "Harbour"; });
    // Fields apart and side by side: a reused band must end up as a fresh copy would.
    for (const bool apart : {true, false}) {
        const auto footer = headers.CreateFooterText(text->GetPageRect());
        footer->SetText(apart ? "<|>" : "<>", PWDocumentRangeSpec());
        if (apart)
            footer->InsertEmbeddedRefAt(PWEmbeddedHeaderObject(HeaderField::FileName), PWRangeSpec(2));
        footer->InsertEmbeddedRefAt(PWEmbeddedHeaderObject(HeaderField::PageNumber), PWRangeSpec(1));
        if (!apart)
            footer->InsertEmbeddedRefAt(PWEmbeddedHeaderObject(HeaderField::FileName), PWRangeSpec(1));
        headers.SetFooterText(*footer);
        headers.SetFooterVisible(true);
        headers.SetFooterFirstPage(true);
        std::vector<int> pages(40);
        std::iota(pages.begin(), pages.end(), 0);
        pages.insert(pages.end(), pages.rbegin(), pages.rend());
        for (const int page : pages) {
            const std::string expected = apart ? fmt::format("<{}|Harbour>", page + 1)
                                               : fmt::format("<Harbour{}>", page + 1);
            EXPECT_EQ(Band(page, false), expected) << page;
        }
    }
}

TEST_F(MultiPageTextTest, EachWindowOfATextTellsWhetherTheFieldsThatItShowedInABandHaveChangedSince) {
    FillLines(3 * kLinesPerPage);
    std::string title = "Harbour";
    text->SetFileNameSource([&] { return title; });
    const auto header = headers.CreateHeaderText(text->GetPageRect());
    header->SetText("--", PWDocumentRangeSpec());
    header->InsertEmbeddedRefAt(PWEmbeddedHeaderObject(HeaderField::FileName), PWRangeSpec(1));
    headers.SetHeaderText(*header);
    headers.SetHeaderVisible(true);
    // What no window shows is noted nowhere.
    EXPECT_EQ(Band(1), "-Harbour-");
    // Two windows of the text, which it paints in turn.
    int windows[2] = {};
    const PWPaintSurface surfaces[] = {
        PWPaintSurface(std::make_shared<PWPaintSurfaceImp>(&windows[0], PWRect(0, 0, 600, 800), PWPoint(), 1)),
        PWPaintSurface(std::make_shared<PWPaintSurfaceImp>(&windows[1], PWRect(0, 0, 600, 800), PWPoint(), 1))};
    const auto show = [&](int window) {
        text->SetDisplay(surfaces[window]);
        return Band(1);
    };
    const auto outdated = [&](int window) {
        text->SetDisplay(surfaces[window]);
        const PWSheetGround ground{.pages = {{.number = 1}}};
        const std::optional<PWPageDressing> dressing = static_cast<PWStyledText&>(*text).GetPageDressing(ground);
        return dressing && dressing->pages.front().top.outdated;
    };
    EXPECT_FALSE(outdated(0));
    EXPECT_EQ(show(0), "-Harbour-");
    EXPECT_EQ(show(1), "-Harbour-");
    title = "Quay";
    EXPECT_TRUE(outdated(0));
    EXPECT_TRUE(outdated(1));
    // The first window's paint leaves the second showing the old name.
    EXPECT_EQ(show(0), "-Quay-");
    EXPECT_FALSE(outdated(0));
    EXPECT_TRUE(outdated(1));
    EXPECT_EQ(show(1), "-Quay-");
    EXPECT_FALSE(outdated(1));
}

TEST_F(MultiPageTextTest, SpeedViewBreaksPagesAsPageViewDoes) {
    FillLines(120);
    text->SetTopMargin(84);
    AddHeaderLines(4);
    const int lines = LinesOnFirstPage();
    text->SetSpeedView();
    EXPECT_EQ(LinesOnFirstPage(), lines);

    Press(KeyCode::Enter);
    EXPECT_EQ(text->GetPageRangeOfLinked(0).end, 1 + (lines - 1) * kLineLength);
    history.Undo();
    text->SetPageSizeByName("A4");
    EXPECT_EQ(text->GetPaperHeight(), 11.69);
    EXPECT_EQ(LinesOnFirstPage(), lines + 4);
    text->SetPageView();
    EXPECT_EQ(text->GetPageSizeName(), "A4");
    EXPECT_EQ(LinesOnFirstPage(), lines + 4);
}

TEST_F(MultiPageTextTest, AScreenReaderGetsSpeedView) {
    PWPreference().Save("Accessibility:Is Running", true);
    text->SetPageView();
    EXPECT_TRUE(text->IsSpeedMode());
    PWPreference().Save("Accessibility:Other Script Views", true);
    text->SetPageView();
    EXPECT_TRUE(text->IsPageMode());
    EXPECT_EQ(text->GetLinkedText(), nullptr);
}

TEST_F(MultiPageTextTest, ATextWrittenInSpeedViewReadsBackOnPages) {
    FillLines(120);
    text->SetTopMargin(96);
    headers.SetStartingPage(9);
    text->SetSpeedView();
    PWMemObject memory;
    PWOStream out(memory);
    out << *text;

    text = std::make_shared<PWMultiPageText>();
    PWIStream in(memory);
    in >> *text;
    EXPECT_EQ(text->GetViewMode(), PageViewMode::Normal);
    EXPECT_EQ(LinesOnFirstPage(), kLinesPerPage - 2);
    EXPECT_EQ(Band(1), "11.");
}

TEST_F(MultiPageTextTest, APageListChoosesPagesByTheirLabels) {
    const struct {
        const char* list;
        bool backwards;
        const char* pages;
        const char* blamed;
    } cases[] = {
        {"", false, "12345678", ""}, {"1, 3, 5-7", false, "13567", ""}, {"2-1", false, "12", ""},
        {"1-3", true, "321", ""},    {"-2,7-", false, "1278", ""},      {"5 - 7", false, "57", ""},
        {"5-, 7", false, "7", ""},   {"2,9,3", false, "2", "\"9\""},    {"4,é", false, "4", "é'"},
    };
    for (const auto& [list, backwards, pages, blamed] : cases) {
        PWPageNavigator navigator(8, backwards, list, *text);
        std::string visited;
        for (; navigator.HasPage(); navigator.Next())
            visited += text->FormatNumberLabel(navigator.GetCurrentPage());
        EXPECT_EQ(visited, pages) << list;
        EXPECT_EQ(navigator.GetErrorText().empty(), *blamed == '\0') << list;
        EXPECT_NE(navigator.GetErrorText().find(blamed), std::string::npos) << list;
    }
}

} // namespace
