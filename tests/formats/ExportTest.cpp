#include "core/errors/PWException.h"
#include "core/strings/PWStringUtils.h"
#include "core/styles/PWTabStop.h"
#include "formats/export/PWExportObjectFactory.h"
#include "formats/export/PWHTMLTextExportObject.h"
#include "formats/export/PWTextLikeFormat.h"
#include "formats/rtf/RTFDocument.h"
#include "platform/net/PWPlainHost.h"
#include "platform/prefs/PWPreference.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/tags/PWTagManager.h"
#include "tables/keys/FileStrings.h"
#include "tables/keys/NumberedStrings.h"
#include "tests/formats/FormatsFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

using namespace exporttypes;
using namespace std::string_literals;

namespace {

class ExportTest : public FormatsTest {
protected:
    void Load(const Paragraphs& paragraphs) {
        script = MakeNew();
        FillScript(*script->GetScript(), paragraphs);
        script->SetModified(false);
    }
    bool Save(std::string_view type, PWDocument& document, const std::string& name = "out") {
        return PWTextLikeFormat({type, "txt", strings::kPlainTextFilter}).Save(document, PWFileSpec(folder.Path(name)), true);
    }
    std::string Export(std::string_view type, PWDocument* document = nullptr) {
        EXPECT_TRUE(Save(type, document ? *document : *script));
        return folder.Read("out");
    }
    PWSPText& Text() { return *script->GetScriptText(); }
    void NumberFirstScene() { Text().GetSceneNumberMgr().SetParData(ParDataKind::SceneNumber, "12", PWTextPosition(0)); }
    static std::string Spaces(int count) { return std::string(count, ' '); }

