// Index Cards and the Scene View as panels of a script's window.

#include "boards/board/PWDisplayBoard.h"
#include "boards/qt/PXBeatBoardView.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "views/fields/PXDisplayItemControl.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/commands/CommandId.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPScrapText.h"
#include "text/PWStyledText.h"
#include <QTest>
#include "document/PWSPDocument.h"
#include "panes/qt/PXScenePane.h"
#include "panes/qt/PXScenePaneView.h"
#include "panes/scenes/PWScenePane.h"
#include "panes/scenes/PWScenePaneCommandFactory.h"
#include "panes/qt/PXSceneMimeData.h"
#include "panes/PaneNotifications.h"
#include "core/messaging/PWNotificationNames.h"
#include "script/scenes/PWSceneCopyScrap.h"
#include "tests/core/support/NotificationLog.h"
#include "panes/windows/PWThemeCommand.h"
#include "panes/windows/PWSplitView.h"
#include "panes/windows/PWView.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "platform/qt/print/PXPrintSpec.h"
#include "tests/app/support/AppTest.h"
#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "tests/app/support/PdfReading.h"
#include "tests/dialogs/support/DialogControls.h"
#include "platform/files/PWFileSpec.h"
#include <QImage>
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXChildFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXSplitterWnd.h"
#include "dialogs/printing/PXPreviewView.h"
#include "boards/qt/PXStoryMapView.h"
#include <QComboBox>
#include <QDropEvent>
#include <QPushButton>
#include <QRadioButton>

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QTimer>
#include <filesystem>
#include <functional>

namespace {

QPushButton* FindButton(QWidget& window, const QString& text) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

/// Once a dialog that `handles` takes opens over the one now shown, hands it over; gives up after five seconds.
void OnNextDialog(std::function<bool(QWidget&)> handles) {
    auto* next = new QTimer;
    QObject::connect(next, &QTimer::timeout, next, [next, handles = std::move(handles)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // Still while the dialog is handled, which may take events.
        next->stop();
        if (handles(*dialog))
            next->deleteLater();
        else
            next->start();
    });
    next->start(10);
    QTimer::singleShot(5000, next, &QObject::deleteLater);
}

/// The printer's dialog, which opens once the Print Cards dialog has closed.
void AcceptTheNextDialog() {
    OnNextDialog([](QWidget& window) {
        auto* dialog = qobject_cast<QDialog*>(&window);
        if (dialog)
            dialog->accept();
        return dialog != nullptr;
    });
}

class ScenePanels : public AppTest {
protected:
    ScenePanels() {
        Load({{"Scene Heading", "INT. DOCK - NIGHT"}, {"Action", "Fog."}, {"Scene Heading", "EXT. PIER - DAY"},
              {"Action", "Gulls."}});
    }

    [[nodiscard]] PWSplitView& Split() { return *Tabs().GetActiveFrame()->GetSplitView(); }
    [[nodiscard]] PXScenePaneView* ActiveScenes() { return dynamic_cast<PXScenePaneView*>(Split().GetActivePane()); }

    /// The document prints into a PDF of that name, and its path is returned.
    std::string PrintInto(const std::string& name) {
        std::string pdf = folder.Path(name);
        const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFileName(QString::fromStdString(pdf));
        dynamic_cast<PXPrintSpec&>(*Document().GetPrintSpec()).SetPrinter(printer);
        return pdf;
    }

