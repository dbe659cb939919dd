#include "tests/views/support/TextWindowTest.h"

#include "core/commands/ContextMenuLists.h"
#include "core/fonts/PWLanguageUtils.h"
#include "core/messaging/PWMessageHandler.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/RangeSpecs.h"
#include "editing/compare/PWCompareDocument.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/scenes/PWScene.h"
#include "tests/views/support/PaintedRegion.h"
#include "text/undo/PWUndoMgr.h"
#include "views/commands/PXCommandActions.h"
#include "views/controls/PXPopover.h"
#include "views/controls/PXPopoverDelegate.h"
#include "views/text/PXKeystrokeRepaint.h"
#include "views/text/PXOmittedSceneWindow.h"
#include "views/text/PXRulerView.h"
#include "views/text/PXStyledTextEdit.h"
#include "views/text/PXTextAreaProvider.h"
#include "views/text/PXTextPaneDragAndDrop.h"

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <set>

namespace {

void Type(QWidget& window, std::string_view keys) {
    for (const char key : keys) {
        if (key == '\n' || key == '\t')
            QTest::keyClick(&window, key == '\n' ? Qt::Key_Return : Qt::Key_Tab);
        else
            QTest::keyClick(&window, key);
    }
}

void Drag(QWidget* widget, const QPoint& from, const QPoint& to) {
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &move);
}

bool Drop(PXEngineWindow& window, const QMimeData& data, const QPoint& point, Qt::KeyboardModifiers modifiers = {}) {
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(window.viewport(), &enter);
    QDropEvent drop(point, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(window.viewport(), &drop);
    return drop.isAccepted();
}

/// How often Qt has asked for an accessible interface that it had not made yet.
int gInterfacesAskedFor = 0;

QAccessibleInterface* CountInterfaceAskedFor(const QString& /*className*/, QObject* /*object*/) {
    ++gInterfacesAskedFor;
    return nullptr;
}

/// Collects what a widget is asked to paint.
struct PaintLog {
    PaintLog(QWidget* widget, DrivenScheduler& scheduler) : paints(*widget), scheduler(scheduler) {}
    /// The height of what has been painted since the last call, with the program's clock moved on that far first.
    int TakeHeight(PWTicks ticks = 0) {
        if (ticks > 0)
            scheduler.Advance(ticks);
        QApplication::processEvents();
        return std::exchange(paints.region, {}).boundingRect().height();
    }
    /// How many paints since the last call took in the whole widget.
    int TakeWholes() { return std::exchange(paints.wholes, 0); }

    PaintedRegion paints;
    DrivenScheduler& scheduler;
};

TEST_F(TextWindowTest, KeysGoFromElementToElementAndAClickInTheListCompletesACue) {
    PXSPDisplay& window = Open({{"Action", ""}});
    Type(window, "Rain.\n\tAARON\nHello.\n");
    PXCommandRouter::Get().Execute(CommandId::Character);
    Type(window, "A");
    QListWidget* list = static_cast<PXTypewiseWindow&>(PWTypewiseMgr::GetInstance()->GetWindow()).GetList();
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_TRUE(window.hasFocus());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(
        Dump(),
        (Paragraphs{{"Action", "Rain."}, {"Character", "AARON"}, {"Dialogue", "Hello."}, {"Character", "AARON"}}));
}

TEST_F(TextWindowTest, TheTypewiseListIsAsWideAsTheLongestNameThatTypingLearnt) {
    PXSPDisplay& window = Open({{"Action", ""}});
    Type(window,
         "Rain.\n\tTHE OLD LIGHTHOUSE KEEPER FROM THE FAR SIDE OF THE BAY WHO COMES ONLY AT THE LOWEST TIDE\nHello.\n");
    PXCommandRouter::Get().Execute(CommandId::Character);
    Type(window, "T");
    QListWidget* list = static_cast<PXTypewiseWindow&>(PWTypewiseMgr::GetInstance()->GetWindow()).GetList();
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0)) << "the name shows whole";
}

// Qt makes a widget's accessible interface at the first change that it would tell a screen reader of, whether or not
// one listens; every factory is asked in turn.
TEST_F(TextWindowTest, TheTypewiseListIsReadyBeforeTheFirstCueWhichMakesNoAccessibleInterface) {
    PXSPDisplay& window = Open({{"Action", ""}});
    Type(window, "Rain.\n\tAARON\nHello.\n");
    PXCommandRouter::Get().Execute(CommandId::Character);
    const auto& typewise = static_cast<PXTypewiseWindow&>(PWTypewiseMgr::GetInstance()->GetWindow());
    const QPointer<QListWidget> ready = typewise.GetList();
    ASSERT_TRUE(ready) << "made as the script took the keys";
    EXPECT_FALSE(ready->isVisible());

    gInterfacesAskedFor = 0;
    QAccessible::installFactory(CountInterfaceAskedFor);
    Type(window, "A");
    QAccessible::removeFactory(CountInterfaceAskedFor);
    EXPECT_EQ(gInterfacesAskedFor, 0);
    EXPECT_EQ(typewise.GetList(), ready.data());
    ASSERT_TRUE(ready && ready->isVisible());
    EXPECT_EQ(ready->count(), 1);
    EXPECT_EQ(ready->accessibleName().toStdString(), typewise.GetTitle());
}

TEST_F(TextWindowTest, TheTypewiseListOpensAgainAsItWasUntilTheColoursChange) {
    PXSPDisplay& window = Open({{"Action", ""}});
    Type(window, "Rain.\n\tAARON\nHello.\n");
    PXCommandRouter::Get().Execute(CommandId::Character);
    const auto& typewise = static_cast<PXTypewiseWindow&>(PWTypewiseMgr::GetInstance()->GetWindow());
    const auto reopen = [&] {
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(typewise.GetList()->isVisible());
        QTest::keyClick(&window, Qt::Key_Backspace);
        Type(window, "A");
        QListWidget* list = typewise.GetList();
        EXPECT_TRUE(list && list->isVisible() && list->count() == 1 && list->item(0)->text().contains("AARON"));
        return list;
    };
    Type(window, "A");
    const QPointer<QListWidget> first = typewise.GetList();
    ASSERT_TRUE(first && first->isVisible());

    EXPECT_EQ(reopen(), first) << "the hidden list opens again";
    // A change of theme gives the program new colours.
    const QPalette before = QApplication::palette();
    QPalette night = before;
    night.setColor(QPalette::Base, QColor(20, 20, 30));
    QApplication::setPalette(night);
    QListWidget* afresh = reopen();
    QApplication::setPalette(before);
    EXPECT_NE(afresh, first.data()) << "new colours make a new list";
    ASSERT_NE(afresh, nullptr);
    EXPECT_EQ(afresh->palette().color(QPalette::Base), QColor(20, 20, 30));
}