    std::shared_ptr<PWSPDocument> script;
};

TEST_F(ExportTest, AScriptComesBackWithTheSameWordsAndElements) {
    Paragraphs paragraphs = GenerateScreenplay(8);
    Load(paragraphs);
    EXPECT_EQ(ImportScript(Export(kRTF), "rtf"), paragraphs);
    EXPECT_EQ(ImportScript(Export(kFileConverter), "fcf"), paragraphs);

    // In text, nothing tells where one paragraph of a speech ends and the next begins.
    const auto areSpeech = [](const Paragraph& a, const Paragraph& b) { return a.first == "Dialogue" && b.first == a.first; };
    paragraphs.erase(std::unique(paragraphs.begin(), paragraphs.end(), areSpeech), paragraphs.end());
    Load(paragraphs);
    const std::string layout = Export(kLayoutText);
    EXPECT_EQ(ImportScript(Export(kPlainText)), paragraphs);
    EXPECT_EQ(ImportScript(layout), paragraphs);
    EXPECT_EQ(ImportScript(PWStringUtils::RemoveChar(layout, '\r')), paragraphs);
    Text().SetSpeedView();
    EXPECT_EQ(Export(kLayoutText), layout);
}

// A line of words in other alphabets takes two to four bytes a letter, but no more room on the page than any other:
// under a heading, where the import learns from it how long the text's lines run, it leaves them as short as they are
// and their paragraphs whole.
TEST_F(ExportTest, ALineInOtherAlphabetsLeavesTheLayoutsParagraphsWhole) {
    Paragraphs paragraphs = GenerateScreenplay(4);
    const auto areSpeech = [](const Paragraph& a, const Paragraph& b) { return a.first == "Dialogue" && b.first == a.first; };
    paragraphs.erase(std::unique(paragraphs.begin(), paragraphs.end(), areSpeech), paragraphs.end());
    const auto secondHeading = std::ranges::find(paragraphs.begin() + 1, paragraphs.end(), "Scene Heading", &Paragraph::first);
    paragraphs.insert(secondHeading + 1, {"Action", "A sign on the water: Жёлтый дом стоит у самой воды, и всю ночь горит окно 東京 😀."});
    Load(paragraphs);
    EXPECT_EQ(ImportScript(Export(kLayoutText)), paragraphs);
}

TEST_F(ExportTest, ACutOffFileIsReadAsFarAsItGoes) {
    Paragraphs paragraphs = GenerateScreenplay(4);
    const auto areSpeech = [](const Paragraph& a, const Paragraph& b) { return a.first == "Dialogue" && b.first == a.first; };
    paragraphs.erase(std::unique(paragraphs.begin(), paragraphs.end(), areSpeech), paragraphs.end());
    Load(paragraphs);
    for (const auto& [type, extension] : {std::pair(kRTF, "rtf"), {kFileConverter, "fcf"}, {kLayoutText, "txt"}}) {
        const std::string whole = Export(type);
        for (const std::size_t length : {whole.size() / 2, whole.size() - 1}) {
            const Paragraphs read = ImportScript(whole.substr(0, length), extension);
            ASSERT_GT(read.size(), 2U) << extension << " cut at " << length;
            EXPECT_EQ(Paragraphs(read.begin(), read.end() - 1), Paragraphs(paragraphs.begin(), paragraphs.begin() + std::ssize(read) - 1))
                << extension << " cut at " << length;
        }
    }
}

TEST_F(ExportTest, PlainTextUnfoldsDualDialogueAndLeavesTheDocumentAsItWas) {
    Load({{"Character", "Ann"}, {"Dialogue", "“It’s me.”"}, {"Character", "Bob"}, {"Dialogue", "No."}});
    ASSERT_EQ(Text().InsertDualDialogue(PWRangeSpec(0)), 0);
    script->SetModified(false);
    const Paragraphs before = DumpScript(*script->GetScript());
    EXPECT_TRUE(Export("unknown").starts_with("ANN\r\n\"It's me.\"\r\nBOB\r\nNo."));
    EXPECT_EQ(DumpScript(*script->GetScript()), before);
    EXPECT_FALSE(script->IsModified());
}

TEST_F(ExportTest, LayoutHasIndentsAndOnRequestNumbersAndHeaders) {
    Load({{"Scene Heading", "INT. CAFÉ"}, {"Action", ""}, {"Character", "ANN"}, {"Dialogue", "Hello."}});
    NumberFirstScene();
    const std::string speech = "\r\n\r\n" + Spaces(35) + "ANN\r\n" + Spaces(25) + "Hello.\r\n";
    EXPECT_EQ(Export(kLayoutText), "\r\n\r\n\r\n" + Spaces(15) + "INT. CAFÉ" + speech);
    EXPECT_EQ(Export(kScriptBasedEditing), "\r\n\r\n\r\n" + Spaces(8) + "12     INT. CAFÉ" + Spaces(47) + "12" + speech);

    Load(GenerateScreenplay(2));
    EXPECT_NE(Export(kScriptBasedEditing).find("\r\n\f" + Spaces(68) + "2.\r\n\r\n"), std::string::npos);
}

// An ideograph takes two columns of a file of fixed columns: the number at the right and the words after a tab stay
// where they stand on the page, however many characters stand before them.
TEST_F(ExportTest, LayoutCountsAnIdeographAsTwoColumns) {
    Load({{"Scene Heading", "INT. 東京"}, {"Action", "東京\tfalls."}});
    NumberFirstScene();
    Text().SetTabStop(PWTabStop(72 * 3 + 36, PWTabType::Left), PWRangeSpec(Text().GetLength()));
    EXPECT_EQ(Export(kScriptBasedEditing), "\r\n\r\n\r\n" + Spaces(8) + "12     INT. 東京" + Spaces(47) + "12\r\n\r\n" +
                                               Spaces(15) + "東京" + Spaces(16) + "falls.\r\n");
}

// The page breaks a word too long for a line where the line ends, and the next line goes on with it.
TEST_F(ExportTest, AWordLongerThanItsLinesComesBackWhole) {
    const Paragraphs paragraphs = {{"Scene Heading", "INT. HOUSE - DAY"},
                                   {"Action", "The sign reads " + std::string(130, 'x') + " in red."},
                                   {"Character", "ANN"},
                                   {"Dialogue", "N" + std::string(40, 'o') + "!"},
                                   {"Action", "A " + std::string(58, 'y') + " z."}};
    Load(paragraphs);
    EXPECT_EQ(ImportScript(Export(kLayoutText)), paragraphs);
}

TEST_F(ExportTest, LayoutSetsWhatFollowsATabAtTheTabsStop) {
    Load({{"Action", "Rain\tfalls."}, {"Action", "Rain and wind\tfall."}});
    // From the paper's edge: two inches in from the action's margin at an inch and a half.
    Text().SetTabStop(PWTabStop(72 * 3 + 36, PWTabType::Left), PWDocumentRangeSpec());
    EXPECT_EQ(Export(kLayoutText), "\r\n" + Spaces(15) + "Rain" + Spaces(16) + "falls.\r\n\r\n" + Spaces(15) +
                                       "Rain and wind" + Spaces(7) + "fall.\r\n");
}

TEST_F(ExportTest, ScriptTextNeverBecomesHtml) {
    Load({{"Action", "</pre><b> &amp;"}});
    const std::string page = Export(kHTML);
    EXPECT_NE(page.find("&lt;/pre&gt;&lt;b&gt; &amp;amp;\r\n</pre>"), page.npos);
    EXPECT_NE(Export(kHTML, MakeNew<PWRTDocument>().get()).find("<pre>\r</pre>\r"), page.npos);
}

TEST_F(ExportTest, TheWebPageCreditsTheProgramWithALinkOnceItsSiteIsSet) {
    Load({{"Action", "Rain."}});
    const std::string credit = "<center> Script created with " + strings::kHtmlProductName.GetString();
    std::string page = Export(kHTML);
    EXPECT_NE(page.find("-->\r<!-- -->\r<!-- -->\r\r<A NAME=\"top\">"), page.npos) << page;
    EXPECT_NE(page.find(credit + strings::kHtmlCreditSuffix.GetString()), page.npos);

    PWPreference preferences;
    preferences.Save(pw::kMainWebHostKey, "example.org");
    preferences.Save(PWHTMLTextExportObject::kTelephoneKey, "555 0100 -->");
    page = Export(kHTML);
    preferences.Save(pw::kMainWebHostKey, "");
    preferences.Save(PWHTMLTextExportObject::kTelephoneKey, "");
    EXPECT_NE(page.find("<!-- 555 0100 --&gt;-->\r<!-- https://example.org/-->\r"), page.npos) << page;
    const std::string link = "<center> Script created with <a href = \"https://example.org/\">" +
                             strings::kHtmlProductName.GetString() + "</a>" + strings::kHtmlCreditSuffix.GetString() +
                             " </center> \r";
    // Above the text and below it.
    EXPECT_NE(page.find(link + "<hr>\r<center>"), page.npos) << page;
    EXPECT_NE(page.find("<hr>\r" + link + "</body>"), page.npos) << page;
}

TEST_F(ExportTest, EveryRowOfDialogueHasSevenFields) {
    Load({{"Scene Heading", "INT. A"}, {"Dialogue", "Stray."}, {"Character", "Ann (V.O.)"}, {"Parenthetical", "(low)"},
          {"Dialogue", "One\ttwo\nthree."}, {"Dialogue", "Four."}, {"Parenthetical", "(trailing)"}, {"Character", "Bob"},
          {"Dialogue", "Five."}, {"Dialogue", "Six."}, {"Action", "Pause."}, {"Character", "Mute"}});
    NumberFirstScene();
    // The title as the window shows it, without the file's extension.
    script->SetTitle("T.pwx");
    EXPECT_EQ(Export(kTabDelimited), "T\t\t12\t\t\t\tStray.\r\n"
                                     "T\t\t12\tANN (V.O.)\t(low)\t\tOne two three.\r\n"
                                     "T\t\t12\tANN\t(low)\t\tFour.\r\n"
                                     "T\t\t12\tBOB\t\t\tFive.\r\n"
                                     "T\t\t12\tBOB\t\t\tSix.\r\n"
                                     "T\t\t12\tMUTE\t\t\t");
}

TEST_F(ExportTest, RichTextKeepsEveryElementAndStyleAndFileConverterFilesTheElementsTheyHaveCodesFor) {
    const Paragraphs every{{"Scene Heading", "INT. HALL - DAY"},
                           {"Action", "Ann waits."},
                           {"Character", "ANN"},
                           {"Parenthetical", "(low)"},
                           {"Dialogue", "Hello?"},
                           {"Transition", "CUT TO:"},
                           {"Shot", "CLOSE ON ANN"},
                           {"General", "Meanwhile."},
                           {"New Act", "ACT TWO"},
                           {"End of Act", "END OF ACT TWO"},
                           {"Cast List", "ANN"},
                           {"Action", "The end."}};
    Load(every);
    const PWRange waits(20, 25);
    Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Bold), waits);

    const auto rich = Import(Export(kRTF), "rtf");
    EXPECT_EQ(DumpScript(*rich->GetScript()), every);
    EXPECT_TRUE(rich->GetScriptText()->GetFontDesc(waits).GetStyle() & PWStyleBits::Bold);

    // A file-converter file has codes for eight elements; the others come back as General.
    Paragraphs coded = every;
    for (const int index : {6, 8, 9})
        coded[index].first = "General";
    EXPECT_EQ(ImportScript(Export(kFileConverter), "fcf"), coded);
}