    /// The index cards shown and printed: `choose` sets the Print Cards dialog, which is then accepted, and so is
    /// the printer's.
    void PrintCards(const std::function<void(QDialog&)>& choose) {
        ASSERT_TRUE(Run(CommandId::IndexCardsSummary));
        Run(CommandId::Print, [&choose](QDialog& cards) {
            choose(cards);
            AcceptTheNextDialog();
            cards.accept();
        });
        Idle(50);
    }
};

TEST_F(ScenePanels, TheViewMenuPutsCardsOrRowsInTheActivePanel) {
    Run(CommandId::SplitVertically);
    Split().ActivatePane(Split().GetSecondPane());
    ASSERT_TRUE(Run(CommandId::IndexCardsSummary));
    PXScenePaneView* cards = ActiveScenes();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->GetPanel(), (PWSplitViewState::Panel{PanelType::IndexCard, 0}));
    EXPECT_EQ(cards->GetPane().GetCellCount(), 2);
    EXPECT_EQ(Split().GetFirstPane()->GetPanelType(), PanelType::Script) << "the other panel stays";
    if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty()) {
        for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
            PWThemeCommand(theme).Execute();
            Idle(100);
            App().GetMainFrame().grab().save(folder + "/Index cards - " + theme + ".png");
        }
        PWThemeCommand(PWThemeIdConstants::kFileMode).Execute();
    }

    EXPECT_TRUE(PXCommandRouter::Get().GetState(CommandId::PrintPreview).enabled) << "the cards' own pages";
    for (const CommandId textOnly : {CommandId::StartReading, CommandId::TagAllCharacters, CommandId::ShowImages})
        EXPECT_FALSE(Run(textOnly)) << "no script text to act on";
    ASSERT_TRUE(Run(CommandId::IndexCardsScript));
    ASSERT_NE(ActiveScenes(), nullptr);
    EXPECT_EQ(ActiveScenes()->GetPanel(), (PWSplitViewState::Panel{PanelType::IndexCard, 1}));

    ASSERT_TRUE(Run(kCardsAcrossCommands.At(3)));
    EXPECT_EQ(Document().GetScriptText()->GetData().indexCards.cardsAcross, 4);

    ASSERT_TRUE(Run(CommandId::SceneView));
    ASSERT_NE(ActiveScenes(), nullptr);
    EXPECT_EQ(ActiveScenes()->GetPanelType(), PanelType::Scene);
    EXPECT_FALSE(PXCommandRouter::Get().GetState(CommandId::PrintPreview).enabled) << "rows have no preview";
    EXPECT_FALSE(Run(kCardsAcrossCommands.At(3))) << "rows have no columns";
}

TEST_F(ScenePanels, AnotherViewIsToldAsTheNewPanesAndUndoPutsTheFormerBack) {
    const NotificationLog log({notifications::kSwitchPanelType});
    ASSERT_TRUE(Run(CommandId::IndexCardsSummary));
    PXScenePaneView* cards = ActiveScenes();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(log.Count(notifications::kSwitchPanelType), 1);
    EXPECT_EQ(log.senders.back(), cards->GetDisplayPane());
    ASSERT_TRUE(Run(CommandId::NormalView));
    ASSERT_EQ(log.Count(notifications::kSwitchPanelType), 2);
    ASSERT_TRUE(Run(CommandId::PageView));
    EXPECT_EQ(log.Count(notifications::kSwitchPanelType), 2) << "a layout of the script changes no view";

    // Normal View and then Page View are one step, for the layout alone is none.
    ASSERT_TRUE(Run(CommandId::Undo));
    EXPECT_EQ(Split().GetActivePane()->GetPanel(), (PWSplitViewState::Panel{PanelType::IndexCard, 0}));
    ASSERT_TRUE(Run(CommandId::Undo));
    EXPECT_EQ(Split().GetActivePane()->GetPanel(), (PWSplitViewState::Panel{PanelType::Script, 0}));
    ASSERT_TRUE(Run(CommandId::Redo));
    EXPECT_EQ(Split().GetActivePane()->GetPanel(), (PWSplitViewState::Panel{PanelType::IndexCard, 0}));
    EXPECT_EQ(log.Count(notifications::kSwitchPanelType), 5);
}

TEST_F(ScenePanels, TheCardsChooseTheSceneBeingWrittenAndTheScriptOpensAtTheCardChosen) {
    constexpr int kDockStart = 0;
    Press(QKeySequence("Ctrl+End"));
    ASSERT_TRUE(Run(CommandId::IndexCardsSummary));
    ASSERT_NE(ActiveScenes(), nullptr);
    PWScenePane& cards = ActiveScenes()->GetPane().GetScenePane();
    EXPECT_EQ(cards.GetSelectedIndices(), std::vector<int>{1}) << "the pier, where the writer is";

    cards.ClearSelection();
    cards.SelectScene(0, false);
    ASSERT_TRUE(Run(CommandId::PageView));
    ASSERT_EQ(Split().GetActivePane()->GetPanelType(), PanelType::Script);
    EXPECT_EQ(Document().GetScriptText()->GetSelectionOffsets(), PWRange(kDockStart, kDockStart));
}

