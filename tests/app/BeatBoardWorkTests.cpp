// A writer's work on the Beat Board from start to end, with the pointer and the keys on the real window: two beats
// made and typed, one dropped on the other, recoloured, set in a row, moved by an arrow and deleted, each step undone
// and done again; one card set to show its title alone; both sent to the script in one step; and all of it back as it
// was after saving and opening again.

#include "app/PXPenwickApp.h"
#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXBeatBoardView.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColor.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFileSpec.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "tests/core/support/NextPopupMenu.h"
#include "text/PWStyledText.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/fields/PXDisplayItemControl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QTest>
#include <gmock/gmock.h>

#include <optional>

using namespace attributes;

namespace {

/// What a card is, as far as saving must keep it.
struct Card {
    std::string title;
    std::string body;
    PWGenericRect<int> bounds;
    PWColor color;
    std::vector<std::string> shown;
    bool operator==(const Card&) const = default;
};

struct BeatBoardWork : AppTest {
    BeatBoardWork() { Load({{"Scene Heading", "INT. DOCK - NIGHT"}, {"Action", "Rain on the water."}}); }

    [[nodiscard]] std::shared_ptr<PWBeatDisplayBoard> Board() {
        return std::dynamic_pointer_cast<PWBeatDisplayBoard>(
            Document().GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    }
    [[nodiscard]] PXBoardView& View() {
        return dynamic_cast<PXBeatBoardView&>(Tabs().GetActiveFrame()->GetActiveView()).GetBoardView();
    }
    [[nodiscard]] QPoint At(const PWGenericPoint<int>& board) {
        const PWGenericPoint<int> window = View().BoardToWindowPoint(board);
        return {window.x, window.y};
    }
    [[nodiscard]] QPoint CentreOf(const std::shared_ptr<PWListItem>& beat) {
        const PWGenericRect<int> bounds = Board()->GetItem(beat->GetUUID())->GetBounds();
        return At({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    }

    /// A double click on the empty board, and the title and the body typed with Tab between.
    std::shared_ptr<PWListItem> MakeBeat(const PWGenericPoint<int>& where, const char* title, const char* body) {
        QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, At(where));
        Idle();
        const auto beat = Board()->GetListItem(Board()->GetCurrentFocusedItem());
        PXDisplayItemControl* field =
            View().GetFocusItemBox() ? View().GetFocusItemBox()->FindControlByKey("Title") : nullptr;
        if (!beat || !field)
            return beat;
        QTest::keyClicks(&field->GetWidget(), title);
        QTest::keyClick(&field->GetWidget(), Qt::Key_Tab);
        Idle();
        QTest::keyClicks(QApplication::focusWidget(), body);
        View().setFocus();
        Idle();
        return beat;
    }

    void Click(const QPoint& at) {
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, at);
        Idle();
    }

    /// Presses on one card, moves in steps and lets go over another point.
    void Drag(const QPoint& from, const QPoint& to) {
        QWidget* viewport = View().viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + (to - from) * step / 4;
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        Idle();
    }

    [[nodiscard]] std::vector<std::shared_ptr<PWListItem>> Connectors() {
        std::vector<std::shared_ptr<PWListItem>> found;
        for (const PWUUID& id : Board()->GetItemList()) {
            if (const auto item = Board()->GetListItem(id); item && item->GetListItemType() == kListItemTypePeerLink)
                found.push_back(item);
        }
        return found;
    }

    [[nodiscard]] std::map<PWUUID, Card> Cards() {
        std::map<PWUUID, Card> cards;
        for (const PWUUID& id : Board()->GetItemList()) {
            const auto item = Board()->GetListItem(id);
            if (!item || item->GetListItemType() != kListItemTypeBeat)
                continue;
            const auto* content = item->FindValue(kContent);
            const auto body = content && content->Get() ? content->Get()->GetText() : nullptr;
            cards[id] = {item->FindValue(kTitle)->Get(), body ? body->GetText(PWDocumentRangeSpec()) : std::string(),
                         Board()->GetItem(id)->GetBounds(), item->FindValue(kColor)->Get(),
                         Board()->GetShownAttributes(id)};
        }
        return cards;
    }

    /// Undoes the last step and does it again, checking what each leaves.
    void UndoAndRedo(const std::function<void()>& undone, const std::function<void()>& redone) {
        ASSERT_TRUE(Run(CommandId::Undo));
        Idle();
        undone();
        ASSERT_TRUE(Run(CommandId::Redo));
        Idle();
        redone();
    }
};

TEST_F(BeatBoardWork, EachStepUndoesAndRedoesAndSavingKeepsTheCardsAndTheirConnector) {
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    const auto storm = MakeBeat({100, 100}, "Storm", "Rain");
    const auto letter = MakeBeat({500, 100}, "Letter", "Ink");
    ASSERT_TRUE(storm && letter);
    ASSERT_NE(storm, letter);
    EXPECT_EQ(storm->FindValue(kTitle)->Get(), "Storm");
    EXPECT_EQ(letter->FindValue(kTitle)->Get(), "Letter");

    // The letter dropped on the storm joins them and stays where it was.
    Click(At({1200, 800}));
    const PWGenericRect<int> before = Board()->GetItem(letter->GetUUID())->GetBounds();
    Drag(CentreOf(letter), CentreOf(storm));
    ASSERT_EQ(Connectors().size(), 1U);
    const auto ends = Connectors().front()->FindValue(kPeerLinks)->Get();
    EXPECT_THAT(ends, testing::UnorderedElementsAre(storm->GetUUID(), letter->GetUUID()));
    EXPECT_EQ(Board()->GetItem(letter->GetUUID())->GetBounds(), before);
    UndoAndRedo([&] { EXPECT_TRUE(Connectors().empty()); }, [&] { EXPECT_EQ(Connectors().size(), 1U); });

    // Recoloured, the storm takes the colour; the row lines both up.
    Board()->SelectOnly(storm);
    const PWColor red(0xFFFF, 0, 0);
    const PWColor former = storm->FindValue(kColor)->Get();
    Board()->ChangeItemColor(red);
    EXPECT_EQ(storm->FindValue(kColor)->Get(), red);
    UndoAndRedo([&] { EXPECT_EQ(storm->FindValue(kColor)->Get(), former); },
                [&] { EXPECT_EQ(storm->FindValue(kColor)->Get(), red); });

    // The storm's card shows its title alone, as its menu's "Title Only" makes it: a way of showing the card, which
    // is saved with the board but is no step of the undo history.
    Board()->SelectOnly(storm);
    PWContextMenuItem titleOnly;
    titleOnly.commandId = static_cast<CommandId>(35191);
    titleOnly.kind = "command";
    ASSERT_TRUE(Board()->HandleContextMenuCommand(titleOnly, storm));
    Idle();
    EXPECT_THAT(Board()->GetShownAttributes(storm->GetUUID()), testing::ElementsAre("Title"));
    EXPECT_TRUE(Board()->GetShownAttributes(letter->GetUUID()).empty()) << "the letter still shows everything";

    Board()->SelectOnly(storm);
    Board()->SelectItem(letter->GetUUID());
    const std::map<PWUUID, Card> unarranged = Cards();
    ASSERT_TRUE(Run(CommandId::MakeRow));
    Idle();
    const std::map<PWUUID, Card> row = Cards();
    EXPECT_EQ(row.at(storm->GetUUID()).bounds.y, row.at(letter->GetUUID()).bounds.y);
    UndoAndRedo([&] { EXPECT_EQ(Cards(), unarranged); }, [&] { EXPECT_EQ(Cards(), row); });

    // An arrow moves the chosen card; Delete takes it away with its connector.
    Board()->SelectOnly(letter);
    View().setFocus();
    const PWGenericRect<int> placed = Board()->GetItem(letter->GetUUID())->GetBounds();
    QTest::keyClick(&View(), Qt::Key_Right);
    Idle();
    const PWGenericRect<int> moved = Board()->GetItem(letter->GetUUID())->GetBounds();
    EXPECT_GT(moved.x, placed.x);
    EXPECT_EQ(moved.y, placed.y);
    UndoAndRedo([&] { EXPECT_EQ(Board()->GetItem(letter->GetUUID())->GetBounds(), placed); },
                [&] { EXPECT_EQ(Board()->GetItem(letter->GetUUID())->GetBounds(), moved); });

    const std::map<PWUUID, Card> kept = Cards();
    Board()->SelectOnly(letter);
    View().setFocus();
    QTest::keyClick(&View(), Qt::Key_Delete);
    Idle();
    EXPECT_FALSE(Board()->ContainsItem(letter->GetUUID()));
    EXPECT_TRUE(Connectors().empty());
    UndoAndRedo(
        [&] {
            EXPECT_EQ(Cards(), kept);
            EXPECT_EQ(Connectors().size(), 1U);
        },
        [&] { EXPECT_FALSE(Board()->ContainsItem(letter->GetUUID())); });
    ASSERT_TRUE(Run(CommandId::Undo));
    Idle();
    ASSERT_EQ(Cards(), kept);

    // Both sent to the script at its caret, as one step.
    const Paragraphs script = Dump();
    Board()->SelectOnly(storm);
    Board()->SelectItem(letter->GetUUID());
    ASSERT_TRUE(Run(CommandId::SendToScript));
    Idle();
    const Paragraphs sent = Dump();
    EXPECT_GT(sent.size(), script.size());
    ASSERT_TRUE(Run(CommandId::Undo));
    Idle();
    EXPECT_EQ(Dump(), script) << "one undo takes both out again";

    // Saved and opened again, the cards, their colours and places and the connector are back; saved again, the
    // file reads the same the next time.
    const auto saveAndReopen = [&](const std::string& name) {
        savePaths.push_back(folder.Path(name));
        if (!Run(CommandId::SaveAs))
            return false;
        Run(CommandId::Close);
        App().OpenDocument(PWFileSpec(folder.Path(name)));
        Idle();
        return true;
    };
    ASSERT_TRUE(saveAndReopen("Board.pwx"));
    EXPECT_EQ(Cards(), kept);
    ASSERT_EQ(Connectors().size(), 1U);
    EXPECT_THAT(Connectors().front()->FindValue(kPeerLinks)->Get(),
                testing::UnorderedElementsAre(storm->GetUUID(), letter->GetUUID()));
    const auto read = [&](const char* name) {
        QFile file(QString::fromStdString(folder.Path(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The first opening gives the script what an opened script has (the Story Map's lanes, the tag categories), so
    // the file to compare with is the one saved after it.
    ASSERT_TRUE(saveAndReopen("Board again.pwx"));
    EXPECT_EQ(Cards(), kept);
    savePaths.push_back(folder.Path("Board third.pwx"));
    ASSERT_TRUE(Run(CommandId::SaveAs));
    EXPECT_FALSE(read("Board again.pwx").isEmpty());
    EXPECT_EQ(read("Board third.pwx"), read("Board again.pwx"));
}

// From the last card Tab goes on to the window's next control, which a writer without a pointer needs to leave the
// board: it went into that card's fields, and from them round the card's fields again.
TEST_F(BeatBoardWork, TabPastTheLastCardLeavesTheBoard) {
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    const auto first = MakeBeat({100, 100}, "Storm", "Rain");
    const auto last = MakeBeat({500, 100}, "Letter", "Ink");
    ASSERT_TRUE(first && last);
    View().setFocus();
    Idle();
    const auto keysIn = [&] {
        QWidget* focused = QApplication::focusWidget();
        return !focused                       ? "nowhere"
               : focused == &View()           ? "the board"
               : View().isAncestorOf(focused) ? "a field"
                                              : "elsewhere";
    };
    ASSERT_EQ(keysIn(), std::string("the board"));
    // The card made last is the one chosen, and the last in reading order.
    ASSERT_EQ(Board()->GetSelectedItems(), std::deque<PWUUID>{last->GetUUID()});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(keysIn(), std::string("elsewhere"));
    EXPECT_EQ(Board()->GetSelectedItems(), std::deque<PWUUID>{last->GetUUID()}) << "the last card stays chosen";

    // Shift+Tab from that control comes back to the board, on the card that was chosen, as Tab into it does.
    QWidget* after = QApplication::focusWidget();
    ASSERT_TRUE(after);
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    Idle();
    EXPECT_EQ(keysIn(), std::string("the board")) << "from " << after->metaObject()->className();
    EXPECT_EQ(Board()->GetSelectedItems(), std::deque<PWUUID>{last->GetUUID()});
    // And Shift+Tab from there walks the cards back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(keysIn(), std::string("the board"));
    EXPECT_EQ(Board()->GetSelectedItems(), std::deque<PWUUID>{first->GetUUID()});
}

// A card sent while the board is in front goes in at the script's caret, and the script comes back with the caret at
// the card, so that the next card sent goes in before it.
TEST_F(BeatBoardWork, TheScriptComesBackFromTheBoardWithTheCaretAtTheCardSent) {
    PWSPText& text = *Document().GetScript()->GetText();
    const int action = text.GetParagraphRangeByNumber(1).start;
    text.SetEngineSelection(PWRangeSpec(action));
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    const auto beat = MakeBeat({100, 100}, "Storm", "Rain");
    ASSERT_TRUE(beat);
    Board()->SelectOnly(beat);
    ASSERT_TRUE(Run(CommandId::SendToScript));
    Idle();
    ASSERT_TRUE(Run(CommandId::PageView));
    Idle();
    ASSERT_GT(Dump().size(), 1U);
    EXPECT_EQ(Dump()[1].second, "Storm");
    EXPECT_EQ(text.GetSelectionOffsets(), PWRange(action, action));
}

/// Opens the board's menu as a right-click at the point, or the menu key when there is none, and chooses the entry.
void ChooseFromBoardMenu(PXBoardView& view, const std::optional<QPoint>& at, const QString& title) {
    const NextPopupMenu menu([title](QMenu& shown) {
        for (QAction* action : shown.actions()) {
            if (action->text().remove('&') == title) {
                action->trigger();
                return;
            }
        }
    });
    if (at) {
        QTest::mousePress(view.viewport(), Qt::RightButton, {}, *at);
        QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, *at);
    } else {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, {}, view.mapToGlobal(QPoint()));
        QApplication::sendEvent(&view, &event);
    }
    ASSERT_TRUE(menu.shown);
}

TEST_F(BeatBoardWork, ANewBeatFromTheMenuTakesTheTypingAtOnce) {
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    Idle();
    for (const bool byKey : {false, true}) {
        Board()->DeselectAll(); // the menu key opens the board's own menu only while no card is chosen
        Idle();
        ChooseFromBoardMenu(View(), byKey ? std::nullopt : std::optional(At({600, 400})), "New Beat");
        View().window()->activateWindow(); // as the window manager does once the menu has gone
        Idle();
        const char* how = byKey ? "from the menu key" : "from a right-click";
        const auto beat = Board()->GetListItem(Board()->GetCurrentFocusedItem());
        ASSERT_NE(beat, nullptr) << how;
        PXDisplayItemControl* title =
            View().GetFocusItemBox() ? View().GetFocusItemBox()->FindControlByKey("Title") : nullptr;
        ASSERT_NE(title, nullptr) << how;
        EXPECT_EQ(View().window()->focusWidget(), &title->GetWidget()) << how;
        EXPECT_TRUE(View().GetFocusItemBox()->IsEditing()) << how;
        EXPECT_EQ(View().GetFocusItemBox()->GetListItemId(), beat->GetUUID()) << how;
        QTest::keyClicks(&title->GetWidget(), byKey ? "Flight" : "Chase");
        QTest::keyClick(&title->GetWidget(), Qt::Key_Tab);
        Idle();
        View().setFocus();
        Idle();
        EXPECT_EQ(beat->FindValue(kTitle)->Get(), byKey ? "Flight" : "Chase") << how;
    }
}

} // namespace