TEST_F(TextWindowTest, OnlyWhatAnInputMethodCommitsEntersTheScript) {
    PXSPDisplay& window = Open({{"Action", ""}});
    QInputMethodEvent composing("ni", {});
    QApplication::sendEvent(&window, &composing);
    QTest::keyClick(&window, Qt::Key_J, Qt::AltModifier);
    EXPECT_EQ(Text().GetLength(), 0);
    EXPECT_FALSE(document->CanUndo());

    QInputMethodEvent committed;
    committed.setCommitString("你😀");
    QApplication::sendEvent(&window, &committed);
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "你😀"}}));
}

// Back on a Latin keyboard after a language's own font, a header or title page returns to the screenplay font, as a
// script's element without a font of its own would.
TEST_F(TextWindowTest, AnyTextWindowTypesLatinAfterALanguageFontInTheScreenplayFont) {
    struct LatinKeyboard : PWLanguageUtils {};
    const PWScopedInstance<PWLanguageUtils> keyboard(std::make_unique<LatinKeyboard>());
    const auto text = std::make_shared<PWStyledText>();
    text->SetText("x", PWRangeSpec(0));
    text->SetFontDesc(PWFontDesc(PWFontSpec("Sans Devanagari Penwick")), PWRangeSpec(0, 1), false);
    text->SetSelection(PWRangeSpec(1));
    auto* window = new PXEngineWindow(text);
    frame.layout()->addWidget(window);
    frame.show();
    window->SetFocus();
    QApplication::processEvents();
    Type(*window, "a");
    ASSERT_EQ(text->GetText(PWRangeSpec(0, 2)), "xa");
    EXPECT_EQ(text->GetFontDesc(PWRangeSpec(1, 2)).GetName(), "Courier Penwick");
}

// Whatever the keyboard says of its language, text that an input method commits a character at a time keeps one
// font per writing system, the one that the same text pasted at once takes.
TEST_F(TextWindowTest, TextTypedACharacterAtATimeTakesTheFontsOfTheSameTextPasted) {
    struct LatinKeyboard : PWLanguageUtils {};
    const PWScopedInstance<PWLanguageUtils> keyboard(std::make_unique<LatinKeyboard>());
    const QString typed = QString::fromUtf8("Hi 日本語です мир, мир 안녕 你好 😀😀 😀");
    PXSPDisplay& window = Open({{"Action", ""}, {"Action", ""}});
    for (const char32_t character : typed.toUcs4()) {
        QInputMethodEvent committed;
        committed.setCommitString(QString::fromUcs4(&character, 1));
        QApplication::sendEvent(&window, &committed);
    }
    const int length = static_cast<int>(typed.size());
    const int pasted = length + 1;
    Text().ReplaceText(typed.toStdString(), PWRangeSpec(pasted));
    ASSERT_EQ(Dump(), (Paragraphs{{"Action", typed.toStdString()}, {"Action", typed.toStdString()}}));
    std::set<std::string> fonts;
    for (int offset = 0; offset < length; ++offset) {
        const std::string font = Text().GetFontDesc(PWRangeSpec(offset, offset + 1)).GetName();
        EXPECT_EQ(font, Text().GetFontDesc(PWRangeSpec(pasted + offset, pasted + offset + 1)).GetName())
            << "at " << offset;
        fonts.insert(font);
    }
    EXPECT_EQ(fonts, (std::set<std::string>{"Courier Penwick", "Sans Mono CJK Penwick", "Sans Devanagari Penwick"}));
}

TEST_F(TextWindowTest, TheMouseSelectsAtAnyZoomAndScrollsWhenHeldOutside) {
    Paragraphs paragraphs(80, {"Action", "One two three. Four five."});
    PXSPDisplay& window = Open(paragraphs);
    QWidget* view = window.viewport();
    for (const int zoom : {100, 175}) {
        window.SetZoomPercent(zoom);
        scheduler.Advance(1000);
        Drag(view, PointAt(window, 4), PointAt(window, 13));
        Type(window, "x");
        QTest::mouseRelease(view, Qt::LeftButton, {}, PointAt(window, 13));
        EXPECT_EQ(window.GetSelection(), PWRange(4, 13));
        scheduler.Advance(1000);
        QTest::mouseClick(view, Qt::LeftButton, {}, PointAt(window, 9));
        EXPECT_EQ(window.GetSelection(), PWRange(9, 9));
        scheduler.Advance(100);
        QTest::mouseClick(view, Qt::LeftButton, {}, PointAt(window, 9));
        EXPECT_EQ(window.GetSelection().start, 8);
        scheduler.Advance(1000);
        QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, PointAt(window, 21));
        EXPECT_EQ(window.GetSelection().start, 15);
    }
    EXPECT_EQ(Dump(), paragraphs);

    Drag(view, PointAt(window, 0), {300, view->height() + 40});
    scheduler.Advance(500);
    EXPECT_GT(window.verticalScrollBar()->value(), 0);
}

