#include "app/DocumentOpening.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileSpec.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "tests/formats/support/LegacyFileWriter.h"
#include "views/documents/PXDocumentTabs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

const Paragraphs kScript{{"Scene Heading", "INT. HALL - DAY"}, {"Action", "Ann waits."}, {"Character", "ANN"},
                         {"Dialogue", "Hello?"}};

class LegacyDocumentTest : public AppTest {
protected:
    std::string WriteLegacy(const std::string& name, const Paragraphs& paragraphs = kScript) {
        LegacyFileWriter writer(paragraphs);
        writer.AddElements();
        return folder.Write(name, writer.Write());
    }

    /// Opens the file, and counts the times that the note about the older format is shown.
    void OpenAndDismiss(const std::string& path) {
        const bool shown = HandleDialog([&] { DocumentOpening::Open(PWFileSpec(path)); },
                                        [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                                        [](QDialog& box) { box.accept(); });
        mPrompts += shown ? 1 : 0;
    }

    int mPrompts = 0;
};

TEST_F(LegacyDocumentTest, AnOlderDocumentOpensUntitledAndUnsaved) {
    OpenAndDismiss(WriteLegacy("Old Draft.pwr"));
    EXPECT_EQ(mPrompts, 1);
    EXPECT_EQ(Dump(), kScript);
    EXPECT_EQ(Document().GetTitle(), "Old Draft");
    EXPECT_TRUE(Document().GetFileSpec().IsEmpty());
    EXPECT_TRUE(Document().IsModified());

    OpenAndDismiss(WriteLegacy("Form.pwt"));
    EXPECT_EQ(Dump(), kScript);
    EXPECT_FALSE(Document().IsModified());
    EXPECT_TRUE(Document().GetFileSpec().IsEmpty());
}

TEST_F(LegacyDocumentTest, SavingAnOlderDocumentWritesTodaysFormatBesideIt) {
    OpenAndDismiss(WriteLegacy("Old Draft.pwr"));
    const std::string before = folder.Read("Old Draft.pwr");
    savePaths.push_back("");
    ASSERT_TRUE(Run(CommandId::Save));
    EXPECT_EQ(Document().GetFileSpec().GetFullPath(), folder.Path("Old Draft.pwx"));
    EXPECT_EQ(folder.Read("Old Draft.pwr"), before) << "the old file is never written";
    const auto reopened = std::dynamic_pointer_cast<PWSPDocument>(
        DocumentOpening::ReadDocument(PWFile(PWFileSpec(folder.Path("Old Draft.pwx")))));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetScriptText()->GetText(PWDocumentRangeSpec()), "INT. HALL - DAY\rAnn waits.\rANN\rHello?");
}

TEST_F(LegacyDocumentTest, AFileThatIsNoneSaysSo) {
    const std::size_t frames = Tabs().GetFrames().size();
    OpenAndDismiss(folder.Write("Fake.pwr", "not an old document at all"));
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_THAT(dialogs->messages[0].detail, testing::HasSubstr("not a Penwick file"));
    EXPECT_EQ(Tabs().GetFrames().size(), frames);
}

TEST_F(LegacyDocumentTest, ScriptCompareReadsAnOlderDocument) {
    Load(kScript);
    const std::string path = WriteLegacy("Old.pwr", {{"Scene Heading", "INT. HALL - DAY"}, {"Action", "Ann runs."}});
    Run(CommandId::ScriptCompare, [&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(QString::fromStdString(path));
        static_cast<QDialog&>(files).accept();
    });
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_THAT(Document().GetTitle(), testing::EndsWith(" Changes"));
    EXPECT_THAT(Dump().front(), (Paragraph{"Scene Heading", "INT. HALL - DAY"}));
}

} // namespace
