#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "app/window/PXStatusBar.h"
#include "core/ranges/RangeSpecs.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/themes/ThemeKeys.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "tests/views/support/PaintedRegion.h"
#include "tests/views/support/ShownPixels.h"
#include "views/text/PXSPDisplay.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <fmt/format.h>
#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::StartsWith;

namespace {

using StatusBar = AppTest;

/// The labels declare no meta-object of their own, so Qt's casts would take any label for them.
template <typename Label>
std::vector<Label*> FindLabels(const QWidget& parent) {
    std::vector<Label*> found;
    for (QLabel* label : parent.findChildren<QLabel*>())
        if (auto* wanted = dynamic_cast<Label*>(label))
            found.push_back(wanted);
    return found;
}

PXHintLabel& FindHint(const QWidget& parent) {
    const std::vector<PXHintLabel*> hints = FindLabels<PXHintLabel>(parent);
    if (hints.size() != 1)
        throw std::runtime_error("not one hint");
    return *hints.front();
}

TEST_F(StatusBar, EveryPartOfTheBarIsNamedToAScreenReader) {
    QWidget& bar = *App().GetMainFrame().statusBar();
    bar.window()->show();
    Idle(50);
    QStringList unnamed;
    for (QWidget* widget : bar.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->objectName().startsWith("qt_"))
            continue;
        const QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(widget);
        if (!shown || shown->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << widget->metaObject()->className();
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
}

TEST_F(StatusBar, ACaretMovedByAScreenReaderBringsTheElementWhereItWent) {
    Load({{"Scene Heading", "INT. HALL - DAY"}, {"Action", "Rain."}});
    auto& bar = dynamic_cast<PXStatusBar&>(*App().GetMainFrame().statusBar());
    const std::vector<PXPaneLabel*> panes = FindLabels<PXPaneLabel>(bar);
    ASSERT_FALSE(panes.empty());
    Document().GetScriptText()->SetSelection(PWRangeSpec(0));
    Idle(300);
    ASSERT_EQ(panes.front()->text(), "Scene Heading");

    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(&Editor());
    ASSERT_TRUE(text && text->textInterface());
    text->textInterface()->setCursorPosition(Document().GetScriptText()->GetLength() - 1);
    Idle(300);
    EXPECT_EQ(panes.front()->text(), "Action");
}

TEST_F(StatusBar, TheHintComesWithTheFocusAndFollowsTheControlKey) {
    Load({{"Action", "Rain."}});
    const PXHintLabel& hint = FindHint(App().GetMainFrame());
    auto& editor = dynamic_cast<PXSPDisplay&>(Editor());
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }));
    // The hint belongs to the end of a paragraph.
    editor.SelectRange(PWRange(5, 5), true);
    editor.clearFocus();
    App().GetMainFrame().SetStatusBarText("Ready");
    editor.setFocus();
    ASSERT_TRUE(editor.hasFocus());
    EXPECT_THAT(hint.GetHint().toStdString(), StartsWith("[Tab] Action"));

    QTest::keyPress(&editor, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_THAT(hint.GetHint().toStdString(), HasSubstr("hold for more Elements"));
    // A screen reader hears the hint, whole, and then what it is.
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(const_cast<PXHintLabel*>(&hint));
    EXPECT_EQ(heard->text(QAccessible::Name), hint.GetHint());
    EXPECT_EQ(heard->text(QAccessible::Description), "Hint");
    // As the desktop reports it, letting go of Control still counts Control among the keys held.
    QTest::keyRelease(&editor, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_THAT(hint.GetHint().toStdString(), StartsWith("[Tab] Action"));
}

TEST_F(StatusBar, TheCaretsBlinkBringsTheHintOfWhereTheCaretWentAndOtherwiseLeavesTheBarAlone) {
    Load({{"Action", "Rain."}, {"Character", "MARY"}});
    PXMainFrame& frame = App().GetMainFrame();
    const PXHintLabel& hint = FindHint(frame);
    auto& display = dynamic_cast<PXSPDisplay&>(Editor());
    ASSERT_TRUE(QTest::qWaitFor([&] { return display.hasFocus(); }));
    display.SelectRange(PWRange(5, 5), true);
    // The blink asks the desktop which keys are held, which remembers them from the last key event.
    QTest::keyRelease(&display, Qt::Key_Control, Qt::NoModifier);
    display.PerformAction();
    const QString onAction = hint.GetHint();
    ASSERT_THAT(onAction.toStdString(), StartsWith("[Tab] Action"));

    // Nothing that the hint is made of has changed: what else the bar says stays.
    frame.SetStatusBarText("Saved");
    display.PerformAction();
    display.PerformAction();
    EXPECT_EQ(hint.GetHint(), "Saved");

    // A move that no key made, as a click's or a command's.
    display.SelectRange(PWRange(10, 10), true);
    display.PerformAction();
    EXPECT_EQ(hint.GetHint().toStdString(), Document().GetElementHint());
    EXPECT_NE(hint.GetHint(), onAction);
}

TEST_F(StatusBar, TaggingModeTakesTheHintsPlaceUntilItEnds) {
    Load({{"Action", "Rain."}});
    const PXHintLabel& hint = FindHint(App().GetMainFrame());
    auto& display = dynamic_cast<PXSPDisplay&>(Editor());
    ASSERT_TRUE(QTest::qWaitFor([&] { return display.hasFocus(); }));
    display.SelectRange(PWRange(5, 5), true);
    QTest::keyRelease(&display, Qt::Key_Control, Qt::NoModifier);
    display.PerformAction();
    ASSERT_THAT(hint.GetHint().toStdString(), StartsWith("[Tab] Action"));

    const auto tagModeOff = qScopeGuard([] { PWTagManager::SetInTagMode(false); });
    PWTagManager::SetInTagMode(true);
    display.PerformAction();
    EXPECT_EQ(hint.GetHint(), "Tags Mode: select text to tag it");

    PWTagManager::SetInTagMode(false);
    display.PerformAction();
    EXPECT_THAT(hint.GetHint().toStdString(), StartsWith("[Tab] Action"));
}

TEST_F(StatusBar, AHintThatIsTooLongLosesWholeEntries) {
    PXHintLabel label;
    label.SetHint("[1] Scene Heading   [2] Action   [Shift] hold for more Elements");
    const QFontMetrics metrics = label.fontMetrics();
    const auto fit = [&](const QString& shown) { return label.FitHint(metrics.horizontalAdvance(shown)); };

    EXPECT_EQ(fit(label.GetHint()), label.GetHint());
    EXPECT_EQ(fit("[1] Scene Heading   [2] Action \u2026"), "[1] Scene Heading   [2] Action \u2026");
    EXPECT_EQ(fit("[1] Scene Heading   [2] Action   [Shift] hold"), "[1] Scene Heading   [2] Action \u2026");
    EXPECT_EQ(fit("[1] Scene"), "");

    // The widths follow the font: the same room holds less of a larger one.
    const int whole = metrics.horizontalAdvance(label.GetHint());
    QFont larger = label.font();
    larger.setPointSizeF(larger.pointSizeF() * 3);
    label.setFont(larger);
    const QString shown = label.FitHint(whole);
    EXPECT_NE(shown, label.GetHint());
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), whole);
    EXPECT_EQ(label.FitHint(label.fontMetrics().horizontalAdvance(label.GetHint())), label.GetHint());
}

