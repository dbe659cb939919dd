#include "editing/clipboard/ClipboardTypes.h"
#include "panes/notes/PWScriptNoteDialogsMgr.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/launcher/PWApplicationLauncher.h"
#include "platform/qt/ui/PXClipboard.h"
#include "platform/themes/ThemeKeys.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "spelling/PWAutoSpellCheckerProvider.h"
#include "tests/app/production/ProductionTest.h"
#include "tests/core/support/Descendants.h"
#include "tests/core/support/NextPopupMenu.h"
#include "tests/platform/support/FakePlatform.h"
#include "text/PWStyledText.h"
#include "text/undo/PWUndoRecorder.h"
#include "views/controls/PXPopover.h"
#include "views/notes/PXCRichEditCtrl.h"
#include "views/notes/PXRichEditAccessible.h"
#include "views/notes/PXScriptNoteDialogController.h"
#include "views/notes/PXScriptNotePopover.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <gmock/gmock.h>

namespace {

struct RecordingLauncher : PWApplicationLauncher {
    void OpenURL(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class NoteCardTest : public ProductionTest {
protected:
    NoteCardTest() {
        Load({{"Action", "He lifts the old revolver and aims."},
              {"Character", "ANNA"},
              {"Dialogue", "Put it down."},
              {"Action", "He does not."}});
    }

    PWScriptNoteMgr& Notes() { return *Text().GetScriptNoteMgr(); }
    PWScriptNoteDialogsMgr& Dialogs() { return dynamic_cast<PWScriptNoteDialogsMgr&>(*Notes().GetDialogsMgr()); }
    /// Null while no card is open.
    PXScriptNotePopover* Card() {
        const auto controller =
            std::dynamic_pointer_cast<PXScriptNoteDialogController>(Dialogs().GetCurrentController());
        const auto* view = controller ? controller->GetViewController() : nullptr;
        return view ? view->GetNotePopover() : nullptr;
    }
    std::shared_ptr<PWScriptNote> Note(int id) { return Notes().GetNote(id); }

    /// A note on the words, with its card open.
    int InsertNoteOn(std::u16string_view words) {
        const int start = OffsetOf(words);
        Text().SetEngineSelection(PWRangeSpec(start, start + static_cast<int>(words.size())));
        EXPECT_TRUE(Run(CommandId::NewScriptNote));
        Idle();
        return Dialogs().GetCurrentNoteId();
    }

    static std::string BodyOf(const PWScriptNote& note) { return note.GetText()->GetText(PWDocumentRangeSpec()); }
};

TEST_F(NoteCardTest, ANewNoteOpensInItsBodyAndKeepsWhatWasWrittenInItsCard) {
    const int id = InsertNoteOn(u"the old revolver");
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(Card()->Body().hasFocus());
    EXPECT_TRUE(QRegularExpression("^[01][0-9]/[0-3][0-9]/[0-9]{2}, 1?[0-9]:[0-5][0-9] [AP]M$")
                    .match(Card()->DateLabel().text())
                    .hasMatch())
        << Card()->DateLabel().text().toStdString();
    QTest::keyClicks(&Card()->Body(), "Loaded");
    QTest::keyClick(&Card()->Body(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(Card()->TitleBox().hasFocus());
    QTest::keyClicks(&Card()->TitleBox(), "Gun");
    QTest::keyClick(&Card()->TitleBox(), Qt::Key_Escape);
    Idle(150);

    EXPECT_EQ(Card(), nullptr);
    EXPECT_TRUE(Editor().hasFocus());
    EXPECT_EQ(Note(id)->GetName(), "Gun");
    EXPECT_EQ(BodyOf(*Note(id)), "Loaded");

    // Undoing the last change brings the card back, with the cursor in the field that changed.
    Press(QKeySequence::Undo);
    Idle();
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Note(id)->GetName(), "");
    EXPECT_TRUE(Card()->TitleBox().hasFocus());
    EXPECT_EQ(Card()->TitleBox().text(), "");
}

/// The words that a screen reader hears are misspelt in the body, from its runs' text attributes.
QStringList HeardMisspelt(PXCRichEditCtrl& body) {
    PXRichEditAccessible::Install();
    auto* reader = dynamic_cast<QAccessibleTextInterface*>(
        dynamic_cast<PXRichEditAccessible*>(QAccessible::queryAccessibleInterface(&body)));
    if (!reader)
        return {"no reader"};
    QStringList words;
    for (int offset = 0, start = 0, end = 0; offset < reader->characterCount(); offset = std::max(end, offset + 1)) {
        if (reader->attributes(offset, &start, &end).split(';').contains("invalid:spelling"))
            words.append(reader->text(start, end));
    }
    return words;
}

/// Right-clicks the body in the word at the offset and chooses the entry of that title; the titles it offered.
QStringList ChooseInBodyMenu(PXCRichEditCtrl& body, int offset, const QString& title) {
    QTextCursor cursor(body.document());
    cursor.setPosition(offset);
    const QPoint at = body.cursorRect(cursor).center();
    const NextPopupMenu menu([title](QMenu& shown) {
        for (QAction* action : shown.actions()) {
            if (action->text().remove('&') == title) {
                action->trigger();
                return;
            }
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, body.viewport()->mapToGlobal(at));
    QApplication::sendEvent(body.viewport(), &event);
    return QStringList(menu.offered).replaceInStrings("&", "");
}

TEST_F(NoteCardTest, TabGoesRoundTheCardFromTheTitleToTheBodyAndBackToTheDeleteButton) {
    InsertNoteOn(u"the old revolver");
    ASSERT_NE(Card(), nullptr);
    Card()->TitleBox().setFocus();
    QTest::keyClick(&Card()->TitleBox(), Qt::Key_Tab);
    EXPECT_TRUE(Card()->Body().hasFocus());

    Card()->TitleBox().setFocus();
    QTest::keyClick(&Card()->TitleBox(), Qt::Key_Tab, Qt::ShiftModifier);
    const QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->accessibleName(), "Delete ScriptNote");
}

TEST_F(NoteCardTest, TheBodyIsMarkedAsTypedAndItsMenuOffersRemediesAndSynonymsAsOneStepEach) {
    const int id = InsertNoteOn(u"the old revolver");
    ASSERT_NE(Card(), nullptr);
    PXCRichEditCtrl& body = Card()->Body();
    ASSERT_TRUE(body.hasFocus());
    QTest::keyClicks(&body, "They recieve a large boat.");
    Idle(1000);
    ASSERT_NE(Dialogs().GetSpellChecker(), nullptr) << "the open card's body has a checker";
    EXPECT_EQ(HeardMisspelt(body), QStringList{"recieve"});
    ASSERT_EQ(body.extraSelections().size(), 1) << "the wave under the word";
    EXPECT_EQ(body.extraSelections()[0].cursor.selectedText(), "recieve");
    if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty()) {
        for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
            PWThemeCommand(theme).Execute();
            Idle(100);
            body.window()->grab().save(folder + "/Spelling in a note - " + theme + ".png");
        }
        PWThemeCommand(PWThemeIdConstants::kFileMode).Execute();
        Idle(100);
    }

    // The first remedy replaces the word, and the box's own undo takes it back in one step.
    QStringList offered = ChooseInBodyMenu(body, 7, "receive");
    Idle();
    EXPECT_THAT(offered.mid(0, 3), testing::ElementsAre("Cut", "Copy", "Paste"));
    EXPECT_TRUE(offered.contains("receive")) << offered.join(", ").toStdString();
    EXPECT_EQ(body.toPlainText().toStdString(), "They receive a large boat.");
    Idle(1000);
    EXPECT_TRUE(HeardMisspelt(body).isEmpty());
    EXPECT_TRUE(body.extraSelections().isEmpty());
    // The menu's window gives the keys back as it closes, here by hand.
    body.setFocus();
    ASSERT_TRUE(body.Undo());
    EXPECT_EQ(body.toPlainText().toStdString(), "They recieve a large boat.");
    ASSERT_TRUE(body.Redo());

    // A synonym of the word at the caret replaces it too, in its case.
    offered = ChooseInBodyMenu(body, 16, "big");
    Idle();
    EXPECT_TRUE(offered.contains("big")) << offered.join(", ").toStdString();
    EXPECT_EQ(body.toPlainText().toStdString(), "They receive a big boat.");
    body.window()->activateWindow();
    body.setFocus();
    Idle(50);
    QTest::keyClick(&body, Qt::Key_Escape);
    Idle(150);
    EXPECT_EQ(BodyOf(*Note(id)), "They receive a big boat.");
    EXPECT_EQ(Dialogs().GetSpellChecker(), nullptr) << "the checker goes with the card";
}

TEST_F(NoteCardTest, UndoingAChangeOfTheBodyShowsTheOldBodyAndKeepsIt) {
    const int id = InsertNoteOn(u"the old revolver");
    QTest::keyClicks(&Card()->Body(), "Loaded");
    QTest::keyClick(&Card()->Body(), Qt::Key_Escape);
    Idle(150);
    ASSERT_EQ(BodyOf(*Note(id)), "Loaded");

    // The card comes back with the cursor in the body, which shows the body as it was before.
    Press(QKeySequence::Undo);
    Idle();
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(Card()->Body().hasFocus());
    EXPECT_EQ(Card()->Body().toPlainText(), "");
    EXPECT_EQ(BodyOf(*Note(id)), "");
    // Leaving it writes nothing back over the undo; typing there still counts.
    QTest::keyClick(&Card()->Body(), Qt::Key_Escape);
    Idle(150);
    EXPECT_EQ(BodyOf(*Note(id)), "");
    Press(QKeySequence::Redo);
    Idle();
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->Body().toPlainText(), "Loaded");
    QTest::keyClicks(&Card()->Body(), ", six");
    QTest::keyClick(&Card()->Body(), Qt::Key_Escape);
    Idle(150);
    EXPECT_EQ(BodyOf(*Note(id)), "Loaded, six");
}

TEST_F(NoteCardTest, StepsInPlaceAtOnePlaceAndScrollsToAnother) {
    const int first = InsertNoteOn(u"the old revolver");
    const int second = InsertNoteOn(u"the old revolver");
    const int third = InsertNoteOn(u"does not");
    ASSERT_EQ(Dialogs().GetCurrentNoteId(), third);

    // From another place the script scrolls there; at the same place the card is replaced where it stands.
    Text().SetEngineSelection(PWRangeSpec(0));
    Click(Card()->GetPopover(), "Previous Note");
    Idle();
    EXPECT_EQ(Dialogs().GetCurrentNoteId(), second);
    const QPoint placed = Card()->GetPopover().pos();
    Click(Card()->GetPopover(), "Previous Note");
    Idle();
    EXPECT_EQ(Dialogs().GetCurrentNoteId(), first);
    EXPECT_EQ(Card()->GetPopover().pos(), placed);
    Click(Card()->GetPopover(), "Previous Note");
    Idle();
    EXPECT_EQ(Dialogs().GetCurrentNoteId(), third);
    // Stepping opens the new card at its marker, never one that is fading out.
    EXPECT_TRUE(Card()->GetPopover().IsShown());
    EXPECT_EQ(Descendants<PXCRichEditCtrl>(Card()->GetPopover()).size(), 1);
}

TEST_F(NoteCardTest, ANoteThatGoesWhileItsCardIsOpenClosesItUnsaved) {
    const int id = InsertNoteOn(u"the old revolver");
    const auto note = Note(id);
    QTest::keyClicks(&Card()->Body(), "Half-written");
    // As the words of its anchor go, with the note kept for their undo.
    Notes().RemoveNotesIn(PWRange(OffsetOf(u"lifts"), OffsetOf(u" and")));
    Idle(150);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(Note(id), nullptr);
    EXPECT_EQ(BodyOf(*note), "");
}

TEST_F(NoteCardTest, TheTypeListEndsInANewTypeAndTheDeleteButtonDeletesOneUndoStep) {
    const int id = InsertNoteOn(u"the old revolver");
    QComboBox& types = Card()->TypeList();
    EXPECT_EQ(types.currentText(), "None");
    EXPECT_EQ(types.itemText(types.count() - 1), "New Type...");

    dialogs->inputs.push_back("Props");
    types.setCurrentIndex(types.count() - 1);
    types.activated(types.count() - 1);
    Idle();
    EXPECT_EQ(Note(id)->GetType(), "Props");
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->TypeList().currentText(), "Props");

