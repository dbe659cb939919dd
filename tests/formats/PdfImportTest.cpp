#include "core/files/PWModules.h"
#include "formats/import/pdf/PWPDFDocument.h"
#include "formats/import/pdf/PWPDFImportUtils.h"
#include "platform/progress/PWProgressDialog.h"
#include "tests/formats/FormatsFixture.h"
#include "text/pages/PWHeaderMgr.h"

#include <gmock/gmock.h>
#include <hpdf.h>

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
namespace pdf = PWPDFImportUtils;

constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
/// Courier at 12 points sets ten characters to the inch.
constexpr double kCharacterWidth = 7.2;

/// A PDF of US Letter pages that hold lines of Courier at the places given, in points from the top left corner.
class PdfBuilder {
public:
    PdfBuilder() : mDocument(HPDF_New(nullptr, nullptr)) { mFont = HPDF_GetFont(mDocument, "Courier", nullptr); }
    PdfBuilder(const PdfBuilder&) = delete;
    ~PdfBuilder() { HPDF_Free(mDocument); }

    PdfBuilder& NewPage() {
        mPage = HPDF_AddPage(mDocument);
        HPDF_Page_SetWidth(mPage, kPageWidth);
        HPDF_Page_SetHeight(mPage, kPageHeight);
        return *this;
    }
    /// The column counts characters of 7.2 points from the left edge.
    PdfBuilder& Line(double column, double top, const std::string& text) {
        if (mUpsideDown) {
            // The upright line turned about the page's middle.
            HPDF_Page_BeginText(mPage);
            HPDF_Page_SetFontAndSize(mPage, mFont, 12);
            HPDF_Page_SetTextMatrix(mPage, -1, 0, 0, -1, static_cast<HPDF_REAL>(kPageWidth - column * kCharacterWidth),
                                    static_cast<HPDF_REAL>(top + 10));
            HPDF_Page_ShowText(mPage, text.c_str());
            HPDF_Page_EndText(mPage);
            return *this;
        }
        HPDF_Page_BeginText(mPage);
        HPDF_Page_SetFontAndSize(mPage, mFont, 12);
        HPDF_Page_TextOut(mPage, static_cast<HPDF_REAL>(column * kCharacterWidth),
                          static_cast<HPDF_REAL>(kPageHeight - top - 10), text.c_str());
        HPDF_Page_EndText(mPage);
        return *this;
    }
    /// Text whose baseline runs at the angle given, in degrees counterclockwise, from the point given.
    PdfBuilder& TurnedLine(double degrees, double column, double top, const std::string& text) {
        const double radians = degrees * std::numbers::pi / 180;
        const auto cosine = static_cast<HPDF_REAL>(std::cos(radians)), sine = static_cast<HPDF_REAL>(std::sin(radians));
        HPDF_Page_BeginText(mPage);
        HPDF_Page_SetFontAndSize(mPage, mFont, 12);
        HPDF_Page_SetTextMatrix(mPage, cosine, sine, -sine, cosine, static_cast<HPDF_REAL>(column * kCharacterWidth),
                                static_cast<HPDF_REAL>(kPageHeight - top - 10));
        HPDF_Page_ShowText(mPage, text.c_str());
        HPDF_Page_EndText(mPage);
        return *this;
    }
    /// The page is shown turned clockwise by the angle, a multiple of 90 degrees; its text stays as it is drawn.
    PdfBuilder& Turn(int degrees) {
        HPDF_Page_SetRotate(mPage, static_cast<HPDF_UINT16>(degrees));
        return *this;
    }
    /// From now on every line is drawn upside down, where it stands when the page is turned half round.
    PdfBuilder& DrawUpsideDown() {
        mUpsideDown = true;
        return *this;
    }
    /// Operators that draw nothing, for a page that takes long to read.
    PdfBuilder& Busywork(int count) {
        for (int index = 0; index < count; ++index)
            HPDF_Page_Concat(mPage, 1, 0, 0, 1, 0, 0);
        return *this;
    }
    void Protect(const char* userPassword, HPDF_UINT permissions) {
        HPDF_SetPassword(mDocument, "owner", userPassword);
        HPDF_SetPermission(mDocument, permissions);
    }
    [[nodiscard]] std::string Bytes() {
        HPDF_SaveToStream(mDocument);
        std::string bytes(HPDF_GetStreamSize(mDocument), '\0');
        auto size = static_cast<HPDF_UINT32>(bytes.size());
        HPDF_ReadFromStream(mDocument, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
        return bytes;
    }

private:
    HPDF_Doc mDocument;
    HPDF_Font mFont = nullptr;
    HPDF_Page mPage = nullptr;
    bool mUpsideDown = false;
};

/// A body page of a script, as a script's PDF lays it out: its header line, a scene, and speeches enough for a page
/// that is no front matter.
void AddBodyPage(PdfBuilder& builder, int number, const std::string& header = "DRAFT ONE", int turn = 0) {
    builder.NewPage().Turn(turn).Line(15, 36, header).Line(72, 36, fmt::format("{}.", number));
    builder.Line(15, 72, fmt::format("INT. ROOM {} - DAY", number))
        .Line(15, 96, fmt::format("Ann paces, {} times.", number));
    double top = 120;
    for (int speech = 0; speech < 5; ++speech, top += 72) {
        builder.Line(37, top, "ANN").Line(25, top + 12, fmt::format("Line {} of mine, and some more words", number));
        builder.Line(25, top + 24, "to make the speech long enough to").Line(25, top + 36, "fill a page of a script.");
    }
    // Pages that end alike would share a footer.
    constexpr std::array<const char*, 10> kWords = {"rain", "snow", "fog",   "hail", "wind",
                                                    "sun",  "mist", "frost", "dew",  "sleet"};
    builder.Line(15, top, kWords[number % kWords.size()]);
}

class PdfImportTest : public FormatsTest {
protected:
    std::string Extract(const std::string& bytes) {
        mBytes = bytes;
        return pdf::ExtractTextFromMemory(mBytes, header, footer, entries);
    }