TEST_F(TextWindowTest, TwoWindowsOfOneTextScrollApartAndComeToRest) {
    PXSPDisplay& first = Open(GenerateScreenplay(5));
    PXSPDisplay& second = AddWindow();
    second.setMaximumWidth(500);
    first.verticalScrollBar()->setValue(900);
    PaintLog log(first.viewport(), scheduler);
    log.TakeHeight();
    Type(second, "x");
    EXPECT_GT(log.TakeHeight(PXKeystrokeRepaint::kPause), 0);
    EXPECT_EQ(log.TakeHeight(), 0);
    EXPECT_EQ(second.GetScrollPosition().y, 0);

    first.SetFocus();
    EXPECT_EQ(Text().GetScrollPosition().y, 900);
    delete &first;
    second.SetFocus();
    EXPECT_EQ(Text().GetScrollPosition().y, 0);

    document.reset();
    Type(second, "a\n");
    QTest::mouseClick(second.viewport(), Qt::LeftButton);
    second.viewport()->repaint();
    EXPECT_FALSE(PXCommandRouter::Get().Execute(CommandId::Bold));
}

TEST_F(TextWindowTest, ACaretsRepaintDrawsWhatTheWholePaintDrawsThere) {
    // The typewriter's frame spans the page, through the caret's sliver.
    PWPreference().Save("typewriter.scroll", "all");
    PWPreference().Save("typewriter.view", "rect");
    PXSPDisplay& window = Open({{"Scene Heading", "EXT. QUAY - NIGHT"},
                                {"Action", "Ärger über Öl: jagged quays, gyp, ÉÀÎ Ÿ Ǻ e\u0301 and more."},
                                {"Character", "JÖRG"},
                                {"Dialogue", "Quietly, Ångström, pygmy yaks."}});
    QWidget* view = window.viewport();
    const auto paint = [&](const QRect& rect) {
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        view->render(&image, rect.topLeft(), rect);
        return image;
    };
    const int length = Text().GetLength();
    for (const int offset : {0, 3, 20, 24, 40, length - 12, length - 1}) {
        scheduler.Advance(1000);
        QTest::mouseClick(view, Qt::LeftButton, {}, PointAt(window, offset));
        QApplication::processEvents();
        const QRect caret = window.inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(-view->pos());
        ASSERT_FALSE(caret.isEmpty()) << offset;
        const QImage whole = paint(view->rect());
        // The caret's own rectangle, and wider ones, that cut through the glyphs on both sides.
        for (const QRect sliver : {caret, caret.adjusted(-1, 0, 1, 0), caret.adjusted(-3, -2, 3, 2)})
            EXPECT_EQ(paint(sliver).copy(sliver), whole.copy(sliver)) << offset;
    }
}

// What a key that moves lines paints is told in KeystrokeScrollTests.cpp.
TEST_F(TextWindowTest, AKeyRepaintsItsParagraphAtOnceAndTheRestWhenTheTypingPauses) {
    PXSPDisplay& window = Open(Paragraphs(30, {"Action", "A line."}));
    const int all = window.viewport()->height();
    PaintLog log(window.viewport(), scheduler);
    log.TakeHeight(1000);
    log.TakeWholes();
    constexpr PWTicks kPause = PXKeystrokeRepaint::kPause;
    // Each key's pause, counted from the first key: one that comes within it puts the whole paint off.
    for (const std::vector<PWTicks>& keys : {std::vector<PWTicks>{0}, std::vector<PWTicks>{0, 200}}) {
        PWTicks now = 0;
        for (const PWTicks at : keys) {
            log.TakeHeight(at - now);
            now = at;
            Type(window, "x");
            const int painted = log.TakeHeight();
            EXPECT_TRUE(painted > 0 && painted < all / 8) << painted;
        }
        log.TakeHeight(kPause - 1);
        EXPECT_EQ(log.TakeWholes(), 0) << keys.size() << " keys, a tick before the pause";
        EXPECT_EQ(log.TakeHeight(1), all);
        log.TakeHeight(1000);
        EXPECT_EQ(log.TakeWholes(), 1) << keys.size() << " keys, at the pause and after";
    }
}

TEST_F(TextWindowTest, UndoAndRedoOfKeysRepaintAsKeysDoAndOtherStepsPassToTheShortcut) {
    // As in the main window: its shortcuts, and the document behind the script's window answering Undo and Redo.
    PXCommandActions::InstallShortcuts(frame);
    PXCommandMap documentCommands;
    documentCommands.On(CommandId::Undo, [this] { document->PWUndoCmdHandler::Undo(); });
    documentCommands.On(CommandId::Redo, [this] { document->PWUndoCmdHandler::Redo(); });
    PXCommandRouter::Get().SetRouteSource([&] {
        const auto* focused = dynamic_cast<PXTextWindow*>(frame.focusWidget());
        return focused ? PXCommandRoute{&focused->GetCommands(), &documentCommands} : PXCommandRoute();
    });
    PXSPDisplay& window = Open(Paragraphs(30, {"Action", "A line."}));
    const Paragraphs before = Dump();
    const int all = window.viewport()->height();
    const auto claims = [&window](const QKeySequence& keys) {
        QKeyEvent override(QEvent::ShortcutOverride, keys[0].key(), keys[0].keyboardModifiers());
        QApplication::sendEvent(&window, &override);
        return override.isAccepted();
    };
    const QKeySequence undo(Qt::ControlModifier | Qt::Key_Z);
    const QKeySequence redo(Qt::ControlModifier | Qt::Key_Y);
    PaintLog log(window.viewport(), scheduler);
    Type(window, "xy");
    log.TakeHeight(PXKeystrokeRepaint::kPause);
    const Paragraphs typed = Dump();
    ASSERT_NE(typed, before);

    struct Step {
        QKeySequence keys;
        const Paragraphs& result;
        int caret;
    };
    for (const Step& step : {Step{undo, before, 0}, Step{redo, typed, 2}}) {
        EXPECT_TRUE(claims(step.keys));
        QTest::keySequence(&window, step.keys);
        EXPECT_EQ(Dump(), step.result);
        EXPECT_EQ(Text().GetSelectionOffsets(), PWGenericRange(step.caret, step.caret));
        const int painted = log.TakeHeight();
        EXPECT_TRUE(painted > 0 && painted < all / 8) << painted;
        EXPECT_EQ(log.TakeHeight(PXKeystrokeRepaint::kPause), all);
    }

    // Taking back an Enter moves every line below it: all is painted at once.
    Type(window, "\n");
    log.TakeHeight(PXKeystrokeRepaint::kPause);
    QTest::keySequence(&window, undo);
    EXPECT_EQ(Dump(), typed);
    EXPECT_EQ(log.TakeHeight(), all);

    // With revision colours, a page's colour follows any of its letters: the undo of a key repaints all, as the key.
    Text().GetRevisionMgr().SetShowPageColor(true);
    Type(window, "z");
    log.TakeHeight(PXKeystrokeRepaint::kPause);
    QTest::keySequence(&window, undo);
    EXPECT_EQ(Dump(), typed);
    EXPECT_EQ(log.TakeHeight(), all);
    Text().GetRevisionMgr().SetShowPageColor(false);

    // A step of another kind may change any line: the window leaves its key to the shortcut, as before.
    ASSERT_TRUE(PXCommandRouter::Get().Execute(CommandId::SelectAll));
    ASSERT_TRUE(PXCommandRouter::Get().Execute(CommandId::Bold));
    const int steps = document->GetUndoMgr()->GetUndoCount();
    EXPECT_FALSE(claims(undo));
    QTest::keySequence(&window, undo);
    EXPECT_EQ(document->GetUndoMgr()->GetUndoCount(), steps - 1);
    EXPECT_EQ(log.TakeHeight(), all);
}