    Click(Card()->GetPopover(), "Delete ScriptNote");
    Idle();
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(Note(id), nullptr);
    Press(QKeySequence::Undo);
    EXPECT_NE(Note(id), nullptr);
}

TEST_F(NoteCardTest, ClosingTheScriptWritesTheOpenCardFirst) {
    const int id = InsertNoteOn(u"the old revolver");
    QTest::keyClicks(&Card()->Body(), "Kept");
    const auto note = Note(id);
    EXPECT_TRUE(Run(CommandId::Close));
    Idle();
    EXPECT_EQ(BodyOf(*note), "Kept");
}

TEST_F(NoteCardTest, WordsCopiedFromTheBodyTravelAsAScrapWithTheirLook) {
    InsertNoteOn(u"the old revolver");
    PXCRichEditCtrl& body = Card()->Body();
    QTest::keyClicks(&body, "plain ");
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    body.mergeCurrentCharFormat(bold);
    QTest::keyClicks(&body, "loud");
    body.selectAll();
    QTest::keySequence(&body, QKeySequence::Copy);

    const QMimeData* content = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->text(), "plain loud") << "other programs get the words as usual";
    ASSERT_TRUE(PXClipboard::Holds(*content, clipboard_formats::Scrap()));
    PWMemObject scrap = PXClipboard::Read(*content, clipboard_formats::Scrap());
    PWStyledText pasted;
    pasted.PasteFromMemory(scrap, PWDocumentRangeSpec());
    EXPECT_EQ(pasted.GetText(PWDocumentRangeSpec()), "plain loud");
    EXPECT_EQ(pasted.GetFontDesc(PWRangeSpec(6, 10)).GetStyle() & PWStyleBits::Bold, PWStyleBits::Bold);
    EXPECT_EQ(pasted.GetFontDesc(PWRangeSpec(0, 5)).GetStyle() & PWStyleBits::Bold, 0);
}

