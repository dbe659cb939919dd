#include "app/CombineFiles.h"
#include "script/cast/PWCharacterHighlightList.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "tests/app/production/ProductionTest.h"
#include "views/documents/PXDocumentTabs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

class ProductionDialogsTest : public ProductionTest {
protected:
    ProductionDialogsTest() { Load(kScript); }

    std::vector<std::string> SceneNumbers() {
        std::vector<std::string> numbers;
        for (const PWParDataInfo& number : Text().GetSceneNumberMgr().CollectParData(ParDataKind::SceneNumber))
            numbers.push_back(number.value);
        return numbers;
    }

    std::string SaveAs(std::string_view name) {
        savePaths.push_back(folder.Path(name));
        Run(CommandId::Save);
        return folder.Path(name);
    }

    const Paragraphs kScript{{"Scene Heading", "INT. HALL - DAY"}, {"Character", "ANNA"}, {"Dialogue", "Hello."},
                             {"Character", "BEN"}, {"Dialogue", "Anna?"}, {"Transition", "CUT TO:"},
                             {"Scene Heading", "EXT. YARD - DAY"}, {"Action", "Rain."}};
};

TEST_F(ProductionDialogsTest, SceneNumbersNumbersRestartsAndRemoves) {
    Run(CommandId::SceneNumbers, [](QDialog& dialog) {
        Find<QLineEdit>(dialog, "Starting number").setText("7");
        dialog.accept();
    });
    EXPECT_EQ(SceneNumbers(), (std::vector<std::string>{"7", "8"}));

    dialogs->answers = {DialogResponse::Yes, DialogResponse::Yes};
    Run(CommandId::SceneNumbers, [](QDialog& dialog) {
        Click(dialog, "Keep existing numbers");
        Click(dialog, "Restart numbering every:");
        auto& restart = Find<QComboBox>(dialog, "Restart numbering every");
        EXPECT_EQ(restart.findText("Scene Heading"), -1);
        restart.setCurrentText("Transition");
        dialog.accept();
    });
    EXPECT_EQ(SceneNumbers(), (std::vector<std::string>{"1", "1"}));

    Run(CommandId::SceneNumbers, [](QDialog& dialog) {
        auto& element = Find<QComboBox>(dialog, "Element");
        auto& restart = Find<QComboBox>(dialog, "Restart numbering every");
        Click(dialog, "Restart numbering every:");
        EXPECT_EQ(restart.currentIndex(), 0);
        element.setCurrentText("Action");
        EXPECT_EQ(restart.findText("Action"), -1);
        EXPECT_NE(restart.findText("Scene Heading"), -1);
        Click(dialog, "Restart numbering every:");
        EXPECT_EQ(restart.count(), 0);
        element.setCurrentText("Scene Heading");

        Click(dialog, "Remove Numbers");
        EXPECT_FALSE(Find<QLineEdit>(dialog, "Starting number").isEnabled());
        EXPECT_FALSE(Find<QAbstractButton>(dialog, "A2: 1, A2, 2, 3").isEnabled());
        EXPECT_TRUE(Find<QComboBox>(dialog, "Element").isEnabled());
        Click(dialog, "Number/Renumber");
        EXPECT_TRUE(Find<QLineEdit>(dialog, "Starting number").isEnabled());
        EXPECT_FALSE(Find<QComboBox>(dialog, "Restart numbering every").isEnabled());
        Click(dialog, "Remove Numbers");
        dialog.accept();
    });
    EXPECT_TRUE(SceneNumbers().empty());
}

TEST_F(ProductionDialogsTest, CancelChangesNothing) {
    Run(CommandId::SceneNumbers, [](QDialog& dialog) { Click(dialog, "A2: 1, A2, 2, 3"); });
    Run(CommandId::Revisions, [](QDialog& dialog) {
        Click(dialog, "Show page colors");
        OnNextDialog([](QDialog& set) { set.accept(); });
        Click(dialog, "Add...");
    });
    Run(CommandId::RenameCharacter, [](QDialog& dialog) { Find<QLineEdit>(dialog, "Rename to").setText("Zoe"); });
    Run(CommandId::HighlightCharacters, [](QDialog& dialog) { Click(dialog, "Display All"); });

    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(Dump(), kScript);
    EXPECT_EQ(Text().GetSceneNumberMgr().GetNumberingScheme(), SceneNumberScheme::LettersAfter);
    EXPECT_LE(Text().GetRevisionMgr().GetRevisions()->size(), 1u);
    EXPECT_FALSE(Document().GetScript()->GetCharacterHighlights().GetAt(0).highlighted);
}

