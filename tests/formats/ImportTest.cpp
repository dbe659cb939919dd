#include "core/errors/PWException.h"
#include "core/fonts/FontNames.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/strings/PWStringUtils.h"
#include "formats/import/ImportLine.h"
#include "formats/import/PWImportPwrFormatPrompt.h"
#include "formats/import/PWTextImportObject.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "tests/formats/FormatsFixture.h"

#include <random>

using namespace std::string_literals;
using PWStringUtils::ReplaceOccurrences;

namespace {

using ImportTest = FormatsTest;

TEST_F(ImportTest, ReadsAnyLineEndsAndEncodingsWithTheirAccents) {
    const Paragraphs expected = {
        {"Scene Heading", "INT. CAFÉ - DAY"}, {"Character", "ZOË"}, {"Dialogue", "It’s naïve."}};
    const std::string utf8 = "INT. CAFÉ - DAY\n\nZOË\nIt’s naïve.\n";
    const std::string western = "INT. CAF\xC9 - DAY\n\nZO\xCB\nIt\x92s na\xEFve.\n";
    for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8, western}) {
        for (const char* lineEnd : {"\n", "\r", "\r\n"})
            EXPECT_EQ(ImportScript(ReplaceOccurrences(bytes, "\n", lineEnd)), expected);
    }
    std::string utf16 = "\xFF\xFE";
    std::string utf16BigEndian;
    for (const char16_t unit : PWStringUtils::GetWStringFromUTF8(utf8)) {
        utf16 += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
        utf16BigEndian += {static_cast<char>(unit >> 8), static_cast<char>(unit)};
    }
    EXPECT_EQ(ImportScript(utf16), expected);
    // Some programs write UTF-16 without the mark that says so.
    EXPECT_EQ(ImportScript(utf16.substr(2)), expected);
    EXPECT_EQ(ImportScript(utf16BigEndian), expected);
    EXPECT_EQ(ImportScript("INT. CAFÉ - DAY\nZOË\r\nIt’s naïve."), expected);
}

TEST_F(ImportTest, RecognisesElements) {
    const std::string longLine = "He" + ReplaceOccurrences(std::string(400, 'x'), "x", " é runs") + ".";
    const std::pair<std::string, Paragraphs> cases[] = {
        {"FADE OUT.\nINT. HOUSE\nHe waits.",
         {{"Transition", "FADE OUT."}, {"Scene Heading", "INT. HOUSE"}, {"Action", "He waits."}}},
        {"JOHN (V.O.)\n(a long\naside)\nOne (or two).\n\nHe goes.\n\nShe stays.",
         {{"Character", "JOHN (V.O.)"},
          {"Parenthetical", "(a long aside)"},
          {"Dialogue", "One (or two)."},
          {"Action", "He goes."},
          {"Action", "She stays."}}},
        {"He walks.\nThen he\nruns.\n\n12\n\nPage 3\n\n(CONTINUED)\n\n512 men.\n\nThe end.",
         {{"Action", "He walks. Then he runs."}, {"Action", "512 men."}, {"Action", "The end."}}},
        {"21ST CENTURY\n\nJOHN\n42.", {{"Scene Heading", "21ST CENTURY"}, {"Character", "JOHN"}, {"Dialogue", "42."}}},
        {longLine, {{"Action", longLine}}},
        // Text set out as a page: a transition stands to the right of the speeches, not at the action's margin.
        {"FADE IN:\n\nINT. HOUSE - DAY\n\nJohn walks in.\n\n                    JOHN\n          Hello there.\n\n"
         "                                             CUT TO:\n\nEXT. YARD - DAY",
         {{"Action", "FADE IN:"},
          {"Scene Heading", "INT. HOUSE - DAY"},
          {"Action", "John walks in."},
          {"Character", "JOHN"},
          {"Dialogue", "Hello there."},
          {"Transition", "CUT TO:"},
          {"Scene Heading", "EXT. YARD - DAY"}}},
        // "ß" has no capital of its own and stays small in words set in capitals.
        {"2A EXT. STRAßE - NACHT 2A\n\nGROß\nGuten Abend.",
         {{"Scene Heading", "EXT. STRAßE - NACHT"}, {"Character", "GROß"}, {"Dialogue", "Guten Abend."}}},
        {"ANN\nI was going to\n(MORE)\n\nANN (CONT'D)\nsay it.",
         {{"Character", "ANN"}, {"Dialogue", "I was going to"}, {"Character", "ANN"}, {"Dialogue", "say it."}}},
    };
    for (const auto& [text, paragraphs] : cases)
        EXPECT_EQ(ImportScript(text), paragraphs);
}