TEST_F(NoteCardTest, TheBodyKeepsItsCaseItsSheetsAndALongTextThroughTheEditor) {
    PXCRichEditCtrl editor;
    const auto note = Notes().CreateNote(kNoNoteId);
    PWStyledText& body = *note->GetText();
    const std::string words = std::string(10'000, 'w');
    body.SetText("shout\r" + words, PWDocumentRangeSpec());
    body.SetFontDesc(PWFontDesc::StyleOn(PWStyleBits::AllCaps | PWStyleBits::Bold), PWRangeSpec(0, 5), false);
    const int sheet = body.GetParagraphStyleSheetAt(0);

    editor.SetTextMaker([&] {
        auto made = std::make_shared<PWStyledText>();
        Notes().FormatNoteBody(*made);
        return made;
    });
    editor.SetEngineText(&body);
    EXPECT_EQ(editor.GetText(0, 5), "shout");
    const auto back = editor.CreateStyledText();
    EXPECT_EQ(back->GetText(PWDocumentRangeSpec()), "shout\r" + words);
    EXPECT_EQ(back->GetFontDesc(PWRangeSpec(0, 5)).GetStyle() & (PWStyleBits::AllCaps | PWStyleBits::Bold),
              PWStyleBits::AllCaps | PWStyleBits::Bold);
    EXPECT_EQ(back->GetFontDesc(PWRangeSpec(6, 9)).GetStyle() & PWStyleBits::Bold, 0);
    EXPECT_EQ(back->GetParagraphStyleSheetAt(0), sheet);
    EXPECT_EQ(editor.GetText().find('\n'), std::string::npos);
}

TEST_F(NoteCardTest, AClickOpensOnlyWebAndMailAddresses) {
    const ScopedFake<PWApplicationLauncher, RecordingLauncher> launcher;
    InsertNoteOn(u"the old revolver");
    PXCRichEditCtrl& body = Card()->Body();
    body.setPlainText("see file:///etc/passwd or https://example.org now");
    for (const QString& word : {QString("passwd"), QString("example")}) {
        QTextCursor cursor = body.document()->find(word);
        cursor.setPosition(cursor.selectionStart() + 1);
        const QPoint at = body.cursorRect(cursor).center();
        QTest::mouseClick(body.viewport(), Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(launcher->opened, std::vector<std::string>{"https://example.org"});
}

TEST(NoteCardPlacement, StandsBesideItsMarkerWithinTheWindow) {
    const QRect visible(0, 0, 800, 600);
    const QSize card(300, 200);
    struct Case {
        QRect anchor;
        QPoint expected;
    } const cases[] = {
        {{100, 300, 13, 13}, {125, 206}}, // to the right, centred on the marker
        {{700, 300, 13, 13}, {388, 206}}, // no room on the right: to the left
        {{100, -50, 13, 13}, {125, 0}},   // above the view: at its top edge
        {{100, 590, 13, 13}, {125, 400}}, // at the bottom: held inside
    };
    for (const Case& test : cases)
        EXPECT_EQ(PXScriptNotePopover::Place(test.anchor, visible, card, 12), test.expected) << test.anchor.y();

    // A window too small for the card keeps its top and its left edge, title and buttons, in the window.
    EXPECT_EQ(PXScriptNotePopover::Place({100, 50, 13, 13}, {0, 0, 800, 150}, card, 12), QPoint(125, 0));
    EXPECT_EQ(PXScriptNotePopover::Place({200, 300, 13, 13}, {0, 0, 400, 600}, card, 12), QPoint(0, 206));
}

TEST_F(NoteCardTest, RedoInATitleBeingTypedLeavesTheScriptAlone) {
    const int id = InsertNoteOn(u"the old revolver");
    QTest::keyClick(&Card()->Body(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClicks(&Card()->TitleBox(), "Gun");
    QTest::keyClick(&Card()->TitleBox(), Qt::Key_Escape);
    Idle(150);
    Press(QKeySequence::Undo);
    Idle();
    ASSERT_NE(Card(), nullptr);
    ASSERT_TRUE(Card()->TitleBox().hasFocus());
    ASSERT_EQ(Note(id)->GetName(), "");

    QTest::keyClicks(&Card()->TitleBox(), "Rifle");
    QTest::keyClick(&Card()->TitleBox(), Qt::Key_Y, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(Note(id)->GetName(), "") << "the script's redo waits while the title has typing of its own";
    EXPECT_EQ(Card()->TitleBox().text(), "Rifle");
}

TEST_F(NoteCardTest, AnOpenCardStaysInSightAsTheWindowShrinks) {
    InsertNoteOn(u"the old revolver");
    ASSERT_NE(Card(), nullptr);
    PXPopover& card = Card()->GetPopover();
    Editor().window()->resize(500, 300);
    Idle();
    const QRect within = card.parentWidget()->rect();
    ASSERT_LT(within.height(), card.height()) << "the window should have become smaller than the card";
    EXPECT_TRUE(within.contains(card.geometry().topLeft())) << card.geometry().x() << "," << card.geometry().y();
    EXPECT_LE(card.geometry().right(), within.right());
}

TEST_F(NoteCardTest, AnOpenCardTakesTheThemeAsItChanges) {
    InsertNoteOn(u"the old revolver");
    ASSERT_NE(Card(), nullptr);
    for (const char* theme : {PWThemeIdConstants::kNightMode, PWThemeIdConstants::kFileMode}) {
        PWThemeCommand(theme).Execute();
        Idle(100);
        const QPalette expected = QApplication::palette();
        for (const QWidget* widget :
             {static_cast<QWidget*>(&Card()->GetPopover()), static_cast<QWidget*>(&Card()->Body())}) {
            EXPECT_EQ(widget->palette().color(QPalette::Window), expected.color(QPalette::Window)) << theme;
            EXPECT_EQ(widget->palette().color(QPalette::Base), expected.color(QPalette::Base)) << theme;
        }
        for (const QLabel* byLine : {&Card()->WriterLabel(), &Card()->DateLabel()})
            EXPECT_EQ(byLine->palette().color(QPalette::WindowText), QColor(128, 128, 128)) << theme;
        const QImage shown = Card()->GetPopover().grab().toImage();
        const QColor middle = shown.pixelColor(shown.rect().center());
        EXPECT_EQ(middle.lightness() < 128, theme == std::string_view(PWThemeIdConstants::kNightMode))
            << theme << ": the body's ground is " << middle.name().toStdString();
    }
}

} // namespace
