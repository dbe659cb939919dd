#include "app/DocumentOpening.h"
#include "document/PWRTDocument.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFileSpec.h"
#include "tests/app/support/AppTest.h"
#include "text/pages/PWMultiPageText.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXDocumentTabs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <set>

namespace {

constexpr char kSceneText[] = "INT. HALL - DAY\n\nAnn waits.\n\nANN\nHello?\n";
const Paragraphs kScene = {
    {"Scene Heading", "INT. HALL - DAY"}, {"Action", "Ann waits."}, {"Character", "ANN"}, {"Dialogue", "Hello?"}};

class ImportExportTest : public AppTest {
protected:
    /// Opens a text file, and presses that button when asked what it is.
    void OpenText(std::string_view bytes, const QString& answer) {
        QTimer::singleShot(0, [&answer] {
            for (QPushButton* button : QApplication::activeModalWidget()->findChildren<QPushButton*>()) {
                if (button->text().remove('&') == answer)
                    button->click();
            }
        });
        DocumentOpening::Open(PWFileSpec(folder.Write("Pages.txt", bytes)));
    }
};

TEST_F(ImportExportTest, ATextFileOpensAsAnUnsavedScriptThatCanBeTypedIn) {
    OpenText(kSceneText, "Script");
    EXPECT_EQ(Dump(), kScene);
    EXPECT_EQ(Document().GetTitle(), "Pages");
    EXPECT_TRUE(Document().GetFileSpec().IsEmpty());
    EXPECT_TRUE(Document().IsModified());
    Type("X");
    EXPECT_TRUE(Run(CommandId::Undo));
    EXPECT_EQ(Dump(), kScene);
}

TEST_F(ImportExportTest, ATextFileOpensAsTextOrNotAtAll) {
    OpenText(kSceneText, "Cancel");
    OpenText(std::string(100, '\0'), "Script");
    EXPECT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(Document().GetTitle(), "Untitled");

    OpenText("a\nb", "Text");
    const auto* text = dynamic_cast<PWRTDocument*>(PWDocument::GetDocuments().back());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText()->GetText(PWDocumentRangeSpec()), "a\rb");
    // A text document's page pane reads with single blanks, unlike a script's.
    EXPECT_EQ(PXCommandRouter::Get().GetState(CommandId::CurrentPage).text, "1 of 1");
}

TEST_F(ImportExportTest, EveryExportIsOfferedAndWritesItsFile) {
    Load(kScene);
    const std::vector<PWSaveAsFormat> formats = Document().GetExportFormats();
    EXPECT_EQ(formats.size(), 10u);
    for (const PWSaveAsFormat& format : formats) {
        const std::string name = "out." + format.GetExtension();
        folder.Write(name, "");
        EXPECT_TRUE(format.SaveIfEnabled(Document(), PWFileSpec(folder.Path(name)), true)) << format.GetDescription();
        EXPECT_NE(folder.Read(name), "") << format.GetDescription();
    }
}

TEST_F(ImportExportTest, TheExportDialogListsTheFormatsInOrderAndATextOnlyThoseThatNeedNoScenes) {
    using Strings = std::vector<std::string>;
    const auto listed = [](const PWDocument& document) {
        Strings extensions;
        std::set<std::string> descriptions;
        for (const PWSaveAsFormat& format : document.GetExportFormats()) {
            extensions.push_back(format.GetExtension());
            descriptions.insert(format.GetDescription());
        }
        // Four formats write .txt: only their descriptions tell them apart.
        EXPECT_EQ(descriptions.size(), extensions.size());
        return extensions;
    };
    Load(kScene);
    EXPECT_EQ(listed(Document()), (Strings{"pwxt", "rtf", "txt", "txt", "html", "sex", "fcf", "txt", "pdf", "txt"}));

    OpenText("a\nb", "Text");
    const auto* text = dynamic_cast<PWRTDocument*>(PWDocument::GetDocuments().back());
    ASSERT_TRUE(text);
    EXPECT_EQ(listed(*text), (Strings{"pwxt", "rtf", "txt", "txt", "html", "pdf"}));
}

TEST_F(ImportExportTest, ScenesGoToAndFromOtherProgramsThroughTheClipboard) {
    QApplication::clipboard()->setText(kSceneText);
    ASSERT_TRUE(Run(CommandId::Paste));
    EXPECT_EQ(Dump(), kScene);
    EXPECT_EQ(QApplication::clipboard()->text(), kSceneText);

    Run(CommandId::SelectAll);
    Run(CommandId::Copy);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->data("text/rtf").contains("Ann waits."));
    EXPECT_TRUE(Run(CommandId::Undo));
    EXPECT_EQ(Dump().size(), 1u);
}

} // namespace