TEST_F(TextWindowTest, UndoShowsWhereItActs) {
    PXSPDisplay& window = Open(GenerateScreenplay(5));
    Type(window, "x");
    QTest::keyClick(&window, Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(window.verticalScrollBar()->value(), 1000);
    document->PWUndoCmdHandler::Undo();
    EXPECT_LT(window.verticalScrollBar()->value(), 100);
}

TEST_F(TextWindowTest, DraggedTextMovesOrIsCopiedButNeverIntoItself) {
    PXSPDisplay& source = Open({{"Action", "One two three four."}});
    PXSPDisplay& other = AddWindow();
    const auto drag = [&](int offset, Qt::KeyboardModifiers modifiers) {
        source.SetFocus();
        source.SelectRange(PWRange(4, 8), true);
        return Drop(other, *PXTextPaneDragAndDrop(source).MakeDragData(), PointAt(other, offset), modifiers);
    };
    EXPECT_FALSE(drag(6, {}));
    EXPECT_TRUE(drag(14, {}));
    EXPECT_EQ(Dump()[0].second, "One three two four.");
    document->PWUndoMgr::Undo();
    EXPECT_EQ(Dump()[0].second, "One two three four.");
    EXPECT_TRUE(drag(14, Qt::ControlModifier));
    EXPECT_EQ(Dump()[0].second, "One two three two four.");

    QMimeData script;
    script.setUrls({QUrl::fromLocalFile("/tmp/other.pwx")});
    EXPECT_FALSE(Drop(other, script, PointAt(other, 0)));
}

TEST_F(TextWindowTest, TheRulerShowsInEveryWindowAndDragsAnIndent) {
    PXSPDisplay& other = Open({{"Action", "Rain."}});
    PXSPDisplay& window = AddWindow();
    PXCommandRouter::Get().Execute(CommandId::Ruler);
    ASSERT_TRUE(other.IsRulerVisible() && window.IsRulerVisible());

    EXPECT_NEAR(window.GetPageRect().width, 8.5 * 96, 3);
    QWidget* ruler = window.childAt(1, 1);
    const int indent = Text().GetParagraphDesc(PWSelectionRangeSpec()).GetRightIndent();
    const QPoint marker(window.GetPageRect().x + indent * window.GetScale() / 100, PXRulerView::kHeight - 8);
    const QPoint inchBack = marker - QPoint(96, 0);
    Drag(ruler, marker, inchBack);
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, inchBack);
    EXPECT_EQ(Text().GetParagraphDesc(PWSelectionRangeSpec()).GetRightIndent(), indent - 72);
}

TEST_F(TextWindowTest, ListsAndStatusPanesFollowTheCaret) {
    PXSPDisplay& window = Open({{"Character", "JOHN (V.O.)"}, {"Dialogue", "Hello."}});
    PXCommandRouter& commands = PXCommandRouter::Get();
    const auto checked = [](const PWContextMenuItems& items) {
        std::string titles;
        for (const auto& item : items)
            titles += item->checked ? item->title.GetText() : "";
        return titles;
    };
    EXPECT_EQ(commands.GetState(CommandId::CurrentPage).text, "1  of  1");
    EXPECT_EQ(checked(window.GetContextMenuItems()), "&3. (V.O.)");
    EXPECT_EQ(checked(commands.GetList(CommandId::ElementList)), "Character");

    commands.Execute(CommandId::SelectAll);
    EXPECT_EQ(checked(commands.GetList(CommandId::ElementList)), "");
    commands.Execute(commands.GetList(CommandId::FontSizeList).front()->commandId);
    EXPECT_EQ(commands.GetState(CommandId::FontSizeList).text, "8");

    EXPECT_FALSE(commands.Execute(CommandId::TypewriterFrame));
    commands.Execute(CommandId::TypewriterMode);
    EXPECT_TRUE(commands.Execute(CommandId::TypewriterFrame));
    commands.Execute(CommandId::TypewriterMode);
}

// The ribbon names the alternates' toggle without the menus' access key and full stop.
TEST_F(TextWindowTest, TheAlternatesToggleIsNamedForTheRibbonOrForTheMenus) {
    Open({{"Action", "Rain."}});
    PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
    const PWScopedHandler restore([&prefs, ribbon = prefs.GetRibbonShown()] { prefs.SetRibbonShown(ribbon); });
    const bool shown = prefs.GetAltsShown();
    prefs.SetRibbonShown(true);
    EXPECT_EQ(PXCommandRouter::Get().GetState(CommandId::ShowAlts).text, shown ? "Hide Alts" : "Show Alts");
    prefs.SetRibbonShown(false);
    EXPECT_EQ(PXCommandRouter::Get().GetState(CommandId::ShowAlts).text, shown ? "Hide A&lts." : "Show A&lts.");
}

