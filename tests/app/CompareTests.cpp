#include "app/DocumentOpening.h"
#include "core/styles/PWFontDesc.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileSpec.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "tests/spelling/support/SpellingTest.h"
#include "views/documents/PXDocumentTabs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>

namespace {

std::string SamplePath() {
    return (QCoreApplication::applicationDirPath() + "/../share/penwick/Samples/LastPost.pwx").toStdString();
}

/// The text of each kind of run: removed, added and common, each run ended by "|".
struct Marks {
    std::string removed, added, common, other;
};

Marks ReadMarks(const PWSPText& text) {
    Marks marks;
    std::string* previous = nullptr;
    for (int offset = 0; offset < text.GetLength(); ++offset) {
        const PWFontDesc desc = text.GetFontDesc(PWRangeSpec(offset, offset + 1));
        const bool struck = (desc.GetStyle() & PWStyleBits::Strikeout) != 0;
        std::string* kind = &marks.other;
        if (desc.GetTextColor() == PWColor(65535, 0, 0) && struck)
            kind = &marks.removed;
        else if (desc.GetTextColor() == PWColor(0, 0, 65535) && !struck)
            kind = &marks.added;
        else if (desc.GetTextColor() == PWColor::kBlack && !struck)
            kind = &marks.common;
        // A paragraph mark shows no colour, and a saved one takes that of the run before it.
        if (previous && text.GetCharacterAt(offset) == u'\r')
            kind = previous;
        if (previous && previous != kind)
            *previous += '|';
        *kind += text.GetText(PWRangeSpec(offset, offset + 1));
        previous = kind;
    }
    return marks;
}

class CompareTest : public AppTest {
protected:
    /// Chooses the file in Script Compare's file dialog, or cancels it with an empty path.
    void Compare(const std::string& path) {
        Run(CommandId::ScriptCompare, [&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            startedIn = files.directory().absolutePath().toStdString();
            title = files.windowTitle().toStdString();
            if (path.empty())
                return files.reject();
            files.selectFile(QString::fromStdString(path));
            static_cast<QDialog&>(files).accept();
        });
    }

    /// LastPost with one line changed, a scene added at the end and a speech taken out.
    std::string WriteChangedCopy() {
        const auto copy =
            std::dynamic_pointer_cast<PWSPDocument>(DocumentOpening::ReadDocument(PWFile(PWFileSpec(SamplePath()))));
        PWSPText& text = *copy->GetScriptText();
        const Paragraphs paragraphs = DumpScript(*copy->GetScript());
        const auto find = [&](const std::string& element, int from = 0) {
            for (int index = from; index < std::ssize(paragraphs); ++index)
                if (paragraphs[index].first == element)
                    return index;
            return -1;
        };
        const int action = find("Action");
        const int character = find("Character", action);
        EXPECT_GE(character, 0);
        mRemovedSpeech = paragraphs[character + 1].second;
        // Later paragraphs first, so that the numbers of the earlier ones still hold.
        text.SetText("INT. CHANGED PLACE - NIGHT\rSomething new happens.", PWRangeSpec(text.GetLength()));
        const PWRange speech = text.GetParagraphRangeByNumber(character);
        const PWRange dialogue = text.GetParagraphRangeByNumber(character + 1);
        text.RemoveRange(PWRangeSpec(speech.start, dialogue.end));
        const PWRange line = text.GetParagraphRangeByNumber(action);
        text.SetText(" Suddenly lightning.", PWRangeSpec(line.end - 1));
        const std::string path = folder.Path("Copy.pwx");
        copy->SaveToFile(PWFile(PWFileSpec(path)));
        return path;
    }

