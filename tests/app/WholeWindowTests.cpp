#include "app/PXPenwickApp.h"
#include "app/window/CommandLayout.h"
#include "document/PWSPDocument.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXDocumentTabs.h"
#include "xml/document/StFoldDualDialogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <random>

namespace {

void CollectCommands(const std::vector<MenuEntry>& entries, std::set<CommandId>& commands) {
    for (const MenuEntry& entry : entries) {
        commands.insert(entry.id);
        CollectCommands(entry.entries, commands);
    }
}

using WholeWindow = AppTest;

TEST_F(WholeWindow, EveryCommandIsInAMenuAndSomethingCarriesItOut) {
    std::set<CommandId> inMenus;
    CollectCommands(GetMenuLayout(), inMenus);
    // What the script's view does not carry out, the Beat Board's does.
    std::vector<const CommandInfo*> boardOnly;
    for (const CommandInfo& info : GetCommandTable()) {
        EXPECT_TRUE(inMenus.contains(info.id)) << info.text;
        if (!PXCommandRouter::Get().IsRouted(info.id))
            boardOnly.push_back(&info);
    }
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    for (const CommandInfo* info : boardOnly)
        EXPECT_TRUE(PXCommandRouter::Get().IsRouted(info->id)) << info->text;
}

TEST_F(WholeWindow, EveryButtonHasAName) {
    for (const QAbstractButton* button : App().GetMainFrame().findChildren<QAbstractButton*>()) {
        const bool isQtsOwn = button->objectName().startsWith("qt_");
        EXPECT_TRUE(isQtsOwn || !button->text().isEmpty() || !button->accessibleName().isEmpty())
            << button->metaObject()->className() << " in " << button->parent()->metaObject()->className();
    }
}

TEST_F(WholeWindow, TheNightThemeReachesTheControlsAroundThePage) {
    constexpr int kDay = 1;
    constexpr int kNight = 2;
    Run(kThemeCommands.At(kNight));
    Idle();
    for (const QWidget* widget : Tabs().currentWidget()->findChildren<QWidget*>())
        EXPECT_LT(widget->palette().window().color().lightness(), 128) << widget->metaObject()->className();
    Run(kThemeCommands.At(kDay));
}

TEST_F(WholeWindow, AThemeIsTheProgramsAndLeavesAnUnchangedScriptUnchanged) {
    Load({{"Scene Heading", "INT. DOCK - NIGHT"}, {"Action", "Rain on the water."}});
    ASSERT_TRUE(Run(CommandId::ShowSceneNavigator));
    // System, the day, the night and midnight, in each way of showing the script.
    constexpr int kThemes[] = {2, 3, 1, 0, 2};
    for (const CommandId shown :
         {CommandId::PageView, CommandId::IndexCardsSummary, CommandId::BeatBoardView, CommandId::SplitVertically}) {
        ASSERT_TRUE(Run(shown));
        Idle();
        savePaths.push_back(folder.Path("Themed " + std::to_string(static_cast<int>(shown)) + ".pwx"));
        ASSERT_TRUE(Run(CommandId::SaveAs));
        Idle();
        ASSERT_FALSE(Document().IsModified());
        for (const int theme : kThemes) {
            ASSERT_TRUE(Run(kThemeCommands.At(theme)));
            Idle(50);
            EXPECT_FALSE(Document().IsModified()) << "theme " << theme << " after command " << static_cast<int>(shown);
        }
    }
    Run(kThemeCommands.At(1));
}

TEST_F(WholeWindow, HideImagesTakesTheScriptsPictureAndItsLineAwayAndShowImagesBringsThemBack) {
    Load({{"Action", "Before"}, {"Action", "After"}});
    PWSPText& text = *Document().GetScriptText();
    text.InsertImage(PWEmbeddedImage(PWUUIDTools::CreateUUID(), {72, 48}), PWRangeSpec(7));
    text.InsertTextAt("\r", PWRangeSpec(9));
    const auto afterTop = [&] { return text.GetOffsetRect(10).y - text.GetOffsetRect(0).y; };
    const int shown = afterTop();

    ASSERT_TRUE(Run(CommandId::ShowImages));
    EXPECT_FALSE(text.GetShowImages());
    EXPECT_LT(afterTop(), shown - 48);
    ASSERT_TRUE(Run(CommandId::ShowImages));
    EXPECT_TRUE(text.GetShowImages());
    EXPECT_EQ(afterTop(), shown);
}

/// A writer who does anything at all, agrees to every question and cancels every dialog.
class Monkey : public AppTest, public testing::WithParamInterface<unsigned> {
protected:
    Monkey() {
        QObject::connect(&mDismisser, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        mDismisser.start(1);
    }

    int Pick(std::size_t count) { return static_cast<int>(mRandom() % count); }

    void PressAKey() {
        constexpr Qt::Key kKeys[] = {Qt::Key_Return,   Qt::Key_Return, Qt::Key_Tab,   Qt::Key_Backspace,
                                     Qt::Key_Delete,   Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,
                                     Qt::Key_Down,     Qt::Key_Home,   Qt::Key_End,   Qt::Key_PageUp,
                                     Qt::Key_PageDown, Qt::Key_Escape};
        constexpr Qt::KeyboardModifier kModifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                       Qt::ControlModifier};
        QTest::keyClick(&Editor(), kKeys[Pick(std::size(kKeys))], kModifiers[Pick(std::size(kModifiers))]);
    }