TEST_F(TextWindowTest, AScreenReaderReadsLinesAndHearsTheElement) {
    PXSPDisplay& window = Open({{"Action", "Rain falls."}, {"Character", ""}});

    PXTextAreaProvider* reader = ReaderOf(window);
    ASSERT_TRUE(reader);
    int start = 0;
    int end = 0;
    EXPECT_EQ(reader->textAtOffset(3, QAccessible::LineBoundary, &start, &end).toStdString(), "Rain falls.\n");
    EXPECT_EQ(reader->textAtOffset(6, QAccessible::WordBoundary, &start, &end).toStdString(), "falls");
    EXPECT_EQ(reader->offsetAtPoint(reader->characterRect(5).bottomLeft() + QPoint(1, -3)), 5);

    reader->setCursorPosition(12);
    EXPECT_EQ(HeardFrom(*reader, 0), "Character Element Blank");
    reader->Announce(PXTextAreaProvider::Announcement::PageNumber);
    EXPECT_EQ(reader->text(QAccessible::Description).toStdString(), "Page 1 of 1");

    document.reset();
    EXPECT_EQ(reader->text(0, 5), QString());
}

// A reader that reads on by words or sentences asks for the unit after the one it read, from any offset in it: each
// unit comes once (a word, and each space or mark between two), and the units join up from the first offset to the
// last. A full stop that no space follows, as in a number, ends no sentence.
TEST_F(TextWindowTest, AScreenReaderReadsOnByWordsAndSentencesWithoutReadingAnyTwice) {
    PXSPDisplay& window = Open({{"Action", "EXT. ORCHARD - DAY, then"}, {"Action", "Go. He ran 3.5 km... Then? A"}});
    PXTextAreaProvider* reader = ReaderOf(window);
    ASSERT_TRUE(reader);
    const std::pair<QAccessible::TextBoundaryType, std::string> readings[] = {
        {QAccessible::WordBoundary,
         "EXT|.| |ORCHARD| |-| |DAY|,| |then|\n|Go|.| |He| |ran| |3|.|5| |km|.|.|.| |Then|?| |A"},
        {QAccessible::SentenceBoundary, "EXT. |ORCHARD - DAY, then\n|Go. |He ran 3.5 km... |Then? |A"},
    };
    for (const auto& [unit, expected] : readings) {
        QStringList heard;
        int start = 0;
        int end = 0;
        heard << reader->textAtOffset(1, unit, &start, &end);
        while (end < reader->characterCount()) {
            const int formerEnd = end;
            heard << reader->textAfterOffset(end - 1, unit, &start, &end);
            ASSERT_EQ(start, formerEnd) << heard.join('|').toStdString();
            ASSERT_GT(end, formerEnd) << heard.join('|').toStdString();
        }
        EXPECT_EQ(heard.join('|').toStdString(), expected);

        for (int offset = heard.front().size(); offset < reader->characterCount(); ++offset) {
            const QString here = reader->textAtOffset(offset, unit, &start, &end);
            int beforeStart = 0;
            int beforeEnd = 0;
            const QString before = reader->textBeforeOffset(offset, unit, &beforeStart, &beforeEnd);
            EXPECT_FALSE(before.isEmpty()) << offset;
            EXPECT_EQ(beforeEnd, start) << offset << " in " << here.toStdString();
        }
    }
}

// The caret that moves while the keys are elsewhere, as the Navigator moves it to a scene, is announced nowhere: as the
// keys come back the reader hears the element that it is in now, where the description still told the one before.
TEST_F(TextWindowTest, TheElementThatTheCaretReachedWhileTheKeysWereElsewhereIsHeardAsTheyComeBack) {
    PXSPDisplay& window = Open({{"Action", "Rain falls."}, {"Character", "MARA"}});
    PXTextAreaProvider* reader = ReaderOf(window);
    ASSERT_TRUE(reader);
    EXPECT_EQ(HeardAt(*reader, 13), "Character Element");
    window.clearFocus();
    EXPECT_EQ(HeardAt(*reader, 2), "Character Element") << "nothing is told while the keys are elsewhere";
    window.SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(window.hasFocus());
    EXPECT_EQ(reader->text(QAccessible::Description).toStdString(), "Action Element");
}

// The element is heard as the caret comes into another paragraph, back across a paragraph's start as well as forward,
// and not again as Backspace takes away the end of the paragraph that it stays in, whether the reader hears of the
// edit before the caret's move or with it.
TEST_F(TextWindowTest, TheElementIsHeardAsTheCaretLeavesAParagraphEitherWayAndNotAsBackspaceShortensIt) {
    PXSPDisplay& window = Open({{"Action", "Rain falls."}, {"Character", "MARA"}, {"Action", "She waits."}});
    PXTextAreaProvider* reader = ReaderOf(window);
    ASSERT_TRUE(reader);
    const int cue = 12;
    reader->setCursorPosition(cue);
    EXPECT_EQ(HeardFrom(*reader, 0), "Character Element");
    reader->setCursorPosition(cue - 1);
    EXPECT_EQ(HeardFrom(*reader, cue), "Action Element") << "Left from the cue's start reaches the action before it";
    reader->setCursorPosition(cue);
    EXPECT_EQ(HeardFrom(*reader, cue - 1), "Character Element");

    int end = cue + 4;
    for (const bool toldFirst : {false, true}) {
        reader->setCursorPosition(end);
        reader->Announce(PXTextAreaProvider::Announcement::PageNumber);
        QTest::keyClick(&window, Qt::Key_Backspace);
        ASSERT_EQ(reader->cursorPosition(), end - 1);
        if (toldFirst)
            reader->Notify(notifications::kTextChanged);
        EXPECT_EQ(HeardFrom(*reader, end), "Page 1 of 1")
            << "Backspace at the cue's end stays in the cue, told first: " << toldFirst;
        --end;
    }
    EXPECT_EQ(Dump()[1].second, "MA");

    // What another writer deletes before the caret, with the window's selection held quiet, leaves this writer's
    // next move heard as before.
    reader->setCursorPosition(cue);
    EXPECT_EQ(HeardFrom(*reader, 0), "Character Element");
    {
        const PWScopedHandler quiet = window.HoldSelectionQuiet();
        Text().DeleteText(PWRangeSpec(PWRange(0, 5)));
        reader->Notify(notifications::kTextChanged);
    }
    const int cueNow = cue - 5;
    reader->setCursorPosition(cueNow - 1);
    EXPECT_EQ(HeardFrom(*reader, cueNow), "Action Element") << "Left after another writer's deletion";
}