TEST_F(ScenePanels, ThePanelOfATypeIsFoundWhereverItWentAndEitherPanelCanBeMadeActive) {
    auto& splitter = dynamic_cast<PXSplitterWnd&>(Split());
    EXPECT_EQ(splitter.FindPaneOfType(PanelType::Script), splitter.GetPaneView(PWSplitView::kFirstPanel));
    splitter.SetActivePaneIndex(PWSplitView::kSecondPanel);
    EXPECT_EQ(Split().GetActivePaneIndex(), PWSplitView::kFirstPanel) << "there is no second panel to activate";

    Run(CommandId::SplitVertically);
    ASSERT_TRUE(splitter.SetPanelType(PWSplitView::kSecondPanel, PanelType::BeatBoard, 0));
    PXView* script = splitter.GetPaneView(PWSplitView::kFirstPanel);
    PXView* board = splitter.GetPaneView(PWSplitView::kSecondPanel);
    EXPECT_EQ(splitter.FindPaneOfType(PanelType::Script), script);
    EXPECT_EQ(splitter.FindPaneOfType(PanelType::BeatBoard), board);
    EXPECT_EQ(splitter.FindPaneOfType(PanelType::IndexCard), nullptr);

    splitter.SetActivePaneIndex(PWSplitView::kSecondPanel);
    EXPECT_EQ(&splitter.GetActiveView(), board);
    splitter.Swap();
    EXPECT_EQ(splitter.FindPaneOfType(PanelType::BeatBoard), splitter.GetPaneView(PWSplitView::kFirstPanel));
    EXPECT_EQ(&splitter.GetActiveView(), board) << "the active view moves with its panel";
    EXPECT_EQ(Split().GetActivePaneIndex(), PWSplitView::kFirstPanel);
    splitter.SetActivePaneIndex(PWSplitView::kSecondPanel);
    EXPECT_EQ(&splitter.GetActiveView(), script);
}

TEST_F(ScenePanels, APanelThatIsNotActiveGetsItsNewViewAndTheActiveOneStays) {
    Run(CommandId::SplitVertically);
    auto& splitter = dynamic_cast<PXSplitterWnd&>(Split());
    splitter.SetActivePaneIndex(PWSplitView::kFirstPanel);
    PXView* active = &splitter.GetActiveView();
    const NotificationLog log({notifications::kSwitchPanelType});

    ASSERT_TRUE(splitter.ReplacePaneView(PWSplitView::kSecondPanel, PanelType::IndexCard, 1));
    PWView* cards = Split().GetSecondPane();
    EXPECT_EQ(cards->GetPanel(), (PWSplitViewState::Panel{PanelType::IndexCard, 1}));
    EXPECT_EQ(&splitter.GetActiveView(), active);
    EXPECT_EQ(log.Count(notifications::kSwitchPanelType), 1);
    EXPECT_FALSE(splitter.ReplacePaneView(PWSplitView::kSecondPanel, PanelType::Scene, 1));
    EXPECT_EQ(Split().GetSecondPane(), cards) << "rows have one mode";
}

