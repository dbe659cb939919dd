// The Beat Board as a panel of the script's window: chosen from the View menu, kept with the file, worked from
// the Board menu, and exported.

#include "app/PXPenwickApp.h"
#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/qt/PXBeatBoardView.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWSplitView.h"
#include "platform/files/PWFileSpec.h"
#include "script/lists/PWListItem.h"
#include "tests/app/support/AppTest.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/fields/PXDisplayItemControl.h"

#include "app/window/PXMainFrame.h"
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gmock/gmock.h>

#include <set>

namespace {

struct BeatBoardPanel : AppTest {
    BeatBoardPanel() { Load(scene); }

    [[nodiscard]] PWSplitView& Split() { return *Tabs().GetActiveFrame()->GetSplitView(); }
    [[nodiscard]] std::shared_ptr<PWBeatDisplayBoard> Board() {
        return std::dynamic_pointer_cast<PWBeatDisplayBoard>(
            Document().GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    }
    [[nodiscard]] PXBoardView* ShownBoard() {
        auto* shown = dynamic_cast<PXBeatBoardView*>(&Tabs().GetActiveFrame()->GetActiveView());
        return shown ? &shown->GetBoardView() : nullptr;
    }
    /// The script beside its Beat Board, the board's panel active and a beat made on it with a double click; null
    /// when the board did not show.
    PXBoardView* MakeBeatBesideTheScript() {
        if (!Run(CommandId::SplitVertically))
            return nullptr;
        Split().ActivatePane(Split().GetSecondPane());
        if (!Run(CommandId::BeatBoardView))
            return nullptr;
        PXBoardView* view = ShownBoard();
        if (view)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
        return view;
    }

    const Paragraphs scene{{"Scene Heading", "INT. DOCK - NIGHT"}, {"Action", "Rain on the water."}};
};

TEST_F(BeatBoardPanel, TheViewMenuPutsTheBoardInTheActivePanelAndPageViewBringsTheScriptBack) {
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    ASSERT_TRUE(ShownBoard());
    EXPECT_EQ(Split().GetActivePane()->GetPanelType(), PanelType::BeatBoard);
    EXPECT_EQ(ShownBoard()->GetBoard(), Board());

    ASSERT_TRUE(Run(CommandId::NewBeat));
    EXPECT_EQ(Board()->GetItemCount(), 1);
    EXPECT_TRUE(Run(CommandId::Undo));
    EXPECT_EQ(Board()->GetItemCount(), 0);

    ASSERT_TRUE(Run(CommandId::PageView));
    EXPECT_EQ(Split().GetActivePane()->GetPanelType(), PanelType::Script);
    EXPECT_EQ(Dump(), scene);
}

TEST_F(BeatBoardPanel, EscapeOnTheBoardLeavesFocusMode) {
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    ASSERT_TRUE(ShownBoard());
    ShownBoard()->setFocus();
    const auto focusMode = [] { return PXCommandRouter::Get().GetState(CommandId::FocusMode).checked.value_or(false); };
    ASSERT_TRUE(Run(CommandId::FocusMode));
    ASSERT_TRUE(focusMode());
    QTest::keyClick(ShownBoard(), Qt::Key_Escape);
    EXPECT_FALSE(focusMode());
}

TEST_F(BeatBoardPanel, ShowingTheBoardChangesOnlyThePanelsThatTheFileKeepsAndABeatIsAChangeOfItsOwn) {
    ASSERT_FALSE(Document().IsModified());
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    Idle();
    EXPECT_TRUE(Document().IsModified()) << "the file records which panel shows the board";
    savePaths.push_back(folder.Path("Shown.pwx"));
    ASSERT_TRUE(Run(CommandId::SaveAs));
    Idle(100);
    EXPECT_FALSE(Document().IsModified()) << "the board, once shown, writes nothing of its own";

    ASSERT_TRUE(Run(CommandId::NewBeat));
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(BeatBoardPanel, AScriptBesideItsBeatBoardOpensSoWithTheBeatsItHad) {
    PXBoardView* view = MakeBeatBesideTheScript();
    ASSERT_TRUE(view);
    ASSERT_EQ(Board()->GetItemCount(), 1);
    const PWUUID beat = Board()->GetItemList().front();

    savePaths.push_back(folder.Path("Dock.pwx"));
    ASSERT_TRUE(Run(CommandId::SaveAs));
    Run(CommandId::Close);
    App().OpenDocument(PWFileSpec(folder.Path("Dock.pwx")));
    Idle();
    ASSERT_EQ(Tabs().count(), 1);
    ASSERT_TRUE(Split().IsSplit());
    EXPECT_EQ(Split().GetFirstPane()->GetPanelType(), PanelType::Script);
    EXPECT_EQ(Split().GetSecondPane()->GetPanelType(), PanelType::BeatBoard);
    ASSERT_EQ(Board()->GetItemCount(), 1);
    EXPECT_EQ(Board()->GetItemList().front(), beat);
}

TEST_F(BeatBoardPanel, ABeatDraggedOntoTheScriptBesideItBecomesAParagraphThereInOneStep) {
    PXBoardView* view = MakeBeatBesideTheScript();
    ASSERT_TRUE(view);
    ASSERT_EQ(Board()->GetItemCount(), 1);
    ASSERT_TRUE(view->GetFocusItemBox());
    PXDisplayItemControl* title = view->GetFocusItemBox()->FindControlByKey("Title");
    ASSERT_TRUE(title);
    QTest::keyClicks(&title->GetWidget(), "Storm");
    view->setFocus();
    Idle(50);
    const int steps = Document().GetScript()->GetUndoMgr()->GetUndoCount();

    // Pressed on the beat, carried left over the splitter and let go past the script's last line.
    auto* script = dynamic_cast<QWidget*>(Split().GetFirstPane());
    ASSERT_TRUE(script);
    const QPoint grab(110, 110);
    const QPoint target = view->viewport()->mapFromGlobal(script->mapToGlobal(script->rect().center()));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, grab);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = grab + (target - grab) * step / 4;
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &move);
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, target);
    Idle(50);

