#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "app/window/PXStatusBar.h"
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
    QWidget& editor = Editor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }));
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