TEST_F(ScenePanels, ScenesDraggedInTheCardsMoveInTheScriptAndTheRowsBesideThemChooseThemToo) {
    ASSERT_TRUE(Run(CommandId::SceneView));
    Run(CommandId::SplitVertically);
    Split().ActivatePane(Split().GetSecondPane());
    ASSERT_TRUE(Run(CommandId::IndexCardsSummary));
    PXScenePaneView* cards = ActiveScenes();
    auto* rows = dynamic_cast<PXScenePaneView*>(Split().GetFirstPane());
    ASSERT_TRUE(cards && rows);
    Idle(50);

    // The dock's card, dropped below the pier's, the last.
    PXScenePane& pane = cards->GetPane();
    pane.GetScenePane().SelectScene(0, false);
    const PWRect last = pane.GetCellRect(1);
    const QPoint below(last.x + last.width / 2, last.y + last.height - pane.GetScrollPosition() + 10);
    auto data = std::make_unique<PXSceneMimeData>(
        std::make_shared<PWSceneCopyScrap>(*Document().GetScript(), pane.GetScenePane().GetSelectedScenes()),
        pane.GetScenePane().GetText());
    QDragEnterEvent enter(below, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(pane.viewport(), &enter);
    QDragMoveEvent move(below, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(pane.viewport(), &move);
    QDropEvent drop(below, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(pane.viewport(), &drop);
    ASSERT_TRUE(drop.isAccepted());
    Idle(50);

    const Paragraphs moved{{"Scene Heading", "EXT. PIER - DAY"},
                           {"Action", "Gulls."},
                           {"Scene Heading", "INT. DOCK - NIGHT"},
                           {"Action", "Fog."}};
    EXPECT_EQ(Dump(), moved);
    EXPECT_EQ(rows->GetPane().GetScenePane().GetSelectedIndices(), std::vector<int>{1})
        << "the rows choose the scene where it went";
}

TEST_F(ScenePanels, F6GoesFromTheScriptToTheCardsBesideItToTheStoryMapAndBack) {
    Run(CommandId::SplitVertically);
    Split().ActivatePane(Split().GetSecondPane());
    ASSERT_TRUE(Run(CommandId::IndexCardsSummary));
    auto* cards = dynamic_cast<QWidget*>(Split().GetSecondPane());
    auto* script = dynamic_cast<QWidget*>(Split().GetFirstPane());
    ASSERT_TRUE(cards && script);
    QWidget& frame = App().GetMainFrame();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    Split().ActivatePane(Split().GetFirstPane());
    const auto focusIn = [](const QWidget* widget) {
        const QWidget* focused = QApplication::focusWidget();
        return focused && (focused == widget || widget->isAncestorOf(focused));
    };
    ASSERT_TRUE(focusIn(script));
    PXStoryMapView* map = dynamic_cast<PXChildFrame&>(*Tabs().GetActiveFrame()).GetStoryMapView();
    ASSERT_TRUE(map && map->isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(focusIn(cards));
    EXPECT_EQ(Split().GetActivePane(), Split().GetSecondPane());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(focusIn(&map->GetBoardView())) << "after the last panel, the Story Map";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(focusIn(script));
}

TEST_F(ScenePanels, CardCommandsAreDisabledBesideTheScript) {
    EXPECT_FALSE(Run(kCardsAcrossCommands.At(2)));
    EXPECT_FALSE(Run(CommandId::NewScene));
}

TEST_F(ScenePanels, TheBeatBoardOfEitherModeIsTheBoardViewAndAnUnknownModeLeavesThePanel) {
    ASSERT_TRUE(Split().SetPanelType(1, PanelType::BeatBoard, 1));
    EXPECT_EQ(Split().GetFirstPane()->GetPanelType(), PanelType::BeatBoard);
    ASSERT_TRUE(Run(CommandId::IndexCardsSummary));
    PWView* cards = Split().GetFirstPane();
    EXPECT_FALSE(Split().SetPanelType(1, PanelType::BeatBoard, 7)) << "a peer's mode that is not ours";
    EXPECT_EQ(Split().GetFirstPane(), cards);
    EXPECT_FALSE(Split().SetPanelType(1, PanelType::Scene, 3));
    EXPECT_EQ(Split().GetFirstPane(), cards);
}

TEST_F(ScenePanels, CardsAndRowsPrintTheirScenes) {
    const std::string pdf = PrintInto("cards.pdf");
    PrintCards([](QDialog&) {});
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::string printed;
    for (const PdfPage& page : ReadPdf(pdf)) {
        for (const PdfLine& line : page)
            printed += line.text + "\n";
    }
    EXPECT_NE(printed.find("INT. DOCK - NIGHT"), std::string::npos) << printed;
    EXPECT_NE(printed.find("EXT. PIER - DAY"), std::string::npos) << printed;
}

TEST_F(ScenePanels, CustomCardsThreeAcrossAndFiveDownPutFifteenOnTheFirstPage) {
    Paragraphs scenes;
    for (int scene = 1; scene <= 20; ++scene) {
        scenes.push_back({"Scene Heading", "INT. ROOM " + std::to_string(scene) + " - DAY"});
        scenes.push_back({"Action", "Dust."});
    }
    Load(scenes);
    const std::string pdf = PrintInto("custom cards.pdf");
    // Custom, 3 across and 5 down, in the Print Cards dialog as a writer sets it.
    PrintCards([](QDialog& cards) {
        for (QRadioButton* layout : cards.findChildren<QRadioButton*>()) {
            if (layout->text() == "&Custom")
                layout->click();
        }
        // Across and down, after the card size.
        QList<QComboBox*> counts = cards.findChildren<QComboBox*>();
        counts.removeIf([](const QComboBox* box) { return box->findText("3") < 0; });
        ASSERT_EQ(counts.size(), 2);
        counts[0]->setCurrentIndex(counts[0]->findText("3"));
        counts[1]->setCurrentIndex(counts[1]->findText("5"));
    });
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::vector<PdfPage> pages = ReadPdf(pdf);
    ASSERT_EQ(pages.size(), 2U);
    // Cards side by side may read as one line.
    const auto cardsOn = [](const PdfPage& page) {
        const std::string text = GetPageText(page);
        int count = 0;
        for (std::size_t at = text.find("INT. ROOM"); at != std::string::npos; at = text.find("INT. ROOM", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(cardsOn(pages[0]), 15) << GetPageText(pages[0]);
    EXPECT_EQ(cardsOn(pages[1]), 5) << GetPageText(pages[1]);
}

TEST_F(ScenePanels, ThePreviewOfTheCardsPagesThroughThemWhileTheStoryMapMakesRoom) {
    Load({{"Scene Heading", "INT. DOCK - NIGHT"}, {"Action", "Fog."}, {"Scene Heading", "EXT. PIER - DAY"},
          {"Action", "Gulls."}, {"Scene Heading", "INT. CABIN - NIGHT"}, {"Action", "A lamp."}});
    auto& frame = dynamic_cast<PXChildFrame&>(*Tabs().GetActiveFrame());
    ASSERT_TRUE(Run(CommandId::IndexCardsSummary));
    ASSERT_TRUE(frame.GetStoryMapView()->isVisible());
    const int strip = frame.GetStoryMapView()->height();

    struct Seen {
        int pages = -1;
        int afterNext = -1;
        bool stripShown = true;
        bool previousEnabled = true;
    } seen;
    const auto preview = [&](QDialog& cards) {
        // One card to a sheet of card stock: a page for each scene.
        OnNextDialog([&seen, &frame](QWidget& window) {
            auto* pages = dynamic_cast<PXPreviewView*>(&window);
            if (!pages)
                return false;
            seen.pages = pages->GetPageCount();
            seen.stripShown = frame.GetStoryMapView()->isVisible();
            QPushButton* previous = FindButton(*pages, "Pre&v Page");
            seen.previousEnabled = !previous || previous->isEnabled();
            // Its keys are the window's shortcuts, which answer only once the window is active.
            pages->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(pages));
            QTest::keyClick(pages, Qt::Key_PageDown);
            seen.afterNext = pages->GetFirstPage();
            if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
                pages->grab().save(folder + "/Print Preview of index cards.png");
            pages->reject();
            return true;
        });
        cards.accept();
    };
    Run(CommandId::PrintPreview, preview);
    Idle(50);
    EXPECT_EQ(seen.pages, 3);
    EXPECT_FALSE(seen.previousEnabled) << "at the first page";
    EXPECT_EQ(seen.afterNext, 1);
    EXPECT_FALSE(seen.stripShown) << "the Story Map makes room while the preview shows";
    EXPECT_TRUE(frame.GetStoryMapView()->isVisible());
    EXPECT_EQ(frame.GetStoryMapView()->height(), strip);
}

} // namespace

namespace {

TEST_F(ScenePanels, ABeatsTitleAndBodyAreTypedWithTabBetween) {
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    auto* shown = dynamic_cast<PXBeatBoardView*>(&Tabs().GetActiveFrame()->GetActiveView());
    ASSERT_TRUE(shown);
    PXBoardView& view = shown->GetBoardView();
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    Idle();
    const auto board = view.GetBoard();
    ASSERT_EQ(board->GetItemCount(), 1);
    const auto beat = board->GetListItem(board->GetItemList().front());
    ASSERT_TRUE(view.GetFocusItemBox());
    PXDisplayItemControl* field = view.GetFocusItemBox()->FindControlByKey("Title");
    ASSERT_TRUE(field);
    QWidget& title = field->GetWidget();
    EXPECT_TRUE(title.hasFocus()) << "a new beat's title takes the typing";
    QTest::keyClicks(&title, "Storm");
    QTest::keyClick(&title, Qt::Key_Tab);
    Idle();
    QWidget* body = QApplication::focusWidget();
    ASSERT_TRUE(body);
    EXPECT_NE(body, &title);
    QTest::keyClicks(body, "Rain");
    view.setFocus();
    Idle();
    EXPECT_EQ(beat->FindValue(attributes::kTitle)->Get(), "Storm");
    EXPECT_EQ(beat->FindValue(attributes::kContent)->Get()->GetText()->GetText(PWDocumentRangeSpec()), "Rain");
    ASSERT_TRUE(Run(CommandId::Undo));
    EXPECT_EQ(beat->FindValue(attributes::kTitle)->Get(), "Storm") << "the body's typing went first";
}

TEST_F(ScenePanels, TheFontCommandSetsTheCardsFontWhichShowsAtOnceAndIsKeptWithTheScript) {
    ASSERT_TRUE(Run(CommandId::IndexCardsSummary));
    ASSERT_NE(ActiveScenes(), nullptr);
    PXScenePane& cards = ActiveScenes()->GetPane();
    Idle(50);
    const QImage before = cards.viewport()->grab().toImage();
    EXPECT_TRUE(PXCommandRouter::Get().GetState(CommandId::Font).enabled);
    Run(CommandId::Font, [](QDialog& dialog) {
        auto& family = Named<QComboBox>(dialog, "Font");
        family.setCurrentText("Liberation Serif");
        Q_EMIT family.textActivated("Liberation Serif");
        Named<QComboBox>(dialog, "Size").setEditText("18");
        Click(dialog, "OK");
    });
    EXPECT_EQ(dynamic_cast<PWScenePane&>(cards).GetFont().GetName(), "Liberation Serif");
    EXPECT_EQ(dynamic_cast<PWScenePane&>(cards).GetFont().GetSize(), 18);
    EXPECT_TRUE(Document().IsModified()) << "the font is kept with the script";
    Idle(50);
    EXPECT_NE(cards.viewport()->grab().toImage(), before) << "the cards are drawn in the new font at once";

    savePaths.push_back(folder.Path("Fonts.pwx"));
    ASSERT_TRUE(Run(CommandId::SaveAs));
    ASSERT_TRUE(Run(CommandId::Close));
    App().OpenDocument(PWFileSpec(folder.Path("Fonts.pwx")));
    Idle();
    const PWFontSpec& kept = Document().GetScriptText()->GetData().indexCards.font;
    EXPECT_EQ(kept.GetName(), "Liberation Serif");
    EXPECT_EQ(kept.GetSize(), 18);
    ASSERT_TRUE(Run(CommandId::IndexCardsSummary));
    ASSERT_NE(ActiveScenes(), nullptr);
    EXPECT_EQ(dynamic_cast<PWScenePane&>(ActiveScenes()->GetPane()).GetFont().GetName(), "Liberation Serif");
}

TEST_F(ScenePanels, TheScriptTextsCommandsAreGreyedWhileTheCardsAreActive) {
    Run(CommandId::SplitVertically);
    Split().ActivatePane(Split().GetSecondPane());
    ASSERT_TRUE(Run(CommandId::IndexCardsSummary));
    ActiveScenes()->GetPane().setFocus();
    Idle();
    const Paragraphs before = Dump();
    for (const CommandId id : {CommandId::Bold, CommandId::Action, CommandId::OmitScene, CommandId::ToggleCase,
                               CommandId::MarkRevised, CommandId::LockPages, CommandId::SceneNumbers}) {
        EXPECT_FALSE(PXCommandRouter::Get().GetState(id).enabled) << static_cast<int>(id);
        EXPECT_FALSE(Run(id)) << static_cast<int>(id);
    }
    EXPECT_EQ(Dump(), before) << "nothing reached the script's text";
    EXPECT_TRUE(PXCommandRouter::Get().GetState(CommandId::SelectAll).enabled) << "the cards' own commands work";
}

} // namespace