    std::string header, footer;
    std::vector<PWTitlePageEntry> entries;

private:
    std::string mBytes;
};

TEST_F(PdfImportTest, RefusedFilesGetTheirMessageOnce) {
    PdfBuilder locked, uncopyable;
    AddBodyPage(locked.NewPage(), 1);
    locked.Protect("user", HPDF_ENABLE_READ);
    AddBodyPage(uncopyable.NewPage(), 1);
    uncopyable.Protect("", HPDF_ENABLE_READ | HPDF_ENABLE_PRINT);
    PdfBuilder whole;
    AddBodyPage(whole, 1);
    const std::string bytes = whole.Bytes();

    const std::pair<std::string, const char*> cases[] = {
        {locked.Bytes(), "Sorry! This file is password protected\n            and cannot be opened."},
        {uncopyable.Bytes(), "Sorry! This file is password protected\n            and cannot be opened."},
        {bytes.substr(0, 20), "PDF could not be opened."},
        {std::string(3000, '\x9c'), "PDF could not be opened."},
    };
    for (const auto& [input, message] : cases) {
        platform.dialogs->messages.clear();
        EXPECT_THROW((void)Extract(input), PWPDFRefusedException);
        ASSERT_EQ(platform.dialogs->messages.size(), 1U);
        EXPECT_EQ(platform.dialogs->messages[0].text, message);
    }

    // The message of a file that is opened names it, and says why it is refused.
    platform.dialogs->messages.clear();
    EXPECT_THROW((void)Import(bytes.substr(0, 20), "pdf"), PWPDFRefusedException);
    ASSERT_EQ(platform.dialogs->messages.size(), 1U);
    EXPECT_THAT(platform.dialogs->messages[0].detail, HasSubstr("in.pdf"));
    EXPECT_THAT(platform.dialogs->messages[0].detail, HasSubstr("damaged, or it is not a PDF"));
}

TEST_F(PdfImportTest, TheBodyComesWithoutItsRunningHeader) {
    PdfBuilder builder;
    for (int page = 1; page <= 7; ++page)
        AddBodyPage(builder, page);
    const std::string text = Extract(builder.Bytes());
    EXPECT_EQ(header, "DRAFT ONE");
    EXPECT_THAT(text, Not(HasSubstr("DRAFT")));
    EXPECT_THAT(text, Not(HasSubstr("5.")));
    for (int page = 1; page <= 7; ++page)
        EXPECT_THAT(text, HasSubstr(fmt::format("Line {} of mine,", page)));
    EXPECT_TRUE(entries.empty());

    const auto document = MakeNew();
    pdf::SetScriptHeader(*document, header);
    const PWStyledText& rebuilt = document->GetScriptText()->GetHeaderMgr().GetHeaderText();
    EXPECT_EQ(rebuilt.GetText(PWDocumentRangeSpec()), "DRAFT ONE\t[].");
}

TEST_F(PdfImportTest, AFooterAndRevisionAsterisksStayOutOfTheBody) {
    PdfBuilder builder;
    for (int page = 1; page <= 7; ++page) {
        AddBodyPage(builder, page);
        builder.Line(30, 750, "CONFIDENTIAL DRAFT");
        // Revision marks in the right margin, 30 points from the edge.
        builder.Line(80, 96, "*");
    }
    const std::string text = Extract(builder.Bytes());
    EXPECT_EQ(footer, "CONFIDENTIAL DRAFT");
    EXPECT_THAT(text, Not(HasSubstr("CONFIDENTIAL")));
    EXPECT_THAT(text, Not(HasSubstr("*")));
    EXPECT_THAT(text, HasSubstr("Ann paces, 7 times."));

    const auto document = MakeNew();
    pdf::SetScriptFooter(*document, footer);
    const PWHeaderMgr& headers = document->GetScriptText()->GetHeaderMgr();
    EXPECT_EQ(headers.GetFooterText().GetText(PWDocumentRangeSpec()), "CONFIDENTIAL DRAFT");
    EXPECT_TRUE(headers.IsFooterVisible());
}

TEST_F(PdfImportTest, ATitlePageBecomesTheScriptsTitlePage) {
    PdfBuilder builder;
    builder.NewPage().Line(30, 250, "THE LONG NIGHT").Line(36, 290, "Written by").Line(35, 314, "Ann Smith");
    builder.Line(10, 660, "Ann Smith").Line(10, 672, "12 Harbour Lane").Line(55, 672, "Draft 3");
    for (int page = 2; page <= 8; ++page)
        AddBodyPage(builder, page);
    const std::string text = Extract(builder.Bytes());
    EXPECT_THAT(text, Not(HasSubstr("THE LONG NIGHT")));
    EXPECT_THAT(text, HasSubstr("INT. ROOM 2 - DAY"));

    std::vector<std::pair<int, std::string>> lines;
    for (const PWTitlePageEntry& entry : entries)
        lines.emplace_back(static_cast<int>(entry.alignment), entry.text);
    EXPECT_THAT(lines,
                ElementsAre(std::pair(1, "THE LONG NIGHT"), std::pair(1, "Written by"), std::pair(1, "Ann Smith"),
                            std::pair(0, "Ann Smith"), std::pair(0, "12 Harbour Lane"), std::pair(2, "\tDraft 3")));
    EXPECT_LT(entries[0].line, entries[1].line);
    EXPECT_EQ(entries[4].line, entries[5].line);
}

TEST_F(PdfImportTest, ASpeechThatAPageBreakSplitRunsOn) {
    const std::string previous = std::string(200, 'x') + "\n          ANN\n     I was saying that\n          (MORE)\n";
    const struct {
        std::string before, page, expectedBefore, expectedPage;
        bool joined;
    } cases[] = {
        {previous, "          ANN (CONT'D)\n     we should go.\n",
         std::string(200, 'x') + "\n          ANN\n     I was saying that", " we should go.\n", true},
        // A page number kept in the page's text stands above the cue, a blank line between.
        {previous, "                                        2.\n\n          ANN (CONT'D)\n     we should go.\n",
         std::string(200, 'x') + "\n          ANN\n     I was saying that", " we should go.\n", true},
        // A "(MORE)" further back than the last lines is left alone.
        {"x\n     (MORE)\n" + std::string(200, 'y'), "          ANN (CONT'D)\n     go.\n",
         "x\n     (MORE)\n" + std::string(200, 'y'), "          ANN (CONT'D)\n     go.\n", false},
        // One left further back keeps no later page from running on.
        {"x\n     (MORE)\n" + previous, "          ANN (CONT'D)\n     we should go.\n",
         "x\n     (MORE)\n" + std::string(200, 'x') + "\n          ANN\n     I was saying that", " we should go.\n",
         true},
        // After a parenthetical the speech goes on on a line of its own.
        {std::string(200, 'x') + "\n     (quietly)\n          (MORE)\n", "          ANN (CONT'D)\n     go.\n",
         std::string(200, 'x') + "\n     (quietly)", "\n     go.\n", true},
    };
    for (const auto& c : cases) {
        std::string before = c.before, page = c.page;
        bool joined = false;
        pdf::JoinContinuedDialogue(before, page, joined);
        EXPECT_EQ(before, c.expectedBefore);
        EXPECT_EQ(page, c.expectedPage);
        EXPECT_EQ(joined, c.joined);
    }
}

TEST_F(PdfImportTest, TheExtractionIsAModuleBesideTheProgram) {
    std::string failure;
    EXPECT_NE(pw::modules::FindEntry(kPDFModule, kPDFLibraryEntry, failure), nullptr) << failure;
    EXPECT_EQ(pw::modules::FindEntry(kPDFModule, "NoSuchEntry", failure), nullptr);
    EXPECT_THAT(failure, HasSubstr("no entry NoSuchEntry"));
    // A module that is not there fails each time with the loader's reason, and nothing else does.
    for (int attempt = 0; attempt < 2; ++attempt) {
        failure.clear();
        EXPECT_EQ(pw::modules::FindEntry("penwick-none", kPDFLibraryEntry, failure), nullptr);
        EXPECT_THAT(failure, HasSubstr("libpenwick-none.so"));
    }
    EXPECT_NE(pw::modules::FindEntry(kPDFModule, kPDFLibraryEntry, failure), nullptr);
}

TEST_F(PdfImportTest, SmallTextHelpers) {
    EXPECT_EQ(pdf::CountWords(""), 1);
    EXPECT_EQ(pdf::CountWords(" \t one  two\n three \r"), 3);
    EXPECT_EQ(pdf::RemoveRevisionMarkLines("a\n     *\n\nb\n *\n\nc"), "a\nb\n *\n\nc");
}

TEST_F(PdfImportTest, APdfOpensAsAScriptWithItsElements) {
    PdfBuilder builder;
    for (int page = 1; page <= 7; ++page)
        AddBodyPage(builder, page);
    const auto document = Import(builder.Bytes(), "pdf");
    ASSERT_TRUE(document);
    const Paragraphs paragraphs = DumpScript(*document->GetScript());
    ASSERT_GE(paragraphs.size(), 4U);
    EXPECT_EQ(paragraphs[0], Paragraph("Scene Heading", "INT. ROOM 1 - DAY"));
    EXPECT_EQ(paragraphs[1], Paragraph("Action", "Ann paces, 1 times."));
    EXPECT_EQ(paragraphs[2], Paragraph("Character", "ANN"));
    EXPECT_EQ(paragraphs[3].first, "Dialogue");
    EXPECT_THAT(paragraphs[3].second, HasSubstr("Line 1 of mine"));
    EXPECT_EQ(document->GetScriptText()->GetHeaderMgr().GetHeaderText().GetText(PWDocumentRangeSpec()),
              "DRAFT ONE\t[].");
}

// The library lays a page out from its leftmost word; a page that holds only speeches stands where they stand.
TEST_F(PdfImportTest, APageOfSpeechesAloneKeepsItsElements) {
    PdfBuilder builder;
    builder.NewPage().Line(15, 72, "INT. BOATHOUSE - NIGHT").Line(15, 96, "Nell bails the skiff with a tin cup.");
    builder.Line(37, 120, "NELL").Line(25, 132, "If the rain keeps on like this we").Line(25, 144, "lose the boat.");
    builder.Line(37, 156, "(MORE)");
    builder.NewPage().Line(37, 72, "NELL (CONT'D)").Line(25, 84, "And the nets with it, and then what");
    builder.Line(25, 96, "do we eat?");
    builder.Line(37, 120, "TOM").Line(25, 132, "Fish, if we had a boat.");
    const auto document = Import(builder.Bytes(), "pdf");
    ASSERT_TRUE(document);
    EXPECT_THAT(DumpScript(*document->GetScript()),
                ElementsAre(Paragraph("Scene Heading", "INT. BOATHOUSE - NIGHT"),
                            Paragraph("Action", "Nell bails the skiff with a tin cup."), Paragraph("Character", "NELL"),
                            Paragraph("Dialogue", "If the rain keeps on like this we lose the boat. And the nets with "
                                                  "it, and then what do we eat?"),
                            Paragraph("Character", "TOM"), Paragraph("Dialogue", "Fish, if we had a boat.")));
}

TEST_F(PdfImportTest, ALineOfDigitsThatEndsAParagraphIsKept) {
    PdfBuilder builder;
    builder.NewPage().Line(15, 72, "INT. STORE ROOM - DAY");
    // An Action paragraph whose last line is a number, and one whose last word would not have fitted on the line
    // above it.
    builder.Line(15, 96, "Ann stacks the crates against the wall and counts them: 69,").Line(15, 108, "70.");
    builder.Line(15, 132, "Listens finds cold last. Harbour slowly toward opens old")
        .Line(15, 144, "tide carries again.");
    builder.Line(37, 168, "ANN").Line(25, 180, "I have kept this shop since the").Line(25, 192, "1960s.");
    // A scene number on a line of its own, with blank lines around it, is no word of the script.
    builder.Line(15, 216, "12").Line(15, 240, "EXT. YARD - NIGHT");
    const auto document = Import(builder.Bytes(), "pdf");
    ASSERT_TRUE(document);
    EXPECT_THAT(
        DumpScript(*document->GetScript()),
        ElementsAre(Paragraph("Scene Heading", "INT. STORE ROOM - DAY"),
                    Paragraph("Action", "Ann stacks the crates against the wall and counts them: 69, 70."),
                    Paragraph("Action", "Listens finds cold last. Harbour slowly toward opens old tide carries again."),
                    Paragraph("Character", "ANN"), Paragraph("Dialogue", "I have kept this shop since the 1960s."),
                    Paragraph("Scene Heading", "EXT. YARD - NIGHT")));
}

TEST_F(PdfImportTest, SceneNumbersBesideAHeadingBecomeTheScenesNumbers) {
    // Where a script's PDF prints them: in the left margin, and at the right one.
    constexpr double kLeftNumber = 7.5, kRightNumber = 73.75;
    PdfBuilder builder;
    builder.NewPage().Line(kLeftNumber, 72, "1").Line(15, 72, "EXT. SALT MARSH - DAWN").Line(kRightNumber, 72, "1");
    builder.Line(15, 96, "The tide comes in over the road.");
    builder.Line(kLeftNumber, 120, "12A").Line(15, 120, "INT. POST VAN - CONTINUOUS").Line(kRightNumber, 120, "12A");
    builder.Line(15, 144, "Nell starts the engine.");
    // Right under a paragraph, with no blank line between, a numbered heading still opens its scene.
    builder.Line(kLeftNumber, 156, "13").Line(15, 156, "EXT. CAUSEWAY - NIGHT").Line(kRightNumber, 156, "13");
    const auto document = Import(builder.Bytes(), "pdf");
    ASSERT_TRUE(document);
    EXPECT_THAT(DumpScript(*document->GetScript()),
                ElementsAre(Paragraph("Scene Heading", "EXT. SALT MARSH - DAWN"),
                            Paragraph("Action", "The tide comes in over the road."),
                            Paragraph("Scene Heading", "INT. POST VAN - CONTINUOUS"),
                            Paragraph("Action", "Nell starts the engine."),
                            Paragraph("Scene Heading", "EXT. CAUSEWAY - NIGHT")));
    const PWScript& script = *document->GetScript();
    EXPECT_EQ(script.GetScene(0).GetSceneNumber(), "1");
    EXPECT_EQ(script.GetScene(1).GetSceneNumber(), "12A");
    EXPECT_EQ(script.GetScene(2).GetSceneNumber(), "13");
}

TEST_F(PdfImportTest, APdfWithoutTextIsRefusedWithAMessage) {
    PdfBuilder builder;
    builder.NewPage().NewPage();
    const std::string bytes = builder.Bytes();
    EXPECT_THROW((void)Extract(bytes), PWPDFRefusedException);
    ASSERT_EQ(platform.dialogs->messages.size(), 1U);
    EXPECT_EQ(platform.dialogs->messages[0].text, "PDF could not be opened.");
}

// However the file turns its pages, they are read so that their lines run across.
TEST_F(PdfImportTest, TurnedPagesReadLikeUprightOnes) {
    const auto importTurned = [&](int turn, bool upsideDown = false) {
        PdfBuilder builder;
        if (upsideDown)
            builder.DrawUpsideDown();
        for (int page = 1; page <= 7; ++page)
            AddBodyPage(builder, page, "DRAFT ONE", turn);
        const auto document = Import(builder.Bytes(), "pdf");
        return document ? DumpScript(*document->GetScript()) : Paragraphs();
    };
    const Paragraphs upright = importTurned(0);
    ASSERT_GE(upright.size(), 7U);
    EXPECT_EQ(upright[0], Paragraph("Scene Heading", "INT. ROOM 1 - DAY"));
    for (const int turn : {90, 180, 270})
        EXPECT_EQ(importTurned(turn), upright) << turn;
    // Text drawn upside down on an upright page, as a page scanned upside down and read again holds it.
    EXPECT_EQ(importTurned(0, true), upright);
    EXPECT_TRUE(platform.dialogs->messages.empty());
}

// Text set at an angle cannot be a line of the script: it stays out, the writer is told so, and the words after it
// are all there. Text upside down is read.
TEST_F(PdfImportTest, SlantedTextIsLeftOutAndTheWriterIsToldWhy) {
    PdfBuilder builder;
    builder.NewPage().Line(15, 72, "INT. WORKSHOP - DAY").TurnedLine(45, 40, 300, "APPROVED COPY");
    builder.Line(15, 96, "Ann sands the table.").TurnedLine(180, 60, 400, "THIS WAY UP");
    builder.Line(37, 120, "ANN").Line(25, 132, "Nearly done.");
    const auto document = Import(builder.Bytes(), "pdf");
    ASSERT_TRUE(document);
    const Paragraphs paragraphs = DumpScript(*document->GetScript());
    EXPECT_THAT(paragraphs,
                testing::IsSupersetOf({Paragraph("Scene Heading", "INT. WORKSHOP - DAY"),
                                       Paragraph("Action", "Ann sands the table."), Paragraph("Character", "ANN"),
                                       Paragraph("Dialogue", "Nearly done.")}));
    EXPECT_THAT(paragraphs, testing::Contains(testing::Field(&Paragraph::second, HasSubstr("THIS WAY UP"))));
    EXPECT_THAT(paragraphs, testing::Each(testing::Field(&Paragraph::second, Not(HasSubstr("APPROVED")))));
    ASSERT_EQ(platform.dialogs->messages.size(), 1U);
    const PWMessageRequest& told = platform.dialogs->messages[0];
    EXPECT_THAT(told.text, HasSubstr("in.pdf"));
    EXPECT_THAT(told.text, HasSubstr("was not imported"));
    EXPECT_THAT(told.detail, HasSubstr("12 characters on page 1 are set at an angle"));
    EXPECT_THAT(told.detail, HasSubstr("APPROVED COPY"));
}

TEST_F(PdfImportTest, ReadingAPdfShowsItsProgressAndCanBeCancelled) {
    PdfBuilder builder;
    for (int page = 1; page <= 7; ++page)
        AddBodyPage(builder, page);
    const std::string bytes = builder.Bytes();
    PWPDFExtraction extraction{.name = "Draft.pdf"};
    EXPECT_THAT(pdf::ExtractTextFromMemory(bytes, header, footer, entries, extraction), HasSubstr("Line 7 of mine"));
    ASSERT_FALSE(platform.dialogs->percents.empty());
    EXPECT_TRUE(std::ranges::is_sorted(platform.dialogs->percents));
    EXPECT_GE(platform.dialogs->percents.back(), 80);

    platform.dialogs->percents.clear();
    platform.dialogs->cancelAtPercent = 50;
    EXPECT_THROW((void)pdf::ExtractTextFromMemory(bytes, header, footer, entries, extraction), PWPDFCancelledException);
    EXPECT_LT(platform.dialogs->percents.back(), 80);
    // Cancelled, the import makes no script.
    EXPECT_EQ(Import(bytes, "pdf"), nullptr);
}

// A page of a file that inflates to far more than its size keeps the dialog breathing while it is read.
TEST_F(PdfImportTest, APageThatTakesLongToReadLetsItsProgressBreathe) {
    struct Breaths : PWProgressDialog {
        void SetText(const std::string&) override {}
        void SetPercent(int) override {}
        void Pump() override {
            if (++pumps == cancelAt)
                MarkCancelled();
        }
        int pumps = 0;
        int cancelAt = 0;
    };
    PdfBuilder builder;
    builder.NewPage().Line(15, 72, "INT. ATTIC - NIGHT").Busywork(200000);
    const std::string bytes = builder.Bytes();
    for (const int cancelAt : {0, 3}) {
        Breaths breaths;
        breaths.cancelAt = cancelAt;
        const auto opened = PWPDFDocument::OpenMemory(bytes);
        ASSERT_TRUE(opened.document);
        opened.document->FollowWith(&breaths);
        if (cancelAt == 0) {
            EXPECT_THAT(pdf::ExtractText(*opened.document, header, footer, entries), HasSubstr("INT. ATTIC"));
            // A handful between the steps of the reading; the rest while the page is laid out.
            EXPECT_GT(breaths.pumps, 10);
        } else {
            EXPECT_THROW((void)pdf::ExtractText(*opened.document, header, footer, entries), PWPDFCancelledException);
            EXPECT_EQ(breaths.pumps, cancelAt);
        }
        opened.document->FollowWith(nullptr);
    }
}

// A script's page breaks a paragraph between two of its sentences; a page that ends short of its foot does not.
TEST_F(PdfImportTest, AnActionParagraphThatAPageBreakSplitComesBackWhole) {
    PdfBuilder builder;
    builder.NewPage().Line(15, 72, "INT. BOATHOUSE - NIGHT");
    double top = 96;
    for (; top < 640; top += 48) {
        builder.Line(15, top, "Rain drums on the tin roof and runs off the gutters in ropes,")
            .Line(15, top + 12, "over the slipway and the boats and the nets hung to dry.");
    }
    builder.Line(15, top, "Nell hauls the skiff up the ramp, hand over hand, until its")
        .Line(15, top + 12, "keel grinds on the concrete and the rope goes slack at last.");
    builder.NewPage().Line(15, 72, "She ties it off and stands back to look at the damage.");
    builder.Line(15, 96, "EXT. JETTY - NIGHT").Line(15, 120, "The wind drops all at once.");
    // A page that ends well short of its foot ended its paragraph there.
    builder.NewPage().Line(15, 72, "Gulls wheel above the harbour wall, calling to each other.");
    const auto document = Import(builder.Bytes(), "pdf");
    ASSERT_TRUE(document);
    const Paragraphs paragraphs = DumpScript(*document->GetScript());
    EXPECT_THAT(paragraphs, testing::Contains(Paragraph(
                                "Action", "Nell hauls the skiff up the ramp, hand over hand, until its keel grinds on "
                                          "the concrete and the rope goes slack at last. She ties it off and stands "
                                          "back to look at the damage.")));
    ASSERT_GE(paragraphs.size(), 2U);
    EXPECT_EQ(paragraphs[paragraphs.size() - 2], Paragraph("Action", "The wind drops all at once."));
    EXPECT_EQ(paragraphs.back(), Paragraph("Action", "Gulls wheel above the harbour wall, calling to each other."));
}

// A line of action in capitals with a wide gap in it is no pair of cues.
TEST_F(PdfImportTest, ActionInCapitalsWithAGapIsNoDualDialogue) {
    PdfBuilder builder;
    builder.NewPage().Line(15, 72, "INT. HALL - DAY").Line(15, 96, "BANG!      BANG!");
    builder.Line(15, 108, "The door flies open and the wind comes in off the sea, and")
        .Line(15, 120, "the lamp goes out.");
    const auto document = Import(builder.Bytes(), "pdf");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetScriptText()->GetText(PWDocumentRangeSpec()),
              "INT. HALL - DAY\rBANG!      BANG!\rThe door flies open and the wind comes in off the sea, and the lamp "
              "goes out.");
}