    // As a paste of cards does, it leaves the caret in an empty paragraph after the title.
    const Paragraphs dropped{scene[0], scene[1], {"Outline 1", "Storm"}, {"Action", ""}};
    EXPECT_EQ(Dump(), dropped);
    EXPECT_EQ(Board()->GetItemCount(), 1) << "the beat stays on the board";
    EXPECT_EQ(Split().GetActivePane(), Split().GetFirstPane()) << "the script takes the keys";
    EXPECT_EQ(Document().GetScript()->GetUndoMgr()->GetUndoCount(), steps + 1);
    ASSERT_TRUE(Run(CommandId::Undo));
    EXPECT_EQ(Dump(), scene);
}

TEST_F(BeatBoardPanel, BeatsWithNoPlaceTakeFreeOnesAsTheScriptOpensWithoutMarkingItChangedAndKeepThemWhenSaved) {
    savePaths.push_back(folder.Path("Boats.pwx"));
    ASSERT_TRUE(Run(CommandId::SaveAs));
    Run(CommandId::Close);
    // Two beats on the Beat Board with no place there, as a file written without the boards' places has them.
    QFile file(QString::fromStdString(folder.Path("Boats.pwx")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(file.readAll());
    file.close();
    const QString beats = R"(<ListItems>
  <ListItem Id="bea70000-0000-4000-8000-000000000001" Title="Meet" Type="Beat"><Content><Paragraph>
    <Text Font="Arial" Size="12" Style="" RevisionID="0">They meet at the pier.</Text></Paragraph></Content></ListItem>
  <ListItem Id="bea70000-0000-4000-8000-000000000002" Title="Fight" Type="Beat"><Content><Paragraph>
    <Text Font="Arial" Size="12" Style="" RevisionID="0">They fight over the boat.</Text></Paragraph></Content></ListItem>
</ListItems>
<DisplayBoards><DisplayBoard Type="Beat" Id="b0a40000-0000-4000-8000-000000000001">
  <Item Id="bea70000-0000-4000-8000-000000000001"/><Item Id="bea70000-0000-4000-8000-000000000002"/>
</DisplayBoard></DisplayBoards>
</Penwick>)";
    xml.remove(
        QRegularExpression("<(ListItems|DisplayBoards)(/>|>.*</\\1>)", QRegularExpression::DotMatchesEverythingOption));
    ASSERT_GT(xml.indexOf("</Penwick>"), 0);
    xml.replace("</Penwick>", beats);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml.toUtf8());
    file.close();

    App().OpenDocument(PWFileSpec(folder.Path("Boats.pwx")));
    Idle();
    ASSERT_EQ(Tabs().count(), 1);
    ASSERT_EQ(Board()->GetItemCount(), 2);
    std::set<std::pair<int, int>> corners;
    for (const PWUUID& id : Board()->GetItemIdList())
        corners.emplace(Board()->GetItemBounds(id)->x, Board()->GetItemBounds(id)->y);
    EXPECT_EQ(corners.size(), 2U) << "each beat has a place of its own";
    EXPECT_FALSE(Document().IsModified()) << "placing them is no change of the writer's";
    EXPECT_EQ(Document().GetScript()->GetUndoMgr()->GetUndoCount(), 0);

    // Showing the board (which the file records, and so marks the script changed) places nothing again.
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    Idle();
    std::set<std::pair<int, int>> shown;
    for (const PWUUID& id : Board()->GetItemIdList())
        shown.emplace(Board()->GetItemBounds(id)->x, Board()->GetItemBounds(id)->y);
    EXPECT_EQ(shown, corners);

    // Saved, the places go with the file.
    ASSERT_TRUE(Run(CommandId::Save));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    EXPECT_EQ(saved.count(QRegularExpression(R"(<Item Id="bea7[^"]+" Left="\d+" Top="\d+")")), 2)
        << saved.toStdString();
}

TEST_F(BeatBoardPanel, TheBoardTakesTheKeyboardFromTheScriptItReplacesWhileAnotherWindowIsInFront) {
    // As at the first start, when the board replaces the script while the welcome window is still closing.
    QWidget& window = *Editor().window();
    Editor().setFocus();
    ASSERT_EQ(window.focusWidget(), &Editor());
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(window.isAncestorOf(QApplication::focusWidget()));

    ASSERT_TRUE(Split().SetPanelType(PWSplitView::kFirstPanel, PanelType::BeatBoard, 1));
    ASSERT_TRUE(ShownBoard());
    other.close();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(Tabs().GetActiveFrame()->GetActiveView().isAncestorOf(QApplication::focusWidget()))
        << "the keyboard went to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
}

TEST_F(BeatBoardPanel, AGuestsBoardThatOnlyShowsItsCardsKeepsTheKeyboardAndGivesItToTheScriptThatReplacesIt) {
    QWidget& window = *Editor().window();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    ASSERT_TRUE(ShownBoard());
    ASSERT_EQ(QApplication::focusWidget(), ShownBoard());
    // Another writer's control of a shared script makes it so.
    Board()->SetEnabled(false);
    ASSERT_TRUE(ShownBoard()->IsReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), ShownBoard())
        << "the keyboard went to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    ASSERT_TRUE(Run(CommandId::PageView));
    EXPECT_EQ(QApplication::focusWidget(), &Editor())
        << "the keyboard went to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
}

TEST_F(BeatBoardPanel, AModeThatNoViewShowsIsRefusedAndThePanelKeepsItsView) {
    PWView* before = Split().GetFirstPane();
    // A peer's pane change may name any mode.
    EXPECT_FALSE(Split().SetPanelType(PWSplitView::kFirstPanel, PanelType::BeatBoard, 7));
    EXPECT_EQ(Split().GetFirstPane(), before);
    EXPECT_EQ(Split().GetFirstPane()->GetPanelType(), PanelType::Script);
    EXPECT_EQ(Dump(), scene);
}

TEST_F(BeatBoardPanel, BoardCommandsAreRoutedOnlyWhileTheBoardIsActive) {
    EXPECT_FALSE(PXCommandRouter::Get().IsRouted(CommandId::MakeColumn));
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    for (const CommandId id : {CommandId::NewBeat, CommandId::MakeColumn, CommandId::GridSnapping, CommandId::Connect,
                               CommandId::SendToScript})
        EXPECT_TRUE(PXCommandRouter::Get().IsRouted(id)) << static_cast<int>(id);
    // The script's formatting means nothing here.
    EXPECT_FALSE(PXCommandRouter::Get().GetState(CommandId::Bold).enabled);
}

TEST_F(BeatBoardPanel, ExportWritesAPDFAndAFolderThatIsNotThereGivesAReasonAndNoFile) {
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    ASSERT_TRUE(Run(CommandId::NewBeat));
    savePaths.push_back(folder.Path("Dock board.pdf"));
    ASSERT_TRUE(Run(CommandId::ExportBeatBoard));
    QFile written(QString::fromStdString(folder.Path("Dock board.pdf")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF"));

    savePaths.push_back(folder.Path("no such folder/Dock board.pdf"));
    ASSERT_TRUE(Run(CommandId::ExportBeatBoard));
    const std::vector<std::string> said = dialogs->GetMessageTexts();
    ASSERT_FALSE(said.empty());
    EXPECT_THAT(said.back(), testing::HasSubstr("could not be exported"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.Path("no such folder/Dock board.pdf"))));
}

TEST_F(BeatBoardPanel, ABoardWiderThanAPDFPageAsksFirstAndCancellingWritesNothing) {
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    ASSERT_TRUE(Run(CommandId::NewBeat));
    ASSERT_TRUE(Run(CommandId::NewBeat));
    const std::list<PWUUID> ids = Board()->GetItemIdList();
    ASSERT_EQ(ids.size(), 2U);
    Board()->SetItemRect(ids.back(), PWGenericRect<int>::FromSize(20000, 100, 240, 100), false);
    const std::string path = folder.Path("Wide board.pdf");

    dialogs->answers.push_back(DialogResponse::Cancel);
    savePaths.push_back(path);
    ASSERT_TRUE(Run(CommandId::ExportBeatBoard));
    ASSERT_FALSE(dialogs->GetMessageTexts().empty());
    EXPECT_THAT(dialogs->GetMessageTexts().back(), testing::HasSubstr("larger than a PDF page"));
    EXPECT_EQ(savePaths.size(), 1U) << "no file was asked for";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));

    dialogs->answers.push_back(DialogResponse::OK);
    ASSERT_TRUE(Run(CommandId::ExportBeatBoard));
    QFile written(QString::fromStdString(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF"));
}

TEST_F(BeatBoardPanel, EmojiAndSymbolsTypesTheChoiceWhereTheWriterWasTyping) {
    Editor().setFocus();
    ASSERT_TRUE(Run(CommandId::EmojiPicker));
    QListWidget* list = nullptr;
    for (QListWidget* candidate : App().GetMainFrame().findChildren<QListWidget*>()) {
        if (candidate->accessibleName() == "Emoji and Symbols" && candidate->isVisible())
            list = candidate;
    }
    ASSERT_TRUE(list);
    ASSERT_GT(list->count(), 100);
    const QString chosen = list->currentItem()->text();
    QTest::keyClick(list, Qt::Key_Return);
    Idle();
    const Paragraphs typed = Dump();
    const bool found = std::ranges::any_of(
        typed, [&](const auto& paragraph) { return QString::fromStdString(paragraph.second).contains(chosen); });
    EXPECT_TRUE(found) << chosen.toStdString();
}

TEST_F(BeatBoardPanel, AGeneratedScriptOpensUnchangedAndReopenedOnItsBoardStaysSo) {
    const std::string path = folder.Path("work.pwx");
    QProcess make;
    make.start("python3", {QT_TESTCASE_SOURCEDIR "/../scripts/make-script", "4", QString::fromStdString(path)});
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0);
    App().OpenDocument(PWFileSpec(path));
    Idle();
    ASSERT_FALSE(Document().IsModified()) << "opening it changes nothing";

    // Choosing the board's panel is a change that the file keeps, and one step of the history.
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    Idle(100);
    EXPECT_TRUE(Document().IsModified());
    ASSERT_TRUE(Run(CommandId::NewBeat));
    ASSERT_TRUE(Run(CommandId::Save));
    Idle(100);
    ASSERT_FALSE(Document().IsModified());
    ASSERT_TRUE(Run(CommandId::Close));
    Idle();

    // Opened again, the script comes up on its board, which draws its cards and writes nothing.
    App().OpenDocument(PWFileSpec(path));
    Idle(200);
    ASSERT_TRUE(ShownBoard());
    ASSERT_EQ(Board()->GetItemCount(), 1);
    EXPECT_FALSE(Document().IsModified()) << "showing the board it was saved on is no change of the writer's";
    ShownBoard()->viewport()->grab();
    Idle(200);
    EXPECT_FALSE(Document().IsModified());
}

} // namespace
