#include "app/DocumentOpening.h"
#include "core/commands/CommandId.h"
#include "document/PWSPDocument.h"
#include "online/PWDefaultTemplate.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "tests/app/support/AppTest.h"
#include "views/documents/PXDocumentTabs.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>

using testing::SizeIs;

namespace {

/// The bytes of the program's screenplay template.
std::string ScreenplayTemplate() {
    QFile file(QString::fromStdString(DocumentOpening::GetDefaultScreenplayTemplate().GetFullPath()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

/// The ways a template file comes to be damaged: a copy cut short, a file that is not well-formed, one left empty.
std::vector<std::pair<std::string, std::string>> DamagedTemplates() {
    const std::string whole = ScreenplayTemplate();
    if (whole.size() < 100)
        ADD_FAILURE() << "the program's screenplay template is missing";
    return {{"cut short", whole.substr(0, whole.size() / 2)},
            {"not well-formed", "<?xml version=\"1.0\"?>\n<PenwickDocument Version=\"6\"><Content><Para></Content>"},
            {"empty", ""}};
}

/// A script that File > New starts without a template: the program's own elements, nothing written in it.
void ExpectBuiltInScript(PWSPDocument& script, const std::string& why) {
    const PWElementList& elements = script.GetScript()->GetElementList();
    EXPECT_NE(elements.FindElementByName("Scene Heading"), nullptr) << why;
    EXPECT_NE(elements.FindElementByName("Dialogue"), nullptr) << why;
}

class DamagedTemplate : public AppTest {
protected:
    ~DamagedTemplate() override { PWPreference().Save(PWDefaultTemplate::kKey, std::string()); }

    /// Makes a damaged copy the template that File > New starts from.
    void ChooseTemplate(const std::string& name, const std::string& bytes) {
        PWPreference().Save(PWDefaultTemplate::kKey, folder.Write(name + ".pwxt", bytes));
        ASSERT_EQ(PWDefaultTemplate::Get().GetFileName(), name + ".pwxt");
    }
};

TEST_F(DamagedTemplate, FileNewTellsTheWriterOnceAndStartsAScriptWithTheProgramsOwnElements) {
    int number = 0;
    for (const auto& [damage, bytes] : DamagedTemplates()) {
        ChooseTemplate("Damaged " + std::to_string(++number), bytes);
        const std::size_t tabs = Tabs().GetFrames().size();
        const std::size_t messages = dialogs->GetMessageTexts().size();

        ASSERT_TRUE(Run(CommandId::New)) << damage;
        EXPECT_EQ(dialogs->GetMessageTexts().size(), messages + 1) << damage;
        ASSERT_EQ(Tabs().GetFrames().size(), tabs + 1) << damage;
        ExpectBuiltInScript(Document(), damage);
        EXPECT_FALSE(Document().IsModified()) << damage;
        EXPECT_TRUE(Document().GetFileSpec().IsEmpty()) << damage;

        // What it starts with can be written in.
        Type("INT. HALL - DAY\nAnn waits.");
        EXPECT_THAT(Dump(), SizeIs(2)) << damage;
    }
}

TEST_F(DamagedTemplate, AMadeScriptIsNeverNull) {
    for (const auto& [damage, bytes] : DamagedTemplates()) {
        ChooseTemplate("Damaged", bytes);
        const auto script = std::dynamic_pointer_cast<PWSPDocument>(DocumentOpening::MakeNewScript());
        ASSERT_NE(script, nullptr) << damage;
        ExpectBuiltInScript(*script, damage);
    }
}

// A plain text imported as a script comes in all the same, with the elements that it recognises.
TEST_F(DamagedTemplate, APlainTextImportedAsAScriptComesInWithTheProgramsOwnElements) {
    ChooseTemplate("Damaged", DamagedTemplates().front().second);
    const std::size_t messages = dialogs->GetMessageTexts().size();
    QTimer::singleShot(0, [] {
        for (QPushButton* button : QApplication::activeModalWidget()->findChildren<QPushButton*>())
            if (button->text().remove('&') == "Script")
                button->click();
    });
    DocumentOpening::Open(PWFileSpec(folder.Write("Pages.txt", "INT. HALL - DAY\n\nAnn waits.\n\nANN\nHello?\n")));

    EXPECT_EQ(dialogs->GetMessageTexts().size(), messages + 1);
    EXPECT_EQ(Document().GetTitle(), "Pages");
    EXPECT_EQ(Dump(), (Paragraphs{{"Scene Heading", "INT. HALL - DAY"},
                                  {"Action", "Ann waits."},
                                  {"Character", "ANN"},
                                  {"Dialogue", "Hello?"}}));
    EXPECT_TRUE(Document().IsModified());
}

/// A program that starts with a damaged template shows its window with a script all the same.
struct DamagedTemplateStart : AppTest {
    DamagedTemplateStart()
        : AppTest(StartArguments([](const TemporaryFolder& folder, ScriptedDialogFactory&) {
              PWPreference().Save(PWDefaultTemplate::kKey,
                                  folder.Write("Damaged.pwxt", DamagedTemplates().front().second));
              return std::vector<std::string>{};
          })) {}
    ~DamagedTemplateStart() override { PWPreference().Save(PWDefaultTemplate::kKey, std::string()); }
};

TEST_F(DamagedTemplateStart, ShowsOneMessageAndABlankScript) {
    EXPECT_THAT(dialogs->GetMessageTexts(), SizeIs(1));
    ASSERT_EQ(Tabs().GetFrames().size(), 1u);
    ExpectBuiltInScript(Document(), "at the start");
    EXPECT_EQ(Tabs().tabText(0).toStdString(), "Untitled");
}

} // namespace
