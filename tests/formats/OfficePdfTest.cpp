#include "formats/export/PWExportObjectFactory.h"
#include "formats/export/PWTextLikeFormat.h"
#include "script/PWScript.h"
#include "script/elements/PWElement.h"
#include "script/elements/PWElementList.h"
#include "tables/keys/NumberedStrings.h"
#include "tests/formats/FormatsFixture.h"
#include "text/pages/PWHeaderMgr.h"
#include "xml/XMLFormat.h"
#include "xml/document/PWXMLDocument.h"
#include "xml/document/PWXMLDocumentFactory.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

/// A script made by scripts/make-script, PDFs of it that an office suite wrote, and our own: see office/remake.
const std::filesystem::path kFixtures = PENWICK_OFFICE_FIXTURES;

struct Word {
    std::string text;
    std::string element;
};

std::vector<Word> WordsOf(const Paragraphs& paragraphs) {
    std::vector<Word> words;
    for (const auto& [element, text] : paragraphs) {
        std::istringstream stream(text);
        for (std::string word; stream >> word;)
            words.push_back({word, element});
    }
    return words;
}

/// How many words of the import stand, in order, where the source has them, and how many of those carry the
/// element that they have there: the longest common run of words, by the usual table, kept to two rows.
struct Agreement {
    int inOrder = 0;
    int sameElement = 0;
};

Agreement Compare(const std::vector<Word>& source, const std::vector<Word>& imported) {
    struct Cell {
        int words = 0;
        int elements = 0;
        bool operator<(const Cell& other) const {
            return words != other.words ? words < other.words : elements < other.elements;
        }
    };
    std::vector<Cell> previous(imported.size() + 1), current(imported.size() + 1);
    for (const Word& word : source) {
        for (std::size_t column = 1; column <= imported.size(); ++column) {
            current[column] = std::max(previous[column], current[column - 1]);
            if (imported[column - 1].text == word.text) {
                Cell matched = previous[column - 1];
                ++matched.words;
                matched.elements += imported[column - 1].element == word.element ? 1 : 0;
                current[column] = std::max(current[column], matched);
            }
        }
        std::swap(previous, current);
    }
    return {previous.back().words, previous.back().elements};
}

class OfficePdfTest : public FormatsTest {
protected:
    OfficePdfTest() { InstallXMLFormat(); }

    [[nodiscard]] static std::string ReadFixture(const std::string& name) {
        std::ifstream file(kFixtures / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    [[nodiscard]] static std::shared_ptr<PWSPDocument> OpenSource(const std::string& name = "office.pwx") {
        const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(ReadFixture(name));
        if (!reader)
            return nullptr;
        auto document = std::make_shared<PWSPDocument>();
        document->ReadFromXML(*reader, "office");
        return document;
    }
};

TEST_F(OfficePdfTest, OfficeSuitePdfsOfOurScriptImportWithTheirElements) {
    const auto source = OpenSource();
    ASSERT_TRUE(source);
    const std::vector<Word> words = WordsOf(DumpScript(*source->GetScript()));
    ASSERT_GT(words.size(), 2000U);

    for (const char* name : {"office-fodt.pdf", "office-rtf.pdf"}) {
        SCOPED_TRACE(name);
        const auto document = MakeNew();
        ASSERT_TRUE(ImportFile(PWFile(PWFileSpec((kFixtures / name).string())), *document));
        const std::vector<Word> imported = WordsOf(DumpScript(*document->GetScript()));
        const Agreement agreement = Compare(words, imported);
        // Every word once and in order; nothing from the pages' furniture.
        EXPECT_EQ(agreement.inOrder, static_cast<int>(words.size()));
        EXPECT_EQ(imported.size(), words.size());
        EXPECT_GE(agreement.sameElement * 100, static_cast<int>(words.size()) * 97)
            << agreement.sameElement << " of " << words.size();
    }
}

TEST_F(OfficePdfTest, OurOwnPdfOfTheScriptComesBackAsTheScript) {
    const auto source = OpenSource();
    ASSERT_TRUE(source);
    const auto document = MakeNew();
    ASSERT_TRUE(ImportFile(PWFile(PWFileSpec((kFixtures / "penwick.pdf").string())), *document));
    // Paragraph for paragraph, the lines of each joined as they were before the pages broke them.
    EXPECT_EQ(DumpScript(*document->GetScript()), DumpScript(*source->GetScript()));

    // The parentheticals start where the pages start them, with no "(" hanging before the speech.
    const auto parenthetical = [](const PWSPDocument& script) {
        return script.GetScript()->GetElementList().GetParentheticalElement()->GetParagraphSpec().GetFirstIndent();
    };
    EXPECT_EQ(parenthetical(*document), parenthetical(*source));

    // The page number on the header's one line, at its right.
    const PWStyledText& header = document->GetScriptText()->GetHeaderMgr().GetHeaderText();
    const PWStyledText& sourceHeader = source->GetScriptText()->GetHeaderMgr().GetHeaderText();
    EXPECT_EQ(header.GetText(PWDocumentRangeSpec()), "\t[].");
    EXPECT_EQ(header.GetParagraphDesc(PWDocumentRangeSpec()).GetRightIndent(),
              sourceHeader.GetParagraphDesc(PWDocumentRangeSpec()).GetRightIndent());
    EXPECT_EQ(header.GetTextHeight(), sourceHeader.GetTextHeight());
}

// A longer script with its scenes numbered at both margins: the library sets the lines of a page with a numbered
// heading closer to the margin than those of the other pages, which once ran parentheticals into their speeches.
TEST_F(OfficePdfTest, OurOwnPdfOfANumberedScriptComesBackAsTheScript) {
    const auto source = OpenSource("numbered.pwx");
    ASSERT_TRUE(source);
    const auto document = MakeNew();
    ASSERT_TRUE(ImportFile(PWFile(PWFileSpec((kFixtures / "penwick-numbered.pdf").string())), *document));
    EXPECT_EQ(DumpScript(*document->GetScript()), DumpScript(*source->GetScript()));
}

/// The RTF that the second PDF was made from. office/remake keeps it, by naming a file in PENWICK_OFFICE_RTF.
TEST_F(OfficePdfTest, OurRtfOfTheScriptComesBackAsTheScript) {
    const auto source = OpenSource();
    ASSERT_TRUE(source);
    const PWFileSpec rtf(folder.Path("office.rtf"));
    ASSERT_TRUE(PWTextLikeFormat({exporttypes::kRTF, "rtf", strings::kPlainTextFilter}).Save(*source, rtf, true));
    EXPECT_EQ(ImportScript(folder.Read("office.rtf"), "rtf"), DumpScript(*source->GetScript()));
    if (const char* keep = std::getenv("PENWICK_OFFICE_RTF"))
        std::filesystem::copy_file(rtf.GetFullPath(), keep, std::filesystem::copy_options::overwrite_existing);
}

} // namespace