TEST_F(StatusBar, TheHintDrawsWhatALabelDraws) {
    PXHintLabel hint;
    QLabel label;
    label.setTextFormat(Qt::PlainText);
    const auto pixels = [](QWidget& widget, int height) {
        widget.resize(420, height);
        return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QFont larger = hint.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    for (const QFont& font : {hint.font(), larger}) {
        hint.setFont(font);
        label.setFont(font);
        for (const QString& text : {QString("[Tab] Character   [Enter] Action"), QString("Saved"),
                                    QString("[1] Scene Heading   [2] Action   [Shift] hold for more Elements")}) {
            hint.SetHint(text);
            label.setText(hint.text());
            for (const int height : {17, 22, 31})
                EXPECT_EQ(pixels(hint, height), pixels(label, height)) << text.toStdString() << " at " << height;
        }
    }

    // In the bar, under its style sheet, beside a label of the same place and text.
    App().GetMainFrame().show();
    Idle(50);
    PXHintLabel& shown = FindHint(App().GetMainFrame());
    shown.SetHint("[Tab] Character   [Enter] Action");
    QLabel beside(shown.parentWidget());
    beside.setTextFormat(Qt::PlainText);
    beside.setText(shown.text());
    beside.setGeometry(shown.geometry());
    beside.show();
    Idle(50);
    const auto grabbed = [](QWidget& widget, const QRect& place) {
        return widget.grab(place).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_EQ(grabbed(shown, shown.rect()), grabbed(beside, beside.rect()));

    // On the window, by day and by night, where the hint fills its own ground: the pixels of the label over the bar.
    QWidget& window = *shown.window();
    const QRect place(shown.mapTo(&window, QPoint()), shown.size());
    const auto byDay = qScopeGuard([&] {
        PWThemeCommand(PWThemeIdConstants::kFileMode).Execute();
        Idle(100);
    });
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        shown.hide();
        beside.show();
        Idle(100);
        const QImage overTheBar = grabbed(window, place);
        beside.hide();
        shown.show();
        Idle(50);
        // The script's own hint may have come meanwhile, as at a caret's blink.
        shown.SetHint(beside.text());
        EXPECT_EQ(grabbed(window, place), overTheBar) << theme;
    }
}

TEST_F(StatusBar, ANewHintRepaintsTheHintAlone) {
    App().GetMainFrame().show();
    Idle(50);
    PXHintLabel& hint = FindHint(App().GetMainFrame());
    hint.SetHint("[Tab] Character   [Enter] Action");
    Idle(50);
    PaintedRegion onBar(*App().GetMainFrame().statusBar());
    PaintedRegion onWindow(App().GetMainFrame());
    PaintedRegion onHint(hint);
    for (const char* text : {"[Tab] Transition   [Enter] Elements menu", "Saved", "[Tab] Character   [Enter] Action"}) {
        hint.SetHint(text);
        Idle(50);
        EXPECT_EQ(hint.text(), text);
    }
    EXPECT_FALSE(onHint.region.isEmpty());
    EXPECT_TRUE(onBar.region.isEmpty()) << "the bar painted under the hint";
    EXPECT_TRUE(onWindow.region.isEmpty()) << "the window painted under the hint";
}

TEST_F(StatusBar, AHintShownAgainLeavesOnScreenWhatALabelDraws) {
    App().GetMainFrame().show();
    Idle(50);
    PXHintLabel& hint = FindHint(App().GetMainFrame());
    QLabel beside(hint.parentWidget());
    beside.setTextFormat(Qt::PlainText);
    beside.setGeometry(hint.geometry());
    beside.hide();
    const auto byDay = qScopeGuard([&] {
        PWThemeCommand(PWThemeIdConstants::kFileMode).Execute();
        Idle(100);
    });
    const QString texts[]{"[Tab] Character   [Enter] Action", "[Tab] Transition   [Enter] Elements menu", "Saved"};
    // The screen's pixels, each against those of a label of the same text in the same place: in the first round each
    // hint is drawn, in the second it comes back in a narrower bar; and again in the other theme's colours.
    QWidget& window = *hint.window();
    const QSize wide = window.size();
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle(100);
        for (int round = 0; round < 2; ++round) {
            window.resize(wide - QSize(round * 100, 0));
            Idle(50);
            for (const QString& text : texts) {
                beside.setGeometry(hint.geometry());
                beside.setText(text);
                hint.hide();
                beside.show();
                Idle(20);
                const QImage drawn = Shown(beside);
                beside.hide();
                hint.show();
                // The script's own hint may come meanwhile, as at a caret's blink: the hint is set again until the
                // screen shows it.
                QImage shown;
                for (int tries = 0; tries < 10 && (tries == 0 || hint.text() != text); ++tries) {
                    hint.SetHint(text);
                    shown = Shown(hint);
                }
                ASSERT_EQ(hint.text(), text);
                EXPECT_EQ(shown, drawn) << theme << ", round " << round << ": " << text.toStdString();
            }
        }
    }
}