TEST_F(ExportTest, RichTextKeepsTheBlankLinesAboveEachElement) {
    // A scene heading stands two lines below what goes before it, the rest one line or none.
    Load({{"Action", "Ann waits."}, {"Scene Heading", "INT. HALL - DAY"}, {"Character", "ANN"}, {"Dialogue", "Hi."}});
    const pw::rtf::Document read = pw::rtf::Read(Export(kRTF));
    std::vector<int> spaces;
    for (const pw::rtf::Paragraph& paragraph : read.paragraphs)
        spaces.push_back(paragraph.format.spaceBefore);
    EXPECT_THAT(spaces, testing::ElementsAre(12, 24, 12, 0));
}

// A face that this computer lacks is drawn in another, but the program that opens the file may have it.
TEST_F(ExportTest, RichTextNamesTheFontTheWriterChoseWhereItIsMissingHere) {
    Load({{"Action", "Rain and hail."}});
    Text().SetFontSpec(PWFontDesc::Font("NoSuchFont"), PWRange(9, 14));
    ASSERT_NE(Text().GetFontDesc(PWRange(9, 14)).GetName(), "NoSuchFont");

    const pw::rtf::Document read = pw::rtf::Read(Export(kRTF));
    ASSERT_EQ(read.paragraphs.size(), 1u);
    std::vector<std::pair<std::string, std::string>> runs;
    for (const pw::rtf::Run& run : read.paragraphs[0].runs)
        runs.emplace_back(run.text, run.format.GetName());
    EXPECT_THAT(runs, testing::Contains(std::pair<std::string, std::string>("hail.", "NoSuchFont")));
}

