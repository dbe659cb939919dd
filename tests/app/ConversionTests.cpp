#include "document/PWSPDocument.h"
#include "formats/import/FileImport.h"
#include "platform/files/PWFile.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/PdfReading.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/pages/PWHeaderMgr.h"

#include <QCoreApplication>
#include <QProcess>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <map>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

struct Element {
    const char* name;
    double left;
    double right;
    int spaceBefore;
};

constexpr Element kHeading{"Scene Heading", 1.5, 7.5, 24};
constexpr Element kAction{"Action", 1.5, 7.5, 12};
constexpr Element kCharacter{"Character", 3.5, 7.25, 12};
constexpr Element kParenthetical{"Parenthetical", 3, 5.5, 0};
constexpr Element kDialogue{"Dialogue", 2.5, 6, 0};
constexpr Element kCastList{"Cast List", 1.5, 7.5, 0};

/// Where the text area of an A4 page ends, with the script's margin of an inch, and the height of a line there.
constexpr double kTextAreaBottom = 842 - 72;
constexpr double kLineHeight = 12;

struct Word {
    std::string text;
    const Element* element;
    bool startsParagraph;
};

/// What a script's file sets besides its words.
struct ScriptOptions {
    bool continuedCues = false;
    bool sceneContinueds = false;
    /// The page number's, then "Draft 2" and so on.
    int headerLines = 1;
};

/// A script's file, and the words that it holds.
class ScriptSource {
public:
    void Add(const Element& element, const std::string& text) {
        mContent += fmt::format("<Paragraph Type='{}'><Text>{}</Text></Paragraph>\n", element.name, text);
        std::istringstream stream(text);
        bool first = true;
        for (std::string word; stream >> word; first = false)
            words.push_back({word, &element, first});
    }

    void AddSentences(const Element& element, int count) {
        std::string text;
        for (int sentence = 0; sentence < count; ++sentence)
            text += fmt::format("{}Caf\u00E9 number {} has shut for the night.", text.empty() ? "" : " ", ++mSentences);
        Add(element, text);
    }

    [[nodiscard]] std::string GetXml(const ScriptOptions& options = {}) const {
        std::string elements;
        for (const Element& element : {kHeading, kAction, kCharacter, kParenthetical, kDialogue, kCastList}) {
            elements += fmt::format(R"(<ElementSettings Type="{0}"><FontSpec Font="Courier Penwick" Size="12"/>
                <ParagraphSpec Type="{0}" LeftIndent="{1}" RightIndent="{2}" FirstIndent="0" SpaceBefore="{3}"/>
                <Behavior PaginateAs="{0}"/></ElementSettings>)",
                                    element.name, element.left, element.right, element.spaceBefore);
        }
        std::string header;
        for (int line = 2; line <= options.headerLines; ++line)
            header += fmt::format(
                R"(<Paragraph Alignment="Right" LeftIndent="1.25" RightIndent="7.25"><Text>Draft {}</Text></Paragraph>)",
                line);
        const char* scenes = options.sceneContinueds ? "Yes" : "No";
        return fmt::format(R"xml(<?xml version="1.0" encoding="UTF-8"?>
            <Penwick Version="6" DocumentType="Script"><Content>{0}</Content>{1}
            <TitlePage><Content><Paragraph Alignment="Center"><Text>CLOSING TIME</Text></Paragraph></Content></TitlePage>
            <HeaderAndFooter HeaderVisible="Yes" HeaderFirstPage="No" FooterVisible="No" StartingPage="1"><Header>
              <Paragraph Alignment="Right" LeftIndent="1.25" RightIndent="7.25"><DynamicLabel Type="Page #"/><Text>.</Text></Paragraph>{2}
            </Header></HeaderAndFooter>
            <PageLayout TopMargin="72" BottomMargin="72" BreakDialogueAndActionAtSentences="Yes">
              <PageSize Width="8.26" Height="11.69"/></PageLayout>
            <MoresAndContinueds><FontSpec Font="Courier Penwick" Size="12"/>
              <DialogueBreaks DialogueBottom="(MORE)" DialogueTop="(CONT'D)" BottomOfPage="Yes" TopOfNext="Yes"
                              AutomaticCharacterContinueds="{3}"/>
              <SceneBreaks SceneBottomOfPage="{4}" SceneTopOfNext="{4}"/></MoresAndContinueds></Penwick>)xml",
                           mContent, elements, header, options.continuedCues ? "Yes" : "No", scenes);
    }

    std::vector<Word> words;

private:
    std::string mContent;
    int mSentences = 0;
};