// A page that took its break back to a sentence's end leaves room under it that a paragraph of the next page would
// have taken: the next page goes on with the paragraph, past a page number that stands above it.
TEST_F(PdfImportTest, AnActionParagraphThatAPageBrokeAtASentenceComesBackWhole) {
    PdfBuilder builder;
    builder.NewPage().Line(15, 72, "INT. BOATHOUSE - NIGHT");
    for (double top = 96; top < 700; top += 36) {
        builder.Line(15, top, "Rain drums on the tin roof and runs off the gutters in ropes,")
            .Line(15, top + 12, "over the slipway and the boats and the nets hung to dry.");
    }
    builder.NewPage().Line(15, 72, "EXT. SLIPWAY - NIGHT");
    for (double top = 96; top < 600; top += 36) {
        builder.Line(15, top, "The tide is high and the water slaps at the foot of the ramp,")
            .Line(15, top + 12, "black and oily under the one lamp that still works.");
    }
    builder.Line(15, 636, "Nell hauls the skiff up the ramp, hand over hand, until its")
        .Line(15, 648, "keel grinds on the concrete.");
    builder.NewPage().Line(70, 36, "3.");
    builder.Line(15, 72, "She ties it off and stands back to look at the damage, then")
        .Line(15, 84, "walks up to the house.");
    builder.Line(15, 108, "The wind drops all at once.");
    const auto document = Import(builder.Bytes(), "pdf");
    ASSERT_TRUE(document);
    const Paragraphs paragraphs = DumpScript(*document->GetScript());
    ASSERT_GE(paragraphs.size(), 2U);
    EXPECT_EQ(paragraphs[paragraphs.size() - 2],
              Paragraph("Action", "Nell hauls the skiff up the ramp, hand over hand, until its keel grinds on the "
                                  "concrete. She ties it off and stands back to look at the damage, then walks up to "
                                  "the house."));
    EXPECT_EQ(paragraphs.back(), Paragraph("Action", "The wind drops all at once."));
}

