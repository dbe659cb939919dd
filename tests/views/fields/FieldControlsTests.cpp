// The text fields among other fields: Tab handed to whoever moves the focus on, the notices that editing begins
// and ends, and the Style commands of a card's text.

#include "core/commands/PWCommandUIObject.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/PWRangeSpec.h"
#include "navigator/NavigatorNotifications.h"
#include "platform/clipboard/PWClipboard.h"
#include "tests/views/support/PaintedRegion.h"
#include "tests/views/support/TextWindowTest.h"
#include "text/PWStyledText.h"
#include "views/commands/PXCommandUIObject.h"
#include "views/fields/PXTextEditControl.h"
#include "views/text/PXEngineEditControlCmdTarget.h"
#include "views/text/PXSceneSummaryEdit.h"

#include <QClipboard>

namespace {

/// Counts the notices of editing.
struct EditingNotices : PWObserver {
    EditingNotices() {
        pw::Notifications().AddObserver(this, notifications::kTextBeginEditing);
        pw::Notifications().AddObserver(this, notifications::kTextFinishedEditing);
    }
    ~EditingNotices() override { pw::Notifications().RemoveObserver(this); }
    void Notify(const PWNotification& notification) override { heard.emplace_back(notification.GetMessageName()); }

    std::vector<std::string> heard;
};

TEST_F(TextWindowTest, TabInASummaryGoesToWhoeverMovesTheFocusOn) {
    PXSPDisplay& window = Open({{"Action", ""}});
    PXSceneSummaryEdit edit(true, &frame);
    edit.Setup(PWRect::FromSize(0, 0, 200, 80), "Dock", true, true);
    std::vector<bool> shifts;
    const PWScopedHandler subscribed = edit.SubscribeNavigator([&](PXNavigatorEvent& event) {
        shifts.push_back(event.shift);
        event.handled = true;
        window.SetFocus();
    });
    QTest::keyClick(&edit, Qt::Key_Backtab, Qt::ShiftModifier);
    edit.Setup(PWRect::FromSize(0, 0, 200, 80), "Dock", true, true);
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(shifts, (std::vector<bool>{true, false}));
    EXPECT_EQ(edit.GetText(), "Dock") << "no tab typed";
}

TEST_F(TextWindowTest, EachFocusChangeOfASummaryIsOneNotice) {
    PXSPDisplay& window = Open({{"Action", ""}});
    EditingNotices notices;
    PXSceneSummaryEdit edit(true, &frame);
    edit.Setup(PWRect::FromSize(0, 0, 200, 80), "", true, true);
    QApplication::processEvents();
    window.SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(notices.heard, (std::vector<std::string>{std::string(notifications::kTextBeginEditing),
                                                       std::string(notifications::kTextFinishedEditing)}));
}

TEST(EditControlCommands, StylesToggleOnTheSelectionAndOnlyTheTextColourOfTheSelectionIsChecked) {
    const PWScopedInstance<PWGraphicsFactory> graphics(std::make_unique<PXGraphicsFactory>());
    PWStyledText text;
    text.ReplaceText("Storm", PWDocumentRangeSpec());
    text.SetSelection(PWRangeSpec(0, 5));
    PXEngineEditControlCmdTarget target(text);
    const auto run = [&target](CommandId id) { target.GetCommands().FindHandler(id)(id); };
    const auto state = [&target](CommandId id) {
        const auto item = std::make_shared<PXCommandUIObject>(id);
        PWCommandUIObject ui(item);
        target.GetCommands().FindUpdater(id)(ui);
        return item->GetState();
    };

    run(CommandId::Bold);
    EXPECT_TRUE(text.GetFontDesc(PWRangeSpec(0, 5)).GetStyle() & PWStyleBits::Bold);
    EXPECT_EQ(state(CommandId::Bold).checked, true);
    EXPECT_EQ(state(CommandId::PlainText).checked, false);
    run(CommandId::PlainText);
    EXPECT_EQ(text.GetFontDesc(PWRangeSpec(0, 5)).GetStyle() & PWStyleBits::Bold, 0);
    EXPECT_EQ(state(CommandId::PlainText).checked, true);

    for (const CommandId colour : {CommandId::TextColor, CommandId::Highlighter})
        EXPECT_TRUE(state(colour).enabled);
    EXPECT_NE(state(CommandId::Highlighter).checked, true);
    PWFontDesc other;
    other.SetTextColor(PWColor(12345, 0, 54321));
    text.SetFontDesc(other, PWRangeSpec(0, 5), false);
    EXPECT_NE(state(CommandId::TextColor).checked, true);
    run(CommandId::TextColor);
    EXPECT_EQ(state(CommandId::TextColor).checked, true);
}

} // namespace

