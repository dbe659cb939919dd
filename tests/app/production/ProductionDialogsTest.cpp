#include "core/PWScopedHandler.h"
#include "online/PWDefaultTemplate.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/prefs/PWPreference.h"
#include "script/cast/PWCharacterHighlightList.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "tests/app/production/ProductionTest.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXDocumentTabs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gmock/gmock.h>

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

    void SaveAs(std::string_view name) {
        savePaths.push_back(folder.Path(name));
        Run(CommandId::Save);
    }

    /// Picks the files in the file dialog of Combine Files, and then has `work` fill in the order dialog.
    static void CombineFiles(const std::string& place, const QString& names, const std::function<void(QDialog&)>& work) {
        bool picked = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (auto* files = qobject_cast<QFileDialog*>(dialog); files && !picked) {
                picked = true;
                files->setDirectory(QString::fromStdString(place));
                files->selectFile(names);
                static_cast<QDialog*>(files)->accept();
            } else if (dialog && !files) {
                watch.stop();
                work(*dialog);
                if (dialog->isVisible())
                    dialog->reject();
            }
        });
        watch.start(1);
        PXCommandRouter::Get().Execute(CommandId::CombineFiles);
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
    // A letter picks the element whose shortcut it begins, in either case.
    Text().GetElementList()->FindElementByName("Character")->SetWinShortcut("Cx");
    Run(CommandId::Reformat);
    const QPointer window = &Find<QListWidget>(*Tabs().window(), "Change element to");
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));

    QTest::keyClicks(window, "pc." + keyOf("Dialogue") + "z&" + keyOf("Action"));
    EXPECT_EQ(Dump(), (Paragraphs{{"Character", "ANNA"}, {"Action", "Hello."}, {"Action", "Rain."}}));
    EXPECT_TRUE(dialogs->messages.empty());
    QTest::keyClicks(window, "n");
    EXPECT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(0, 5));
    QTest::keyClicks(window, "(");
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(5, 12));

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
    EXPECT_EQ(dialogs->messages.back().detail, "Current file must be saved before combining");

    Text().InsertDualDialogue(PWRangeSpec(OffsetOf(u"ANNA")), true);
    SaveAs("Zed.pwx");
    Load({{"Action", "Second."}});
    SaveAs("apple.pwx");
    Load({{"Action", "Unsaved and not chosen."}});
    Document().SetModified(true);
    Load({{"Scene Heading", "INT. FIRST - DAY"}, {"Character", "CY"}, {"Dialogue", "First."}});
    SaveAs("first.pwx");

    // The copy is a screenplay whatever File > New starts from.
    const PWFileSpec stageplay(PWDirectoryFactory::GetInstance()->GetTemplatesDirectorySpec(), "Script/Stageplay.pwxt");
    ASSERT_TRUE(stageplay.Exists());
    PWPreference().Save(PWDefaultTemplate::kKey, stageplay.GetFullPath());
    const PWScopedHandler restore([] { PWPreference().Save(PWDefaultTemplate::kKey, std::string()); });

    QStringList shown;
    CombineFiles(folder.Path(""), R"("apple.pwx" "first.pwx" "Zed.pwx")", [&](QDialog& dialog) {
        const QListWidget& list = Find<QListWidget>(dialog, "File Order");
        for (int row = 0; row < list.count(); ++row)
            shown.append(list.item(row)->text());
        Click(dialog, "Move Down");
        dialog.accept();
    });
    EXPECT_EQ(shown, QStringList({"Zed", "apple"}));
    EXPECT_EQ(Document().GetDisplayTitle(), "Untitled Combined Copy");
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(Document().GetScript()->GetSceneCount(), 3);
    EXPECT_TRUE(Document().GetScript()->GetElementList().FindElementByName("Shot"));
    EXPECT_FALSE(Document().GetScript()->GetElementList().FindElementByName("Notations"));

    Text().ExpandDualDialogue(OffsetOf(u"[]"));
    Paragraphs expected{{"Scene Heading", "INT. FIRST - DAY"}, {"Character", "CY"}, {"Dialogue", "First."}, {"Action", "Second."}};
    expected.insert(expected.end(), kScript.begin(), kScript.end());
    EXPECT_EQ(Dump(), expected);
}

TEST_F(ProductionDialogsTest, CombineFilesRefusesUnsavedChosenFilesAndNumbersItsCopies) {
    SaveAs("other.pwx");
    Document().SetModified(true);
    Load({{"Action", "Active."}});
    SaveAs("active.pwx");
    const int tabs = Tabs().count();

    CombineFiles(folder.Path(""), R"("other.pwx")", [](QDialog&) { ADD_FAILURE() << "no order dialog"; });
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages.back().detail, "Files must be saved before combining:\nother.pwx");
    EXPECT_EQ(Tabs().count(), tabs);

    folder.Write("broken.pwx", "<not a script");
    CombineFiles(folder.Path(""), R"("broken.pwx")", &QDialog::accept);
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_THAT(dialogs->messages.back().text, testing::HasSubstr("could not make"));
    EXPECT_EQ(Tabs().count(), tabs);

    // The active script alone makes a copy too, and each copy has a title of its own.
    std::vector<std::string> titles;
    for (int copy = 0; copy < 3; ++copy) {
        CombineFiles(folder.Path(""), R"("active.pwx")", [](QDialog& dialog) {
            EXPECT_EQ(Find<QListWidget>(dialog, "File Order").count(), 0);
            dialog.accept();
        });
        titles.push_back(Document().GetDisplayTitle());
        EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Active."}}));
        Tabs().ActivateFrame(*Tabs().FindFrame(PWFileSpec(folder.Path("active.pwx"))));
    }
    EXPECT_THAT(titles, testing::ElementsAre("Untitled Combined Copy", "Untitled Combined Copy 2",
                                             "Untitled Combined Copy 3"));
}

} // namespace