TEST_F(StatusBar, APaneKeepsItsWidestTextsWidthSoThatAChangeWithinItRepaintsThePaneAlone) {
    Load({{"Action", "Rain."}});
    auto& bar = dynamic_cast<PXStatusBar&>(*App().GetMainFrame().statusBar());
    const std::vector<PXPaneLabel*> panes = FindLabels<PXPaneLabel>(bar);
    ASSERT_EQ(panes.size(), 3);
    PXPaneLabel& element = *panes.front();
    const auto geometries = [&] {
        std::vector<QRect> shown;
        for (const QWidget* widget : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (widget->isVisible())
                shown.push_back(widget->geometry());
        return shown;
    };
    const auto fits = [](const PXPaneLabel& pane) {
        return pane.contentsRect().width() >= pane.fontMetrics().horizontalAdvance(pane.text());
    };
    // The commands' refresh that follows the opening gives the panes the caret's element, scene and page: it is let
    // pass before the panes are given texts of the test's own.
    Idle(300);
    element.SetPaneText("Scene Heading");
    Idle();
    ASSERT_TRUE(element.isVisible());
    const std::vector<QRect> widest = geometries();
    const int widestWidth = element.width();

    PaintedRegion onBar(bar);
    PaintedRegion onPane(element);
    for (const char* name : {"Action", "Character", "Scene Heading", "Transition", ""}) {
        element.SetPaneText(name);
        Idle();
        EXPECT_EQ(element.text(), name);
        EXPECT_EQ(geometries(), widest) << name;
        EXPECT_TRUE(fits(element)) << name;
    }
    EXPECT_FALSE(onPane.region.isEmpty());
    EXPECT_TRUE(element.geometry().contains(onBar.region.boundingRect())) << "the bar repainted beyond the pane";

    // A wider text widens the pane, which keeps that width.
    element.SetPaneText("Scene Heading (continued)");
    Idle();
    EXPECT_TRUE(fits(element));
    const int wider = element.width();
    EXPECT_GT(wider, widestWidth);
    element.SetPaneText("Action");
    EXPECT_EQ(element.width(), wider);

    // A change of font measures again, from the text shown now.
    const QFont before = element.font();
    QFont larger = before;
    larger.setPointSizeF(larger.pointSizeF() * 2);
    element.setFont(larger);
    Idle();
    EXPECT_TRUE(fits(element));
    EXPECT_EQ(element.width(), element.sizeHint().width());
    element.setFont(before);
    Idle();
    EXPECT_EQ(element.width(), element.sizeHint().width());
    EXPECT_LT(element.width(), wider);
}

TEST_F(StatusBar, APaneShortensATextTooLongForAnyScreenAndReadsItWhole) {
    // A page label, scene number or element name of a damaged file can run to thousands of characters.
    auto& bar = dynamic_cast<PXStatusBar&>(*App().GetMainFrame().statusBar());
    bar.window()->show();
    Idle(300);
    PXPaneLabel& page = *FindLabels<PXPaneLabel>(bar).back();
    const auto heard = [&] { return QAccessible::queryAccessibleInterface(&page)->text(QAccessible::Name); };
    const QString label = QString(5000, u'Z') + " of 20";
    page.SetPaneText(label);
    Idle();
    const int screenWidth = bar.screen()->availableGeometry().width();
    EXPECT_LT(page.width(), screenWidth / 2);
    EXPECT_LE(bar.window()->width(), screenWidth);
    EXPECT_TRUE(page.text().startsWith("ZZZ") && page.text().endsWith(" of 20")) << page.text().toStdString();
    EXPECT_EQ(heard(), label);

    page.SetPaneText("3 of 20");
    Idle();
    EXPECT_EQ(page.text(), "3 of 20");
    EXPECT_EQ(heard(), "3 of 20");
}

/// The repaints below are those of a bar with room to spare: on a screen narrower than the window's least width (800
/// pixels at twice the scale) the window itself widens, and Qt repaints it whole.
void AssertRoomToSpare(const QWidget& window) {
    ASSERT_GT(window.width(), window.minimumSizeHint().width()) << "the window is at its least width";
}

std::string Describe(const QRegion& region) {
    std::string described;
    for (const QRect& rect : region)
        described += fmt::format(" {}x{}+{}+{}", rect.width(), rect.height(), rect.x(), rect.y());
    return described;
}

TEST_F(StatusBar, AWidgetThatMovesTheOthersRepaintsWhatMovedAndLeavesTheWidgetsToItsRightAlone) {
    Load({{"Action", "Rain."}});
    auto& bar = dynamic_cast<PXStatusBar&>(*App().GetMainFrame().statusBar());
    PXPaneLabel& element = *FindLabels<PXPaneLabel>(bar).front();
    QProgressBar& progress = *bar.GetProgressBar();
    const struct {
        const char* name;
        std::function<void()> change;
        bool elementMoves;
    } changes[] = {
        {"a wider element", [&] { element.SetPaneText(element.text() + " (continued, and wider still)"); }, true},
        {"the progress shown", [&] { progress.show(); }, false},
        {"the progress hidden", [&] { progress.hide(); }, false},
    };
    // The panes take the caret's element, scene and page from the commands' refresh that follows the opening.
    Idle(300);
    ASSERT_NO_FATAL_FAILURE(AssertRoomToSpare(*bar.window()));
    for (const auto& [name, change, elementMoves] : changes) {
        Idle(50);
        // Within the pixel around each widget, where a style may draw a frame that moves with its neighbour.
        QRegion right;
        for (const QWidget* widget : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (widget->isVisible() && widget->x() > element.geometry().right())
                right += widget->geometry().marginsRemoved(QMargins(1, 1, 1, 1));
        ASSERT_FALSE(right.isEmpty());
        const QRect elementBefore = element.geometry();
        PaintedRegion onBar(bar);
        change();
        Idle(50);
        EXPECT_FALSE(onBar.region.isEmpty()) << name;
        EXPECT_FALSE(onBar.region.intersects(right))
            << name << ": the bar repainted" << Describe(onBar.region) << " beside" << Describe(right);
        EXPECT_EQ(Shown(bar), bar.grab().toImage().convertToFormat(QImage::Format_RGB32)) << name;
        EXPECT_EQ(element.x() < elementBefore.x(), elementMoves) << name;
    }
}

TEST_F(StatusBar, TheKeysThatChangeTheHintAndTheElementRepaintNeitherTheBarsButtonsNorItsOtherPanes) {
    Load({{"Action", "Rain."}, {"Action", "Rain."}});
    auto& bar = dynamic_cast<PXStatusBar&>(*App().GetMainFrame().statusBar());
    auto& editor = dynamic_cast<PXSPDisplay&>(Editor());
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }));
    editor.SelectRange(PWRange(5, 5), true);
    Idle(50);
    ASSERT_NO_FATAL_FAILURE(AssertRoomToSpare(*bar.window()));
    QRegion others;
    for (const QWidget* widget : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (widget->isVisible() && widget->accessibleDescription() != "Current element" &&
            FindLabels<PXHintLabel>(*widget).empty())
            others += widget->geometry();
    ASSERT_FALSE(others.isEmpty());
    PaintedRegion onBar(bar);
    PaintedRegion onHint(FindHint(bar));
    // An Enter on an empty line gives another hint and another element, and the letter after it another hint again.
    Type("\nM\n");
    Idle(50);
    EXPECT_FALSE(onHint.region.isEmpty());
    EXPECT_FALSE(onBar.region.intersects(others)) << "the bar repainted its other widgets";
}