TEST_F(ExportTest, FileConverterRecordsAreBigEndian) {
    Load({{"Action", "abc"}, {"Shot", "X"}});
    EXPECT_EQ(Export(kFileConverter),
              "FCF2\0\0\0\x01"s + std::string(12, '\0') + "FTXT\0\0\0\x08\0\0\0\x02" "abc\rFTXT\0\0\0\x05\0\0\0\0X"s);
}

TEST_F(ExportTest, SchedulingListsScenesWithEachTagOnce) {
    Load({{"Scene Heading", "INT. HALL - DAY"}, {"Action", "A gun, the gun."}});
    NumberFirstScene();
    PWTagManager& tags = script->GetScript()->AccessTagManager();
    tags.RemoveAll();
    tags.CreateCategory("Cast", {});
    const PWUUID gun = tags.CreateDefinition("Gun", tags.CreateCategory("Props", {}));
    tags.TagRange(gun, {18, 21}, false);
    tags.TagRange(gun, {27, 30}, false);
    EXPECT_EQ(Export(kScheduling), "SSI*\0#\0\0\0\x0D\0\0Cast\0Props\0"
                                   "\0#\0\0\0\x16\0\x01\0\x01" "1\t12\tINT HALL-DAY\0"
                                   "\0#\0\0\0\x08\0\x03\0\x01\0\0\0\x01"
                                   "\0#\0\0\0\x09\0\x02\0\x01\0\x01Gun"s);
}

/// The scene-length chunks of a scheduling file: the whole pages and eighths of each scene, in order.
std::vector<std::pair<int, int>> SceneLengths(const std::string& file) {
    const auto word = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(file[at]) << 8 | static_cast<unsigned char>(file[at + 1]));
    };
    std::vector<std::pair<int, int>> lengths;
    for (std::size_t at = file.find("\0#"s); at != std::string::npos && at + 8 <= file.size();) {
        const auto length = static_cast<std::size_t>(word(at + 4));
        if (word(at + 6) == 3)
            lengths.emplace_back(word(at + 10), word(at + 12));
        at += 6 + length;
    }
    return lengths;
}