TEST(ImportLineTest, WordsAreDelimitedByTheListedUnitsAlone) {
    constexpr std::u16string_view delimiters = u"\t\r\n \"`@#&()*+,./:;=[]^{|}~\x85";
    // Every unit, so that one sharing a delimiter's low byte (U+2085, U+0109) is not taken for it.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const auto unit16 = static_cast<char16_t>(unit);
        EXPECT_EQ(ImportLine::IsDelimiter(unit16), delimiters.find(unit16) != delimiters.npos) << unit;
    }
}

TEST_F(ImportTest, ALongSpeechDoesNotTurnItsCueIntoAction) {
    const std::string speech = "Well, that is by far the longest thing that anybody has said so far.";
    const Paragraphs script = ImportScript("ANN\nYes.\n\nBOB\nNo.\n\nANN\nWhy?\n\nBOB\n" + speech);
    EXPECT_EQ(Paragraphs(script.end() - 2, script.end()), (Paragraphs{{"Character", "BOB"}, {"Dialogue", speech}}));
}

TEST_F(ImportTest, TakesSceneNumbersAndLearnsNames) {
    const auto document = Import("12A  INT. HOUSE - DAY  12A\n\nJOHN\nHello.\n\n1000 INT. HOUSE - DAY 1000");
    const PWScript& script = *document->GetScript();
    EXPECT_EQ(script.GetScene(0).GetHeadingText(), "INT. HOUSE - DAY");
    EXPECT_EQ(script.GetScene(0).GetSceneNumber(), "12A");
    EXPECT_EQ(script.GetScene(1).GetHeadingText(), "1000 INT. HOUSE - DAY 1000");
    EXPECT_TRUE(PWTypewiseMgr::IsKnownCharacter(*script.GetText(), "JOHN"));
    EXPECT_FALSE(document->CanUndo());
}

TEST_F(ImportTest, LayoutModeFindsMarginNumbersAndDualDialogue) {
    const auto at = [](int indent, const char* words) { return std::string(indent, ' ') + words + '\n'; };
    PWMemObject memory(at(0, "7") + at(0, "INT. HALL - DAY") + at(60, "7") + "\n" + at(0, "They meet.") + "\n" +
                       at(10, "ANN") + at(40, "BOB") + at(0, "I am so") + at(32, "You are") + at(0, "sorry.") +
                       at(32, "late.") + "\n" + at(0, "They part."));
    PWIStream stream(memory);
    const auto document = MakeNew();
    PWSPText& text = *document->GetScriptText();
    ASSERT_TRUE(PWTextImportObject(text, stream, {}, ImportMode::Layout).Run(false));

    EXPECT_EQ(document->GetScript()->GetScene(0).GetSceneNumber(), "7");
    EXPECT_EQ(text.GetText(PWDocumentRangeSpec()), "INT. HALL - DAY\rThey meet.\r[]\rThey part.");
    EXPECT_EQ(text.GetText(PWDocumentRangeSpec(), {.embedText = EmbedExportMode::Plain}),
              "INT. HALL - DAY\rThey meet.\rANN\rI am so sorry.\rBOB\rYou are late.\rThey part.");
}