    void TypeAWord() {
        constexpr std::string_view kWords[] = {"a",  "M", " ", "int. ", "(", ")", "teh ", "cut to:", "Rain falls. ",
                                               "\"", "-"};
        Type(kWords[Pick(std::size(kWords))]);
    }

    void Click() {
        QWidget* target = Editor().childAt(Editor().rect().center());
        target = target ? target : &Editor();
        const auto somewhere = [&] { return QPoint(Pick(target->width()), Pick(target->height())); };
        if (Pick(4) == 0)
            QTest::mouseDClick(target, Qt::LeftButton, {}, somewhere());
        else
            QTest::mouseClick(target, Qt::LeftButton, Pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier, somewhere());
    }

    void RunACommand() {
        const CommandInfo& info = GetCommandTable()[Pick(GetCommandTable().size())];
        if (info.id == CommandId::Quit || info.id == CommandId::New)
            return;
        dialogs->answers = {Pick(2) == 0 ? DialogResponse::OK : DialogResponse::Yes};
        dialogs->inputs = {"2"};
        const PWContextMenuItems entries = PXCommandRouter::Get().GetList(info.id);
        Run(entries.empty() ? info.id : entries[Pick(entries.size())]->commandId);
    }

    /// The header editor, for one, locks the script for as long as it is open.
    void CloseToolWindows() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && qobject_cast<QDialog*>(window))
                window->close();
        }
        App().GetMainFrame().activateWindow();
        Idle();
    }

private:
    std::mt19937 mRandom{GetParam()};
    QTimer mDismisser;
};

TEST_P(Monkey, BreaksNothingAndLeavesAScriptThatSavesWhole) {
    Run(CommandId::Close);
    Load(GenerateScreenplay(3, GetParam()));
    savePaths = {folder.Path("First.pwx")};
    Run(CommandId::Save);

    for (int step = 0; step < 1000 && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        if (Tabs().count() == 0)
            App().OpenDocument(PWFileSpec(folder.Path("First.pwx")));
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2:
            TypeAWord();
            break;
        case 3:
        case 4:
            PressAKey();
            break;
        case 5:
            Click();
            break;
        case 6:
            Run(Pick(3) == 0 ? CommandId::Redo : CommandId::Undo);
            break;
        case 7:
            App().GetMainFrame().RefreshCommands();
            CloseToolWindows();
            break;
        default:
            RunACommand();
        }
    }

    CloseToolWindows();
    App().OpenDocument(PWFileSpec(folder.Path("First.pwx")));
    Type("x");
    ASSERT_TRUE(Run(CommandId::Save));
    // A block of dual dialogue that was open for editing is saved folded, and so it comes back.
    const Paragraphs saved = [&] {
        const StFoldDualDialogue folded(*Document().GetScriptText());
        return Dump();
    }();
    Tabs().DiscardAllFrames();
    App().OpenDocument(PWFileSpec(folder.Path("First.pwx")));
    EXPECT_EQ(Dump(), saved);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::Values(1, 2, 3));

} // namespace