ScriptSource MakeTalkativeScript() {
    ScriptSource script;
    for (int scene = 1; scene <= 8; ++scene) {
        script.Add(kHeading, fmt::format("INT. ROOM {} - NIGHT", scene));
        script.AddSentences(kAction, scene % 3 + 1);
        script.Add(kCharacter, "ANN");
        script.Add(kParenthetical, "(tired)");
        script.AddSentences(kDialogue, 11 + scene);
        script.Add(kCharacter, "BOB");
        script.AddSentences(kDialogue, 14);
    }
    return script;
}

/// Takes the page numbers, and the marks around broken speeches, off the pages. Returns how many speeches break.
int CheckAndRemoveFurniture(std::vector<PdfPage>& pages) {
    int breaks = 0;
    bool broken = false;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        PdfPage& page = pages[index];
        if (index > 0) {
            EXPECT_EQ(page.front().text, fmt::format("{}.", index + 1));
            page.erase(page.begin());
        }
        if (broken) {
            EXPECT_THAT(page.front().text, ContainsRegex("^(ANN|BOB) \\(CONT.+D\\)$"));
            page.erase(page.begin());
        }
        EXPECT_EQ(broken, std::abs(page.front().left - kDialogue.left * 72) < 1) << "page " << index + 1;
        broken = page.back().text == "(MORE)";
        if (broken) {
            // The mark takes a line of the page's text, not of its margin.
            EXPECT_LE(page.back().top + kLineHeight, kTextAreaBottom) << "page " << index + 1;
            page.pop_back();
            ++breaks;
        }
    }
    return breaks;
}

class ConversionTest : public testing::Test {
protected:
    struct Outcome {
        int status;
        std::string output;
    };

    /// Runs the real program in the folder, with no display to be had, and the variables given.
    Outcome Convert(const QStringList& arguments = {"--pwx-src", "in.pwx", "--pdf-dest=out.pdf"},
                    const std::map<QString, QString>& variables = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
            environment.remove(name);
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config.Path()));
        for (const auto& [name, value] : variables)
            environment.insert(name, value);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(folder.Path()));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationDirPath() + "/penwick", arguments);
        // A conversion that hangs fails, rather than holding up the tests for good.
        constexpr int kPatience = 120'000;
        const bool finished = program.waitForFinished(kPatience);
        if (!finished) {
            program.kill();
            program.waitForFinished();
        }
        EXPECT_TRUE(finished && program.exitStatus() == QProcess::NormalExit) << arguments.join(' ').toStdString();
        return {program.exitCode(), program.readAll().toStdString()};
    }

    const TemporaryFolder folder;
    const TemporaryFolder config;
    const std::string pdf = folder.Path("out.pdf");
};

TEST_F(ConversionTest, EveryWordIsOnThePageWhereItBelongs) {
    const ScriptSource script = MakeTalkativeScript();
    folder.Write("in.pwx", script.GetXml());
    const Outcome outcome = Convert();
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(outcome.output, "");
    EXPECT_THAT(config.List(), testing::IsEmpty());

    std::vector<PdfPage> pages = ReadPdf(pdf);
    ASSERT_GE(pages.size(), 5U);
    EXPECT_GE(CheckAndRemoveFurniture(pages), 2);

    auto expected = script.words.begin();
    for (const PdfPage& page : pages) {
        for (const PdfLine& line : page) {
            ASSERT_NE(expected, script.words.end());
            EXPECT_NEAR(line.left, expected->element->left * 72, 0.1) << line.text;
            if (&line != &page.front()) {
                const int spaceBefore = expected->startsParagraph ? expected->element->spaceBefore : 0;
                EXPECT_EQ(line.top - (&line - 1)->top, 12 + spaceBefore) << line.text;
            }
            std::istringstream stream(line.text);
            for (std::string word; stream >> word && expected != script.words.end(); ++expected)
                ASSERT_EQ(word, expected->text);
        }
    }
    EXPECT_EQ(expected, script.words.end());

    EXPECT_THAT(DescribePdf("pdfinfo", pdf), testing::AllOf(ContainsRegex("Title: +in\n"), HasSubstr("595 x 842")));
    EXPECT_THAT(DescribePdf("pdffonts", pdf), ContainsRegex("CourierPrime.* yes +(yes|no) +yes"));
    // Another program reads the file without a warning: qpdf fails on any.
    EXPECT_THAT(DescribePdf("qpdf", pdf, {"--check"}), HasSubstr("No syntax or stream encoding errors found"));
}