TEST_F(TextWindowTest, OnlyTheCardsOverTheScriptAreItsChildrenOnTheBus) {
    PXSPDisplay& window = Open({{"Action", "Rain falls."}});
    // A frame of another kind over the script, as a label is, is not one of its cards.
    auto* label = new QLabel("Not a card", &window);
    label->show();

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&window);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->childCount(), 0);
    EXPECT_EQ(reader->child(0), nullptr);

    struct Card : PXPopoverDelegate {
        PXPopover& Make(QWidget& over) { return CreatePopover(over, PXPopover::kDefaultMargin); }
    } card;
    PXPopover& shown = card.Make(window);
    shown.Show({10, 10, 20, 20}, window, PXPopoverPreferredEdge::Below, false, 0);
    ASSERT_EQ(reader->childCount(), 1);
    EXPECT_EQ(reader->child(0)->object(), &shown);
}

/// The insertions and removals that a screen reader is told of: where, and how much.
std::vector<std::string> HeardEdits(PXTextAreaProvider& reader) {
    std::vector<std::string> heard;
    for (const PXTextAreaProvider::TextChange& change : reader.TakeTextChanges())
        heard.push_back((change.inserted ? "+" : "-") + std::to_string(change.offset) + " " +
                        (change.inserted ? change.text.toStdString() : std::to_string(change.text.size())));
    return heard;
}

// Another writer's edits land away from this writer's caret, which they leave where it was.
TEST_F(TextWindowTest, AScreenReaderIsToldOfAnotherWritersEditWhereItHappened) {
    PXSPDisplay& window = Open({{"Action", "Rain falls."}});
    PXTextAreaProvider* reader = ReaderOf(window);
    ASSERT_TRUE(reader);
    reader->setCursorPosition(11);
    (void)reader->TakeTextChanges();
    Text().InsertTextAt("Cold ", PWRangeSpec(0));
    EXPECT_THAT(HeardEdits(*reader), testing::ElementsAre("+0 Cold "));
    Text().RemoveRange(PWRangeSpec(PWRange(5, 10)));
    Text().InsertTextAt("!", PWRangeSpec(9));
    EXPECT_THAT(HeardEdits(*reader), testing::ElementsAre("-5 5", "+9 !"));
    EXPECT_EQ(reader->text(0, reader->characterCount()).toStdString(), "Cold fall!s.");

    // More edits than are kept between two tellings: the change is told at the caret, as before.
    for (int edit = 0; edit < 100; ++edit)
        Text().InsertTextAt("a", PWRangeSpec(0));
    reader->setCursorPosition(100);
    EXPECT_THAT(HeardEdits(*reader), testing::ElementsAre("+0 " + std::string(100, 'a')));
    EXPECT_THAT(HeardEdits(*reader), testing::IsEmpty());
}

TEST_F(TextWindowTest, AComparisonsStruckWordsReachTheBusStruckAndColoured) {
    TestScript current({{"Action", "Rain falls."}, {"Action", "She waits."}});
    TestScript chosen({{"Action", "Snow falls."}, {"Action", "She waits."}});
    ASSERT_TRUE(PWCompareDocument(&current.script, &chosen.script, &Text()).Compare());
    PXTextAreaProvider* reader = ReaderOf(AddWindow());
    ASSERT_TRUE(reader);
    ASSERT_EQ(reader->text(0, reader->characterCount()).toStdString(), "Rain Snow falls.\nShe waits.");

    struct Case {
        int offset;
        bool struck;
        std::string colour;
    };
    for (const Case& c :
         {Case{1, true, "rgb(255,0,0)"}, Case{6, false, "rgb(0,0,255)"}, Case{11, false, "rgb(0,0,0)"}}) {
        int start = 0;
        int end = 0;
        const std::string described = reader->attributes(c.offset, &start, &end).toStdString();
        // The bus's own name of a strike, which its bridge does not make of Qt's.
        EXPECT_EQ(described.find("strikethrough:true;") != std::string::npos, c.struck) << described;
        EXPECT_EQ(described.find("text-line-through-type:single;") != std::string::npos, c.struck) << described;
        EXPECT_NE(described.find("color:" + c.colour + ';'), std::string::npos) << described;
    }
}

// The asterisk that a comparison sets beside each line that differs is heard as the caret reaches such a line, after
// the element as a new paragraph is reached, and alone within one.
TEST_F(TextWindowTest, AComparisonsMarkOfAChangedLineIsHeardAsTheCaretReachesIt) {
    const std::string same = "The kettle sings on the stove while the window over the sink fogs";
    TestScript current({{"Action", "Rain falls."}, {"Action", "She waits."}, {"Action", same + " over slowly."}});
    TestScript chosen({{"Action", "Snow falls."}, {"Action", "She waits."}, {"Action", same + " over quickly."}});
    ASSERT_TRUE(PWCompareDocument(&current.script, &chosen.script, &Text()).Compare());
    PXTextAreaProvider* reader = ReaderOf(AddWindow());
    ASSERT_TRUE(reader);
    const int waits = OffsetOf(*reader, "She waits.");
    const int kettle = OffsetOf(*reader, "The kettle");
    const int slowly = OffsetOf(*reader, "slowly");
    ASSERT_GT(Text().GetLineRange(slowly).start, kettle) << "the last paragraph's change is on its second line";

    struct Step {
        int offset;
        std::string heard;
    };
    for (const Step& step : {Step{kettle + 4, "Action Element"}, Step{slowly, "Action Element, Changed Line"},
                             Step{kettle + 8, "Action Element"}, Step{3, "Action Element, Changed Line"},
                             Step{waits + 2, "Action Element"}, Step{slowly + 2, "Action Element, Changed Line"}}) {
        EXPECT_EQ(reader->IsLineMarkedAsChanged(step.offset), step.heard.ends_with("Changed Line")) << step.offset;
        EXPECT_EQ(HeardAt(*reader, step.offset), step.heard) << "at " << step.offset;
    }
}

