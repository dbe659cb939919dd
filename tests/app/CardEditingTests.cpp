// Typing in a Beat Board card's body: its own keys take back and bring again its own typing, never the script's, and
// its menu offers Paste only when there is text to paste.

#include "app/PXPenwickApp.h"
#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/qt/PXBeatBoardView.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "document/PWSPDocument.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPScrapText.h"
#include "tests/app/support/CardTest.h"
#include "tests/core/support/NextPopupMenu.h"
#include "text/PWStyledText.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/fields/PXStyledTextEditControl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <gmock/gmock.h>

using namespace attributes;

namespace {

struct CardEditing : CardTest {
    [[nodiscard]] std::string BodyText() { return Body().GetText(PWDocumentRangeSpec()); }
};

TEST_F(CardEditing, TheUndoAndRedoKeysInACardsBodyTakeBackAndBringAgainItsOwnTyping) {
    // The script has a step of its own to take back, which the card's keys must leave alone.
    const Paragraphs loaded = Dump();
    QTest::keyClicks(QApplication::focusWidget(), "Wind.");
    Idle();
    const Paragraphs script = Dump();
    ASSERT_NE(script, loaded) << "typed in the script";
    PXStyledTextEditControl* body = StartBeat("Arrival");
    ASSERT_NE(body, nullptr);
    QTest::keyClicks(body, "They land.");
    Idle();
    ASSERT_EQ(BodyText(), "They land.");

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* body;
    };
    for (const auto& [key, modifiers, expected] :
         {Key{Qt::Key_Z, Qt::ControlModifier, ""},
          Key{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "They land."},
          Key{Qt::Key_Z, Qt::ControlModifier, ""}, Key{Qt::Key_Y, Qt::ControlModifier, "They land."}}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        Idle();
        EXPECT_EQ(BodyText(), expected) << QKeySequence(key | modifiers).toString().toStdString();
        EXPECT_EQ(Dump(), script) << "the script is left as it was";
        EXPECT_EQ(QApplication::focusWidget(), body) << "the card's body keeps the keys";
    }
}

/// Opens the body's context menu as a right-click does; answers whether its Paste is enabled, if it has one.
std::optional<bool> IsPasteOffered(PXStyledTextEditControl& body) {
    std::optional<bool> enabled;
    const NextPopupMenu menu([&enabled](QMenu& shown) {
        for (const QAction* action : shown.actions()) {
            if (QString(action->text()).remove('&') == "Paste")
                enabled = action->isEnabled();
        }
    });
    QWidget& viewport = *body.viewport();
    const QPoint at = viewport.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport.mapToGlobal(at));
    QApplication::sendEvent(&viewport, &event);
    return enabled;
}

struct CardPaste : CardEditing, testing::WithParamInterface<bool> {};

TEST_P(CardPaste, ACardsMenuOffersPasteOnlyWithTextOnTheClipboard) {
    const bool held = GetParam();
    PXStyledTextEditControl* body = StartBeat("Arrival");
    ASSERT_NE(body, nullptr);
    QTest::keyClicks(body, "They land.");
    Idle();
    if (held)
        PWClipboard::SetText("at dawn");
    else
        PWClipboard::Clear();
    EXPECT_EQ(IsPasteOffered(*body), held) << (held ? "text to paste" : "nothing to paste");
}

INSTANTIATE_TEST_SUITE_P(Clipboard, CardPaste, testing::Bool());

} // namespace