TEST_F(ConversionTest, TheMarksAtAPagesTopStandUnderItsHeader) {
    folder.Write("in.pwx", MakeTalkativeScript().GetXml({.sceneContinueds = true, .headerLines = 3}));
    const Outcome outcome = Convert();
    ASSERT_EQ(outcome.status, 0) << outcome.output;

    const std::vector<PdfPage> pages = ReadPdf(pdf);
    ASSERT_GE(pages.size(), 5U);
    int scenes = 0;
    int speeches = 0;
    for (std::size_t index = 1; index < pages.size(); ++index) {
        SCOPED_TRACE(fmt::format("page {}", index + 1));
        const PdfPage& page = pages[index];
        ASSERT_GE(page.size(), 5U);
        EXPECT_EQ(page[0].text, fmt::format("{}.", index + 1));
        EXPECT_EQ(page[1].text, "Draft 2");
        EXPECT_EQ(page[2].text, "Draft 3");
        // Each mark, and then the text, on a line of its own under the one before.
        std::size_t line = 3;
        const bool goesOn = page[line].text == "CONTINUED:";
        if (goesOn) {
            EXPECT_NEAR(page[line].left, kAction.left * 72, 0.1);
            EXPECT_GE(page[line].top, page[line - 1].top + kLineHeight);
            ++line;
            ++scenes;
        }
        if (std::regex_search(page[line].text, std::regex("^(ANN|BOB) \\(CONT.+D\\)$"))) {
            EXPECT_GE(page[line].top, page[line - 1].top + kLineHeight);
            ++line;
            ++speeches;
        }
        EXPECT_GE(page[line].top, page[line - 1].top + kLineHeight);
        EXPECT_LE(page.back().top + kLineHeight, kTextAreaBottom);
        EXPECT_EQ(goesOn, pages[index - 1].back().text == "(CONTINUED)");
    }
    EXPECT_GE(scenes, 3);
    EXPECT_GE(speeches, 2);
}

TEST_F(ConversionTest, AddsTheTitlePageAndBringsCastListsAndContinuedsUpToDate) {
    ScriptSource script;
    script.Add(kHeading, "INT. BAR - NIGHT");
    script.Add(kCastList, "(NOBODY)");
    for (int speech = 0; speech < 2; ++speech) {
        script.Add(kCharacter, "ANN");
        script.AddSentences(kDialogue, 1);
        script.AddSentences(kAction, 1);
    }
    folder.Write("in.pwx", script.GetXml({.continuedCues = true}));
    ASSERT_EQ(Convert({"--pwx-src=in.pwx", "--pdf-dest", "out.pdf", "--pdf-include-title-page"}).status, 0);

    const std::vector<PdfPage> pages = ReadPdf(pdf);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(GetPageText(pages[0]), "CLOSING TIME\n");
    EXPECT_THAT(GetPageText(pages[1]),
                testing::AllOf(HasSubstr("\n(ANN)\n"), HasSubstr("ANN (CONT"), Not(HasSubstr("NOBODY"))));
}

TEST_F(ConversionTest, TheSampleScriptConverts) {
    const QString sample = QCoreApplication::applicationDirPath() + "/../share/penwick/Samples/LastPost.pwx";
    ASSERT_EQ(Convert({"--pwx-src", sample, "--pdf-dest=out.pdf"}).status, 0);
    const std::vector<PdfPage> pages = ReadPdf(pdf);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(pages[0].front().text, "1 EXT. SALT MARSH CAUSEWAY - DUSK 1");
    EXPECT_THAT(GetPageText(pages[0]), HasSubstr("make it. Eleven minutes."));
}

TEST_F(ConversionTest, LoadsNoLibraryThatOnlyOtherWorkNeeds) {
    folder.Write("in.pwx", MakeTalkativeScript().GetXml());
    // The dynamic loader names each library as it loads it.
    const Outcome outcome = Convert({"--pwx-src", "in.pwx", "--pdf-dest=out.pdf"}, {{"LD_DEBUG", "files"}});
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_THAT(outcome.output, ContainsRegex("file=libQt6Gui\\.so"));
    // PDF import, the chat's chime, a table read, the databases, a PDF of pictures and the desktop's services.
    std::vector<const char*> unwanted{"libpoppler", "libcanberra", "libespeak-ng",     "libmpg123",  "libQt6Multimedia",
                                      "libpulse",   "libasound",   "libpenwick-sound", "libsqlite3", "libhpdf"};
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers' build keeps every library that it is linked with, used or not, and the key store's library
    // brings GLib's object and I/O libraries with it there.
    unwanted.insert(unwanted.end(), {"libgobject", "libgio"});
#endif
    for (const char* library : unwanted)
        EXPECT_THAT(outcome.output, Not(HasSubstr(library))) << library;
    EXPECT_FALSE(ReadPdf(pdf).empty());
}