namespace {

TEST_F(TextWindowTest, ControlMovesAndDeletesByWordsInAOneLineField) {
    Open({{"Action", ""}});
    PXSceneSummaryEdit edit(true, &frame);
    edit.Setup(PWRect::FromSize(0, 0, 200, 80), "one two three", false, true);
    edit.show();
    QApplication::processEvents();
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&edit, key, modifiers);
        return edit.GetSelectionOffsets();
    };
    edit.SetSelection(PWRangeSpec(13));
    EXPECT_EQ(press(Qt::Key_Left, Qt::ControlModifier), PWRange(8, 8));
    EXPECT_EQ(press(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier), PWRange(4, 8));
    edit.SetSelection(PWRangeSpec(0));
    EXPECT_EQ(press(Qt::Key_Right, Qt::ControlModifier), PWRange(4, 4));
    EXPECT_EQ(press(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier), PWRange(4, 8));

    edit.SetSelection(PWRangeSpec(13));
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(edit.GetText(), "one two ");
    edit.SetSelection(PWRangeSpec(0));
    QTest::keyClick(&edit, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(edit.GetText(), "two ");
}

} // namespace

namespace {

TEST(OneLineFieldTest, LinesPastedIntoATitleAreJoinedBySpaces) {
    PXTextEditControl title("Title", {}, {});
    title.setText("INT. ");
    title.end(false);
    QApplication::clipboard()->setText("HOUSE\nJohn\r\nenters.");
    title.paste();
    EXPECT_EQ(title.text().toStdString(), "INT. HOUSE John enters.");
    EXPECT_EQ(title.cursorPosition(), 23) << "the caret follows the pasted text";
}

TEST_F(TextWindowTest, LinesPastedIntoAOneLineFieldAreJoinedBySpaces) {
    Open({{"Action", ""}});
    PXSceneSummaryEdit edit(true, &frame);
    for (const bool multiLine : {false, true}) {
        edit.Setup(PWRect::FromSize(0, 0, 200, 80), "INT. ", multiLine, true);
        edit.SetSelection(PWRangeSpec(5));
        PWClipboard::SetText("HOUSE\nJohn\r\nenters.");
        edit.Paste();
        EXPECT_EQ(edit.GetText(), multiLine ? "INT. HOUSE\rJohn\renters." : "INT. HOUSE John enters.");
        EXPECT_EQ(edit.GetSelectionOffsets(), PWRange(23, 23)) << "the caret follows the pasted text";
    }
}

} // namespace

namespace {

// A field's line may stand taller than the room inside its margins, as a card's heading does: when the text moves
// sideways, all of the field is painted again, so that no part of the line shows the words where they stood before.
TEST_F(TextWindowTest, AFieldWhoseTextMovesSidewaysIsPaintedWhole) {
    Open({{"Action", ""}});
    PXSceneSummaryEdit edit(true, &frame);
    edit.Setup(PWRect::FromSize(0, 0, 160, 14), std::string(60, 'W'), false, true);
    edit.show();
    QApplication::processEvents();
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home}) {
        PaintedRegion painted(*edit.viewport());
        const int before = edit.GetEngineText().GetScrollPosition().x;
        QTest::keyClick(&edit, key);
        QApplication::processEvents();
        EXPECT_NE(edit.GetEngineText().GetScrollPosition().x, before) << "the text moved";
        EXPECT_TRUE(Covers(painted.region, edit.viewport()->rect())) << key;
    }
}

} // namespace