TEST_F(ProductionDialogsTest, TheCastDialogsHighlightRenameAndLearnNames) {
    Run(CommandId::HighlightCharacters, [](QDialog& dialog) {
        Find<QListWidget>(dialog, "Characters").item(0)->setCheckState(Qt::Checked);
        dialog.accept();
    });
    EXPECT_TRUE(Document().IsModified());
    Run(CommandId::RenameCharacter, [](QDialog& dialog) {
        Find<QLineEdit>(dialog, "Rename to").setText("Zoe");
        dialog.accept();
    });
    EXPECT_EQ(Dump().at(4).second, "Zoe?");
    const PWCharacterHighlight zoe = Document().GetScript()->GetCharacterHighlights().GetHighlight("ZOE");
    EXPECT_TRUE(zoe.highlighted);
    EXPECT_NE(zoe.color, PWColor::kUnset);

    Run(CommandId::NamesDatabase, [](QDialog& dialog) {
        auto& prefix = Find<QLineEdit>(dialog, "Name prefix");
        prefix.setFocus();
        QTest::keyClicks(&prefix, "humber");
        QTest::keyClick(&prefix, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        Click(dialog, "Add to Typewise");
    });
    EXPECT_TRUE(PWTypewiseMgr::IsKnownCharacter(Text(), "HUMBERTO"));
}

TEST_F(ProductionDialogsTest, ReformatWalksTheScriptByKeys) {
    Load({{"Action", "ANNA"}, {"Action", "Page 2."}, {"Action", "Hello."}, {"Action", "Rain."}});
    const auto keyOf = [this](const char* element) {
        return QString::fromStdString(Text().GetElementList()->FindElementByName(element)->GetWinShortcut());
    };
    Run(CommandId::Reformat);
    const QPointer window = &Find<QListWidget>(*Tabs().window(), "Change element to");
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));

    QTest::keyClicks(window, "p" + keyOf("Character") + "." + keyOf("Dialogue") + "z");
    EXPECT_EQ(Dump(), (Paragraphs{{"Character", "ANNA"}, {"Dialogue", "Hello."}, {"Action", "Rain."}}));
    EXPECT_TRUE(dialogs->messages.empty());
    QTest::keyClicks(window, "n");
    EXPECT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(0, 5));

    dialogs->answers.assign(Tabs().count(), DialogResponse::No);
    dialogs->threeButtonAnswers.assign(Tabs().count(), PW3BttnResult::Second);
    for (int open = Tabs().count(); open > 0; --open)
        Run(CommandId::Close);
    Idle();
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(window->count(), 0);
}

TEST_F(ProductionDialogsTest, CombineFilesAppendsSavedScriptsInTheChosenOrder) {
    Run(CommandId::CombineFiles);
    ASSERT_EQ(dialogs->messages.size(), 1u);

    Text().InsertDualDialogue(PWRangeSpec(OffsetOf(u"ANNA")), true);
    const std::string zed = SaveAs("Zed.pwx");
    Load({{"Action", "Second."}});
    const std::string apple = SaveAs("apple.pwx");
    Load({{"Scene Heading", "INT. FIRST - DAY"}, {"Character", "CY"}, {"Dialogue", "First."}});
    const std::string first = SaveAs("first.pwx");

    OnNextDialog([](QDialog& dialog) {
        EXPECT_EQ(Find<QListWidget>(dialog, "File Order").item(0)->text(), "Zed");
        Click(dialog, "Move Down");
        dialog.accept();
    });
    CombineSelectedFiles({apple, first, zed, apple});
    EXPECT_EQ(Document().GetDisplayTitle(), "Untitled Combined Copy");
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(Document().GetScript()->GetSceneCount(), 3);

    Text().ExpandDualDialogue(OffsetOf(u"[]"));
    Paragraphs expected{{"Scene Heading", "INT. FIRST - DAY"}, {"Character", "CY"}, {"Dialogue", "First."}, {"Action", "Second."}};
    expected.insert(expected.end(), kScript.begin(), kScript.end());
    EXPECT_EQ(Dump(), expected);
}

} // namespace