    std::string mRemovedSpeech;
    /// The folder that the last file dialog opened in.
    std::string startedIn;
    std::string title;
};

TEST_F(CompareTest, ShowsTheChangesInANewUnsavedDocument) {
    const std::string copy = WriteChangedCopy();
    DocumentOpening::Open(PWFileSpec(SamplePath()));
    PWSPDocument& current = Document();
    const std::string before = current.GetScriptText()->GetText(PWDocumentRangeSpec());
    const std::size_t frames = Tabs().GetFrames().size();

    Compare(copy);
    ASSERT_EQ(Tabs().GetFrames().size(), frames + 1);
    // The other draft is looked for beside this one.
    EXPECT_TRUE(std::filesystem::equivalent(startedIn, std::filesystem::path(SamplePath()).parent_path())) << startedIn;
    // The window says what it asks for.
    EXPECT_EQ(title, "Choose a Script to Compare With");
    PWSPDocument& result = Document();
    EXPECT_EQ(result.GetTitle(), "LastPost Changes");
    EXPECT_TRUE(result.IsModified());
    EXPECT_TRUE(result.GetFileSpec().IsEmpty());
    const Marks marks = ReadMarks(*result.GetScriptText());
    EXPECT_EQ(marks.other, "");
    EXPECT_THAT(marks.added, testing::HasSubstr("Suddenly lightning"));
    EXPECT_THAT(marks.added, testing::HasSubstr("INT. CHANGED PLACE - NIGHT\rSomething new happens."));
    EXPECT_THAT(marks.removed, testing::HasSubstr(mRemovedSpeech));
    EXPECT_FALSE(marks.common.empty());
    EXPECT_EQ(current.GetScriptText()->GetText(PWDocumentRangeSpec()), before);
    EXPECT_FALSE(current.IsModified());

    // The colours are the text's own, and so they are saved.
    savePaths.push_back(folder.Path("Changes.pwx"));
    ASSERT_TRUE(Run(CommandId::Save));
    const auto reopened = std::dynamic_pointer_cast<PWSPDocument>(
        DocumentOpening::ReadDocument(PWFile(PWFileSpec(folder.Path("Changes.pwx")))));
    const Marks saved = ReadMarks(*reopened->GetScriptText());
    EXPECT_EQ(saved.removed, marks.removed);
    EXPECT_EQ(saved.added, marks.added);
}

TEST_F(CompareTest, AScriptAgainstItselfIsAllBlack) {
    DocumentOpening::Open(PWFileSpec(SamplePath()));
    const int paragraphs = static_cast<int>(Dump().size());
    Compare(SamplePath());
    const Marks marks = ReadMarks(*Document().GetScriptText());
    EXPECT_EQ(Document().GetTitle(), "LastPost Changes");
    EXPECT_EQ(marks.removed + marks.added + marks.other, "");
    // Dual dialogue comes as ordinary paragraphs.
    EXPECT_GT(static_cast<int>(Dump().size()), paragraphs);
    EXPECT_THAT(marks.common, testing::HasSubstr("We’ll never make it.\rNELL\rEleven minutes. Belt."));
}

TEST_F(CompareTest, OtherFilesAreRefusedAndCancelMakesNothing) {
    DocumentOpening::Open(PWFileSpec(SamplePath()));
    const std::size_t frames = Tabs().GetFrames().size();
    Compare("");
    EXPECT_TRUE(dialogs->messages.empty());
    for (const char* name : {"Script.pdf", "Notes.txt", "Template.pwxt"}) {
        Compare(folder.Write(name, "not a script"));
        ASSERT_FALSE(dialogs->messages.empty());
        EXPECT_THAT(dialogs->messages.back().text, testing::HasSubstr("Only two scripts can be compared"));
    }
    EXPECT_EQ(dialogs->messages.size(), 3U);
    // A damaged script is named, as when it is opened.
    Compare(folder.Write("Broken.pwx", "<?xml version='1.0'?>\n<Penwick>"));
    ASSERT_EQ(dialogs->messages.size(), 4U);
    EXPECT_THAT(dialogs->messages.back().text + dialogs->messages.back().detail, testing::HasSubstr("Broken.pwx"));
    EXPECT_EQ(Tabs().GetFrames().size(), frames);
}

TEST_F(CompareTest, AStruckWordAndTheAddedWordThatTouchesItAreNotMarkedAsOneMisspelling) {
    // A struck word at the end of a sentence runs straight into the added words, "went" into "came back", and only a
    // misspelling that the reader sees is marked.
    struct Case {
        const char* current;
        const char* chosen;
        std::vector<std::string> marked;
    };
    const Case cases[] = {
        {"You went.", "You came back.", {}},
        {"You went.", "You came bakc.", {"bakc"}},
        {"You caem back.", "You came back.", {"caem"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const std::string chosen = folder.Path(std::string("Chosen ") + c.chosen + "pwx");
        Load({{"Action", c.chosen}});
        savePaths.push_back(chosen);
        ASSERT_TRUE(Run(CommandId::Save));
        Load({{"Action", c.current}});
        Compare(chosen);
        const PWSPText& result = *Document().GetScriptText();
        ASSERT_NE(ReadMarks(result).removed, "");
        Idle(1000);
        EXPECT_EQ(MarkedWords(result), c.marked) << result.GetText(PWDocumentRangeSpec());
    }
}

} // namespace