TEST_F(ConversionTest, AFailureIsOneLineAndLeavesTheOldPdf) {
    folder.Write("in.pwx", MakeTalkativeScript().GetXml());
    folder.Write("bad.pwx", "<?xml version='1.0'?>\n<Penwick>\n<Content></Penwick>");
    folder.Write("out.pdf", "old");
    ASSERT_EQ(::mkfifo(folder.Path("pipe.pwx").c_str(), 0600), 0);
    const std::tuple<QStringList, int, std::string> cases[] = {
        {{"--pwx-src=none.pwx", "--pdf-dest=out.pdf"}, 1, "none.pwx: "},
        {{"--pwx-src=bad.pwx", "--pdf-dest=out.pdf"}, 1, "bad.pwx: .*[Ll]ine 3"},
        {{"--pwx-src=in.pwx", "--pdf-dest=none/out.pdf"}, 1, "none/out.pdf: .*No such"},
        {{"--pwx-src=in.pwx", "--pdf-dest=/dev/full"}, 1, "/dev/full: .*space"},
        {{"--pwx-src=in.pwx", "--pdf-dest=./in.pwx"}, 2, "in.pwx"},
        // A pipe waited for a writer for good.
        {{"--pwx-src=pipe.pwx", "--pdf-dest=out.pdf"}, 1, "pipe.pwx: This is a named pipe, not a file."},
        {{"--pwx-src=/dev/zero", "--pdf-dest=out.pdf"}, 1, "/dev/zero: This is a device, not a file."},
    };
    for (const auto& [arguments, status, message] : cases) {
        const Outcome outcome = Convert(arguments);
        EXPECT_EQ(outcome.status, status) << outcome.output;
        EXPECT_THAT(outcome.output, ContainsRegex(message));
        EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 1) << outcome.output;
    }
    EXPECT_EQ(folder.Read("out.pdf"), "old");
    EXPECT_THAT(folder.List(), ElementsAre("bad.pwx", "in.pwx", "out.pdf", "pipe.pwx"));
}

} // namespace

namespace {

/// A script's PDF of our own comes back as the script: its body words once and in order, with their elements, and
/// its title page and page-numbered header apart from them.
class PdfRoundTripTest : public ConversionTest {
protected:
    FakePlatform platform;
    ScopedPreferences preferences;
};

TEST_F(PdfRoundTripTest, AScriptsPdfImportsAsTheScript) {
    ScriptSource script = MakeTalkativeScript();
    script.Add(kHeading, "EXT. YARD - DAY");
    script.Add(kAction, "Rain.");
    // A title page as scripts have one: the title a third of the way down, and a contact block at its foot.
    std::string xml = script.GetXml({.continuedCues = true});
    const std::string plainTitle = R"(<Paragraph Alignment="Center"><Text>CLOSING TIME</Text></Paragraph>)";
    std::string titlePage;
    for (int line = 0; line < 12; ++line)
        titlePage += R"(<Paragraph Alignment="Center"><Text></Text></Paragraph>)";
    titlePage += plainTitle + R"(<Paragraph Alignment="Center"><Text></Text></Paragraph>)" +
                 R"(<Paragraph Alignment="Center"><Text>Written by</Text></Paragraph>)" +
                 R"(<Paragraph Alignment="Center"><Text>Ann Smith</Text></Paragraph>)";
    for (int line = 0; line < 24; ++line)
        titlePage += R"(<Paragraph Alignment="Left"><Text></Text></Paragraph>)";
    titlePage += R"(<Paragraph Alignment="Left"><Text>12 Harbour Lane</Text></Paragraph>)";
    xml.replace(xml.find(plainTitle), plainTitle.size(), titlePage);
    folder.Write("in.pwx", xml);
    ASSERT_EQ(Convert({"--pwx-src=in.pwx", "--pdf-dest=out.pdf", "--pdf-include-title-page"}).status, 0);

    const auto document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    ASSERT_TRUE(ImportFile(PWFile(PWFileSpec(pdf)), *document));

    std::vector<std::pair<std::string, std::string>> imported;
    for (const auto& [element, text] : DumpScript(*document->GetScript())) {
        std::istringstream stream(text);
        for (std::string word; stream >> word;)
            imported.emplace_back(word, element);
    }
    std::vector<std::string> expectedWords, importedWords;
    for (const Word& word : script.words)
        expectedWords.push_back(word.text);
    for (const auto& word : imported)
        importedWords.push_back(word.first);
    ASSERT_EQ(importedWords, expectedWords);

    int sameElement = 0;
    for (std::size_t index = 0; index < imported.size(); ++index)
        sameElement += imported[index].second == script.words[index].element->name ? 1 : 0;
    EXPECT_GE(sameElement * 100, static_cast<int>(imported.size()) * 99) << sameElement << " of " << imported.size();

    const std::string title = document->GetTitlePage()->GetText(PWDocumentRangeSpec());
    EXPECT_THAT(title, HasSubstr("CLOSING TIME"));
    EXPECT_THAT(title, HasSubstr("Written by"));
    EXPECT_THAT(title, HasSubstr("12 Harbour Lane"));
    const std::string header = document->GetScriptText()->GetHeaderMgr().GetHeaderText().GetText(PWDocumentRangeSpec());
    EXPECT_THAT(header, HasSubstr("[]"));
}

} // namespace