// The mark that a revision set draws beside a revised line, for revised words or for a deletion, is heard with the
// set's name where the caret reaches that line, and only while the set's marks show.
TEST_F(TextWindowTest, ARevisionSetsMarkOfARevisedLineIsHeardWithTheSetsName) {
    const std::string same = "The kettle sings on the stove while the window over the sink fogs";
    PXSPDisplay& window =
        Open({{"Action", "Rain falls."}, {"Action", same + " over slowly."}, {"Action", "She waits."}});
    PWRevisionMgr& revisions = Text().GetRevisionMgr();
    const int red = revisions.GetActiveRevision().GetId();
    PXTextAreaProvider* reader = ReaderOf(window);
    ASSERT_TRUE(reader);
    const int kettle = OffsetOf(*reader, "The kettle");
    const int slowly = OffsetOf(*reader, "slowly");
    const int waits = OffsetOf(*reader, "waits");
    ASSERT_GT(Text().GetLineRange(slowly).start, kettle) << "the revised word is on its paragraph's second line";
    Text().SetRevisionMark(red, PWRange(slowly, slowly + 6));
    Text().GetDeletionMgr()->Add(red, waits);

    struct Step {
        int offset;
        std::string heard;
    };
    const auto walk = [&](std::initializer_list<Step> steps) {
        for (const Step& step : steps)
            EXPECT_EQ(HeardAt(*reader, step.offset), step.heard) << "at " << step.offset;
    };
    walk({{kettle + 4, "Action Element"},
          {slowly + 2, "Action Element, Revised Line, Red"},
          {kettle + 8, "Action Element"},
          {3, "Action Element"},
          {waits + 2, "Action Element, Revised Line, Red"}});

    revisions.GetActiveRevision().SetName("");
    walk({{kettle, "Action Element"}, {slowly, "Action Element, Revised Line"}});
    revisions.SetRevisionsShown(PWRevisionsShown::None);
    walk({{waits, "Action Element"}, {slowly, "Action Element"}});
}

// A dual dialogue's marks stand beside the lines of its columns, and the caret meets the folded block as one line:
// there the latest set among its columns' marks is heard, or a comparison's mark of a line that differs, as beside
// a single line; and each line of the block as it is unfolded for editing is heard for itself.
TEST_F(TextWindowTest, TheMarksBesideADualDialoguesColumnsAreHeardAsTheCaretReachesTheBlock) {
    PXSPDisplay& window = Open({{"Action", "Rain falls."},
                                {"Character", "ANNA"},
                                {"Dialogue", "Stay."},
                                {"Character", "BEN"},
                                {"Dialogue", "I cannot stay."},
                                {"Action", "She waits."}});
    PWRevisionMgr& revisions = Text().GetRevisionMgr();
    PXTextAreaProvider* reader = ReaderOf(window);
    ASSERT_TRUE(reader);
    const int cannot = OffsetOf(*reader, "cannot");
    Text().SetRevisionMark(revisions.GetActiveRevision().GetId(), PWRange(cannot, cannot + 6));
    const int anna = OffsetOf(*reader, "ANNA");
    const int block = Text().InsertDualDialogue(PWRangeSpec(anna), true, false);
    ASSERT_GE(block, 0);
    ASSERT_TRUE(Text().IsDualDialogueAt(block));
    const int waits = OffsetOf(*reader, "waits");
    ASSERT_GT(waits, block);
    const std::string element = Text().GetElement(block).GetName() + " Element";

    EXPECT_EQ(HeardAt(*reader, 2), "Action Element");
    EXPECT_EQ(HeardAt(*reader, block), element + ", Revised Line, Red") << "the right column's revised line";
    EXPECT_EQ(HeardAt(*reader, waits), "Action Element");
    revisions.GetActiveRevision().SetName("");
    EXPECT_EQ(HeardAt(*reader, block), element + ", Revised Line");
    revisions.SetRevisionsShown(PWRevisionsShown::None);
    EXPECT_EQ(HeardAt(*reader, waits), "Action Element");
    EXPECT_EQ(HeardAt(*reader, block), element) << "no mark shows beside the columns";
}

TEST_F(TextWindowTest, AComparisonsMarkBesideADualDialoguesColumnIsHeardAsTheCaretReachesTheBlock) {
    const auto draft = [](const std::string& reply) -> Paragraphs {
        return {{"Action", "Rain falls."}, {"Character", "ANNA"}, {"Dialogue", "Stay."},
                {"Character", "BEN"},      {"Dialogue", reply},   {"Action", "She waits."}};
    };
    TestScript mine(draft("I cannot stay."));
    TestScript theirs(draft("I will not stay."));
    ASSERT_TRUE(PWCompareDocument(&mine.script, &theirs.script, &Text()).Compare());
    PXTextAreaProvider* reader = ReaderOf(AddWindow());
    ASSERT_TRUE(reader);
    const int anna = OffsetOf(*reader, "ANNA");
    const int block = Text().InsertDualDialogue(PWRangeSpec(anna), true, false);
    ASSERT_GE(block, 0);
    const int waits = OffsetOf(*reader, "waits");
    const int rain = OffsetOf(*reader, "Rain");
    const std::string element = Text().GetElement(block).GetName() + " Element";

    for (const auto& [offset, heard] :
         {std::pair{waits, std::string("Action Element")}, std::pair{rain, std::string("Action Element")},
          std::pair{block, element + ", Changed Line"}, std::pair{waits, std::string("Action Element")}})
        EXPECT_EQ(HeardAt(*reader, offset), heard) << "at " << offset;
}