// An ideograph takes two columns of a page, so a line that holds some is fuller than its characters count.
TEST_F(ImportTest, LayoutModeCountsWideCharactersAsTwoColumns) {
    PWMemObject memory("INT. STATION - DAY\n\nNell reads the sign for \u6771\u4EAC aloud, twice, and then she\n"
                       "laughs at herself.\n\nThe train pulls in.\n");
    PWIStream stream(memory);
    const auto document = MakeNew();
    PWSPText& text = *document->GetScriptText();
    ASSERT_TRUE(PWTextImportObject(text, stream, {}, ImportMode::Layout).Run(false));
    EXPECT_EQ(text.GetText(PWDocumentRangeSpec()), "INT. STATION - DAY\rNell reads the sign for \u6771\u4EAC aloud, "
                                                   "twice, and then she laughs at herself.\rThe train pulls in.");
}

TEST_F(ImportTest, CleansTextForATextDocument) {
    const auto wordsOf = [this](std::string_view bytes, const char* extension = "txt") {
        return Import<PWRTDocument>(bytes, extension)->GetText()->GetText(PWDocumentRangeSpec());
    };
    EXPECT_EQ(wordsOf(""), "");
    EXPECT_EQ(wordsOf("\xEF\xBB\xBF"
                      "a\r\nb\nc\rd\x01\x02\te\n"),
              "a\rb\rc\rd\te\r");
    EXPECT_EQ(wordsOf(R"({\rtf1\qc a\par b})", "rtf"), "a\rb");

    // Many more lines than the import takes at a step, with both kinds of line end.
    std::string lines, paragraphs;
    for (int line = 0; line < 4000; ++line) {
        lines += "line " + std::to_string(line) + (line % 3 == 0 ? "\r\n" : "\n");
        paragraphs += "line " + std::to_string(line) + '\r';
    }
    EXPECT_EQ(wordsOf(lines), paragraphs);
}

TEST_F(ImportTest, ImportedTextKeepsWhatIsPrintableAndTakesAFontOnlyWhereItIsNotLatin) {
    const auto document =
        Import<PWRTDocument>("Ann\tsays \xE4\xBD\xA0\xE5\xA5\xBD!\nplain\x7F line\nBob \x01waits.\n", "txt");
    const PWMultiPageText& text = *document->GetText();
    ASSERT_EQ(text.GetText(PWDocumentRangeSpec()), "Ann\tsays \xE4\xBD\xA0\xE5\xA5\xBD!\rplain line\rBob waits.\r");
    const auto fontAt = [&](int offset) { return text.GetFontDesc(PWRange(offset, offset + 1)).GetName(); };
    const std::string latin = fontAt(0);
    EXPECT_NE(latin, fontnames::kCJK);
    EXPECT_EQ(fontAt(9), fontnames::kCJK);
    EXPECT_EQ(fontAt(10), fontnames::kCJK);
    for (const int offset : {3, 8, 13, 24})
        EXPECT_EQ(fontAt(offset), latin) << offset;
}

TEST_F(ImportTest, RichTextTakesElementsFromStylesNamedWithoutBlanks) {
    const std::string rtf =
        R"({\rtf1\ansi{\stylesheet{\s1 SceneHeading;}{\s2 Action;}{\s3 Character;}{\s4 Dialogue;}})"
        R"(\pard\s1 INT. HALL - DAY\par\pard\s2 Ann waits.\par\pard\s3 ANN\par\pard\s4 Hello?\par})";
    EXPECT_EQ(ImportScript(rtf, "rtf"), (Paragraphs{{"Scene Heading", "INT. HALL - DAY"},
                                                    {"Action", "Ann waits."},
                                                    {"Character", "ANN"},
                                                    {"Dialogue", "Hello?"}}));
}

