#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "app/window/PXStatusBar.h"
#include "document/PWSPDocument.h"
#include "views/text/PXSPDisplay.h"
#include "tests/app/support/AppTest.h"

#include <QTest>
#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::StartsWith;

namespace {

using StatusBar = AppTest;

TEST_F(StatusBar, TheHintComesWithTheFocusAndFollowsTheControlKey) {
    Load({{"Action", "Rain."}});
    const PXHintLabel& hint = *App().GetMainFrame().findChild<PXHintLabel*>();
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
    // As the desktop reports it, letting go of Control still counts Control among the keys held.
    QTest::keyRelease(&editor, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_THAT(hint.GetHint().toStdString(), StartsWith("[Tab] Action"));
}

TEST_F(StatusBar, TheCaretsBlinkBringsTheHintOfWhereTheCaretWentAndOtherwiseLeavesTheBarAlone) {
    Load({{"Action", "Rain."}, {"Character", "MARY"}});
    PXMainFrame& frame = App().GetMainFrame();
    const PXHintLabel& hint = *frame.findChild<PXHintLabel*>();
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

TEST_F(StatusBar, AHintThatIsTooLongLosesWholeEntries) {
    PXHintLabel label;
    label.SetHint("[1] Scene Heading   [2] Action   [Shift] hold for more Elements");
    const QFontMetrics metrics = label.fontMetrics();
    const auto fit = [&](const QString& shown) { return label.FitHint(metrics.horizontalAdvance(shown)); };

    EXPECT_EQ(fit(label.GetHint()), label.GetHint());
    EXPECT_EQ(fit("[1] Scene Heading   [2] Action \u2026"), "[1] Scene Heading   [2] Action \u2026");
    EXPECT_EQ(fit("[1] Scene Heading   [2] Action   [Shift] hold"), "[1] Scene Heading   [2] Action \u2026");
    EXPECT_EQ(fit("[1] Scene"), "");
}

} // namespace