/// The set descriptions of a scheduling file's scene chunks, in order.
std::vector<std::string> SetDescriptions(const std::string& file) {
    std::vector<std::string> sets;
    for (std::size_t at = file.find("\0#"s); at != std::string::npos && at + 8 <= file.size();) {
        const auto length = static_cast<std::size_t>(static_cast<unsigned char>(file[at + 4]) << 8 |
                                                     static_cast<unsigned char>(file[at + 5]));
        if (file[at + 7] == 1) {
            const std::string scene = file.substr(at + 10, length - 4);
            sets.push_back(scene.substr(scene.rfind('\t') + 1, scene.size() - scene.rfind('\t') - 2));
        }
        at += 6 + length;
    }
    return sets;
}

TEST_F(ExportTest, SchedulingDescribesEachSetByTheHeadingsParts) {
    Load({{"Scene Heading", "INT. HALL - DAY"}, {"Scene Heading", "EXT. YARD - (NIGHT)"},
          {"Scene Heading", "INT. (FLASHBACK) HOUSE - DAY"}, {"Scene Heading", "INT. HOUSE - DAY - LATER"},
          {"Scene Heading", "INT.-EXT. CAR"}, {"Scene Heading", "\u201CINT.\u201D \u2018SHIP\u2019 -- DUSK"}});
    EXPECT_THAT(SetDescriptions(Export(kScheduling)),
                testing::ElementsAre("INT HALL-DAY", "EXT YARD-NIGHT)", "INT (FLASHBACK) HOUSE-DAY",
                                     "INT HOUSE - DAY-LATER", "INT.-EXT CAR-", "\"INT 'SHIP' --DUSK"));
}

TEST_F(ExportTest, SchedulingGivesEachSceneTheLengthThatTheSceneReportGives) {
    Load(GenerateScreenplay(6));
    PWScript& scenes = *script->GetScript();
    std::ignore = Text().CountPages();
    std::vector<std::pair<int, int>> expected;
    for (int index = 0; index < scenes.GetSceneCount(); ++index) {
        const double length = scenes.GetScene(index).GetLengthInPages();
        const int pages = static_cast<int>(length);
        expected.emplace_back(pages, static_cast<int>(std::ceil((length - pages) * 8)));
    }
    ASSERT_GT(expected.size(), 3U);
    EXPECT_EQ(SceneLengths(Export(kScheduling)), expected);
}

TEST_F(ExportTest, EveryFormatTakesAnEmptyScript) {
    Load({{"Action", ""}});
    EXPECT_EQ(Export(kPlainText) + Export(kLayoutText) + Export(kTabDelimited), "");
    for (const auto type : {kHTML, kRTF, kFileConverter, kScheduling})
        EXPECT_NE(Export(type), "") << type;
}

TEST_F(ExportTest, ATextDocumentExportsAsRichText) {
    const auto notes = Import<PWRTDocument>("Some notes.");
    EXPECT_NE(Export(kRTF, notes.get()).find("Some notes."), std::string::npos);
}

TEST_F(ExportTest, AnExportThatDoesNotFinishLeavesTheOldFile) {
    Load(GenerateScreenplay(3));
    folder.Write("out", "precious");
    platform.dialogs->cancelAtPercent = 50;
    EXPECT_FALSE(Save(kLayoutText, *script));
    EXPECT_EQ(folder.Read("out"), "precious");
    EXPECT_THROW(Save(kPlainText, *script, "missing/out"), PWFileException);
}

TEST_F(ExportTest, TheProgressNamesTheFolderThatTheExportGoesInto) {
    Load(GenerateScreenplay(1));
    std::filesystem::create_directory(folder.Path("Drafts"));
    EXPECT_TRUE(Save(kPlainText, *script, "Drafts/out.txt"));
    EXPECT_THAT(platform.dialogs->progressTexts, testing::ElementsAre("Exporting Drafts"));
}

} // namespace