// Where a page sets a line tells its element: a transition stands to the right of the speeches.
TEST_F(PdfImportTest, FadeInAtTheLeftMarginIsActionAndATransitionStandsAtTheRight) {
    PdfBuilder builder;
    builder.NewPage().Line(15, 72, "FADE IN:").Line(15, 96, "INT. LIGHTHOUSE - NIGHT");
    builder.Line(15, 120, "The lamp turns. Nell climbs the last of the stairs.");
    builder.Line(37, 144, "NELL").Line(25, 156, "Anybody up here?").Line(60, 180, "CUT TO:");
    builder.Line(15, 204, "EXT. LIGHTHOUSE - NIGHT").Line(15, 228, "Waves break on the rocks below.");
    const auto document = Import(builder.Bytes(), "pdf");
    ASSERT_TRUE(document);
    EXPECT_THAT(DumpScript(*document->GetScript()),
                ElementsAre(Paragraph("Action", "FADE IN:"), Paragraph("Scene Heading", "INT. LIGHTHOUSE - NIGHT"),
                            Paragraph("Action", "The lamp turns. Nell climbs the last of the stairs."),
                            Paragraph("Character", "NELL"), Paragraph("Dialogue", "Anybody up here?"),
                            Paragraph("Transition", "CUT TO:"), Paragraph("Scene Heading", "EXT. LIGHTHOUSE - NIGHT"),
                            Paragraph("Action", "Waves break on the rocks below.")));
}