TEST_F(StatusBar, ABarMadeUnderALargerFontGivesTheRoomBackWhenTheFontShrinks) {
    // As the program fills them: a label that has never held text keeps the size of the font it was first measured in.
    const auto filled = [](PXStatusBar& bar) {
        bar.ShowText("[Tab] Action");
        for (PXPaneLabel* pane : FindLabels<PXPaneLabel>(bar))
            pane->SetPaneText("Action");
        return bar.sizeHint().height();
    };
    const QFont normal = QApplication::font();
    PXStatusBar usual;
    const int usualHeight = filled(usual);
    QFont larger = normal;
    larger.setPointSizeF(normal.pointSizeF() * 3);
    QApplication::setFont(larger);
    const auto restore = qScopeGuard([&] { QApplication::setFont(normal); });
    PXStatusBar bar;
    bar.show();
    ASSERT_GT(filled(bar), usualHeight);
    Idle(50);

    QApplication::setFont(normal);
    Idle(50);
    EXPECT_EQ(bar.sizeHint().height(), usualHeight);
    EXPECT_EQ(bar.minimumSizeHint().height(), usual.minimumSizeHint().height());
    // And grows again with the font.
    QApplication::setFont(larger);
    Idle(50);
    EXPECT_GT(bar.sizeHint().height(), usualHeight);
}

TEST_F(StatusBar, AMenuEntryThatThePointerRestsOnSaysWhatItDoes) {
    Load({{"Action", "Rain."}});
    PXMainFrame& frame = App().GetMainFrame();
    frame.show();
    Run(CommandId::ClassicMenus);
    Idle(50);
    auto* bar = frame.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    QAction* toolsMenu = nullptr;
    QAction* combine = nullptr;
    for (QAction* menu : bar->actions()) {
        for (QAction* action : menu->menu() ? menu->menu()->actions() : QList<QAction*>()) {
            if (action->text().startsWith("Comb"))
                std::tie(toolsMenu, combine) = std::pair(menu, action);
        }
    }
    ASSERT_NE(combine, nullptr);
    EXPECT_EQ(combine->toolTip(), "Combine Files");

    bar->setActiveAction(toolsMenu);
    Idle(50);
    toolsMenu->menu()->setActiveAction(combine);
    Idle(50);
    EXPECT_EQ(frame.statusBar()->currentMessage(), "Combine selected scripts into a single script");
    toolsMenu->menu()->hide();
    Idle(50);
}

} // namespace