TEST_F(ImportTest, ReadsBothFormsOfFileConverterFile) {
    EXPECT_EQ(
        ImportScript("EXT. FIELD - DAY\r  \rHe runs.\r\t\t\tJOHN\r\t\t(softly)\r\tHello.\r          CUT TO:\r", "fcf"),
        (Paragraphs{{"Scene Heading", "EXT. FIELD - DAY"},
                    {"Action", "He runs."},
                    {"Character", "JOHN"},
                    {"Parenthetical", "(softly)"},
                    {"Dialogue", "Hello."},
                    {"Transition", "CUT TO:"}}));

    const std::string file = "FCF2" + std::string(16, '\0') + "FTXT\0\0\0\x06\xFF\xFF\xFF\xFFx\r"s +
                             "JUNK\0\0\0\x01?"s + "FTXT\0\0\0\x01?"s +
                             "FTXT\xFF\xFF\xFF\xFF\0\0\0\x02"
                             "cut of"s;
    EXPECT_EQ(ImportScript(file, "fcf"), (Paragraphs{{"General", "x"}, {"Action", "cut of"}}));
    for (std::size_t length = 4; length < file.size(); length += 3)
        EXPECT_LE(ImportScript(file.substr(0, length), "fcf").size(), 2u);
}

TEST_F(ImportTest, RefusesBinaryFilesAsTheyAreReadBeforeAnyDocumentIsMade) {
    std::string noise(4000, '\0');
    std::ranges::generate(noise, std::mt19937(1));
    for (const char* extension : {"txt", "rtf", "fcf"}) {
        EXPECT_THROW(Import(noise, extension), PWFileException) << extension;
        const PWFile file(PWFileSpec(folder.Write("noise."s + extension, noise)));
        EXPECT_THROW(std::ignore = ReadImportSource(file), PWFileException) << extension;
    }
}

TEST_F(ImportTest, AFileReadOnceGoesIntoAScriptAndATextDocumentAsEachImportOfItWould) {
    const std::string lines = "\xEF\xBB\xBF"
                              "INT. CAF\xC3\x89 - DAY\r\n\r\nAnn waits.\n\nANN\nHello?\n";
    const std::string rtf = R"({\rtf1\ansi\pard INT. HALL - DAY\par\pard Ann {\b waits}.\par})";
    for (const auto& [bytes, extension] : {std::pair{lines, "txt"}, std::pair{rtf, "rtf"}}) {
        const PWImportSource source = ReadImportSource(PWFile(PWFileSpec(folder.Write("read."s + extension, bytes))));
        const auto script = MakeNew();
        ASSERT_TRUE(ImportSource(source, *script));
        EXPECT_EQ(DumpScript(*script->GetScript()), ImportScript(bytes, extension)) << extension;
        const auto document = MakeNew<PWRTDocument>();
        ASSERT_TRUE(ImportSource(source, *document));
        EXPECT_EQ(document->GetText()->GetText(PWDocumentRangeSpec()),
                  Import<PWRTDocument>(bytes, extension)->GetText()->GetText(PWDocumentRangeSpec()))
            << extension;
    }
}

TEST_F(ImportTest, ShowsProgressAndCanBeCancelled) {
    const std::string text = ReplaceOccurrences(std::string(200, 'x'), "x", "JOHN\nHello.\n\n");
    ASSERT_TRUE(Import(text));
    EXPECT_TRUE(std::ranges::is_sorted(platform.dialogs->percents));
    EXPECT_EQ(platform.dialogs->percents.back(), 100);
    platform.dialogs->cancelAtPercent = 60;
    EXPECT_FALSE(Import(text));
}

TEST_F(ImportTest, TheOlderFormatPromptShowsUntilItIsTurnedOff) {
    struct Prompt : PWImportPwrFormatPrompt {
        void Show() override { shown.push_back(GetMessage()); }
        bool GetDontShowAgain() const override { return shown.size() == 2; }
        std::vector<std::string> shown;
    } prompt;
    for (int time = 0; time < 3; ++time)
        prompt.ShowIfWanted("/v1.2/Old.pwr");
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_TRUE(prompt.shown[0].starts_with("The document \"/v1.2/Old\" is"));
}

} // namespace