// Two speeches side by side come back as one dual-dialogue block, each column's lines joined into its speech, the
// longer column going on under the shorter one's end; on a page with scene numbers in its margins too.
TEST_F(PdfImportTest, SpeechesSideBySideComeBackAsDualDialogue) {
    for (const bool numbered : {false, true}) {
        SCOPED_TRACE(numbered ? "numbered" : "not numbered");
        PdfBuilder builder;
        builder.NewPage().Line(15, 72, "INT. HALL - DAY").Line(15, 96, "They meet at the foot of the stairs.");
        if (numbered)
            builder.Line(8, 72, "4").Line(73, 72, "4");
        builder.Line(23, 120, "ANN").Line(53, 120, "MARY ELLEN BRANDT");
        builder.Line(15, 132, "I am so sorry. I").Line(45, 132, "You are late.");
        builder.Line(15, 144, "waited an hour.").Line(50, 144, "(smiling)");
        builder.Line(15, 156, "It rained.").Line(45, 156, "Again.").Line(15, 168, "Twice.");
        builder.Line(15, 192, "They part at the door.");
        const auto document = Import(builder.Bytes(), "pdf");
        ASSERT_TRUE(document);
        PWSPText& text = *document->GetScriptText();
        EXPECT_EQ(text.GetText(PWDocumentRangeSpec()),
                  "INT. HALL - DAY\rThey meet at the foot of the stairs.\r[]\rThey part at the door.");
        text.ExpandAllDualDialogue();
        EXPECT_THAT(DumpScript(*document->GetScript()),
                    ElementsAre(Paragraph("Scene Heading", "INT. HALL - DAY"),
                                Paragraph("Action", "They meet at the foot of the stairs."),
                                Paragraph("Character", "ANN"),
                                Paragraph("Dialogue", "I am so sorry. I waited an hour. It rained. Twice."),
                                Paragraph("Character", "MARY ELLEN BRANDT"), Paragraph("Dialogue", "You are late."),
                                Paragraph("Parenthetical", "(smiling)"), Paragraph("Dialogue", "Again."),
                                Paragraph("Action", "They part at the door.")));
    }
}

} // namespace