// Side by side, a block taller than a page is cut at the page's foot. A click opens it where it was hit, and its
// speeches then start on the page before: the window goes with the caret.
TEST_F(TextWindowTest, AClickOpensADualDialogueTallerThanAPageWithTheCaretInSight) {
    const auto speech = [](char side) {
        std::string words;
        for (int line = 0; line < 140; ++line)
            words += fmt::format("{}{:03} speaks on. ", side, line);
        return words;
    };
    PXSPDisplay& window = Open({{"Scene Heading", "INT. HALL - NIGHT"},
                                {"Character", "ANN"},
                                {"Dialogue", speech('L')},
                                {"Character", "BOB"},
                                {"Dialogue", speech('R')},
                                {"Action", "Silence."}});
    const int block = Text().InsertDualDialogue(PWRangeSpec(OffsetOf(*ReaderOf(window), "ANN")), true, false);
    ASSERT_TRUE(Text().IsDualDialogueAt(block));
    QPoint click;
    {
        const PWScopedHandler loan = window.BorrowText();
        const PWRect folded = Text().GetOffsetRect(block, false, false);
        Text().ScrollToPosition(0, folded.GetBottom() - 100);
        const PWRect shown = Text().GetOffsetRect(block);
        click = {shown.x + 4, shown.GetBottom() - 60};
    }
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, click);
    ASSERT_TRUE(Text().IsEditingDualDialogue());
    const PWScopedHandler loan = window.BorrowText();
    const PWRect caret = Text().GetOffsetRect(Text().GetSelectionOffsets().start);
    EXPECT_TRUE(window.viewport()->rect().contains(QRect(caret.x, caret.y, 1, caret.height)))
        << caret.y << " in " << window.viewport()->height();
}

TEST_F(TextWindowTest, AnOmittedSceneIsEditedInAWindowThatKeepsCommandsFromTheScript) {
    const PWScopedInstance<PWOmittedSceneWindowFactory> factory{std::make_unique<PXOmittedSceneWindowFactory>()};
    Open({{"Scene Heading", "INT. HALL - DAY"}, {"Action", "Rain."}, {"Scene Heading", "EXT. ROAD - DAY"}});
    document->GetScript()->GetScene(0).Omit();
    int offset = 0;
    static_cast<void>(Text().FindEmbeddedRefFrom(offset, EmbedKind::OmittedScene));
    const auto show = [&] {
        Text().GetScriptNoteMgr()->ShowOmittedSceneAt(offset);
        auto* window = dynamic_cast<PXOmittedSceneWindow*>(Text().GetScriptNoteMgr()->GetOmittedSceneWindow());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    };

    PXOmittedSceneWindow* window = show();
    Type(*window->GetTextWindow(), "1");
    EXPECT_FALSE(PXCommandRouter::Get().Execute(CommandId::Character));
    EXPECT_TRUE(PXCommandRouter::Get().Execute(CommandId::Undo));
    Type(*window->GetTextWindow(), "2");
    window->close();
    window = show();
    EXPECT_EQ(window->GetText()->GetZoomPercent(), 100);
    EXPECT_TRUE(window->GetText()->GetText(PWDocumentRangeSpec()).starts_with("2INT. HALL"));
    Text().GetScriptNoteMgr()->CloseOmittedSceneWindow();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TextWindowTest, ASmallEditTypesNoTabAndCapitalisesOnlyIfAllowed) {
    PXSPDisplay& window = Open({{"Action", ""}});
    PXStyledTextEdit edit(true, &frame);
    edit.Setup(PWRect::FromSize(0, 0, 200, 80), "", true, true);
    Type(edit, "one.\t two. ");
    edit.SetAllowsCapitalization(true);
    Type(edit, "so. three.");
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    Type(edit, "four");
    EXPECT_TRUE(edit.GetText().starts_with("one. two. ") && edit.GetText().ends_with(" Three.\rfour"))
        << edit.GetText();
    EXPECT_FALSE(PXCommandRouter::Get().Execute(CommandId::Bold));

    window.SetFocus();
    EXPECT_TRUE(edit.isHidden());
    EXPECT_TRUE(PXCommandRouter::Get().Execute(CommandId::Bold));
}

TEST_F(TextWindowTest, WhenTheFocusLeavesASmallEditItsTextIsTakenBeforeTheEditCloses) {
    PXSPDisplay& window = Open({{"Action", ""}});
    PXStyledTextEdit edit(true, &frame);
    // As a card does with the summary typed in it.
    struct Taker : PWMessageHandler {
        explicit Taker(PXStyledTextEdit& edit) : PWMessageHandler({notifications::kEditLoseFocus}), edit(edit) {}
        void HandleMessage(const PWMessage& /*message*/) override {
            if (edit.IsEditing())
                taken = edit.GetText();
        }
        PXStyledTextEdit& edit;
        std::string taken;
    } taker(edit);
    taker.SetDispatcher(&edit);
    edit.Setup(PWRect::FromSize(0, 0, 200, 80), "", true, true);
    Type(edit, "Keys in the door");
    window.SetFocus();
    EXPECT_EQ(taker.taken, "Keys in the door");
    EXPECT_TRUE(edit.isHidden());
}

TEST(TypewiseWindow, OpensAboveTheCaretWhenThereIsNoRoomBelowAndStaysOnTheScreen) {
    const QRect screen(0, 0, 800, 600);
    EXPECT_EQ(PXTypewiseWindow::Place({100, 100, 200, 150}, screen), QRect(100, 100, 200, 150));
    EXPECT_EQ(PXTypewiseWindow::Place({700, 500, 200, 150}, screen), QRect(600, 318, 200, 150));
}

TEST(ContextMenuLists, ATitleIsAddedOnceAndASeparatorAlways) {
    PWContextMenuItems items;
    for (const bool isNew : {true, false}) {
        EXPECT_EQ(AddContextMenuItemIfNew(items, MakeCommandItem("their", CommandId::Cut)), isNew);
        AddContextMenuSeparator(items);
    }
    EXPECT_EQ(items.size(), 3U);
}

} // namespace
