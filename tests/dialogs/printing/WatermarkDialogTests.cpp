#include "core/messaging/PWNotificationNames.h"
#include "dialogs/printing/PXWatermarkDialog.h"
#include "document/PWSPDocument.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/dialogs/support/DialogControls.h"
#include "tests/platform/support/FakePlatform.h"
#include "text/pages/PWMultiPageText.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class WatermarkDialogTest : public testing::Test {
protected:
    WatermarkDialogTest() { document->SetModified(false); }

    const FakePlatform platform;
    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
};

TEST_F(WatermarkDialogTest, ApplyingSetsTheWatermarkOnceAndTellsOfIt) {
    const NotificationLog log({notifications::kWatermarkChanged});
    PXWatermarkDialog dialog(*document);
    dialog.Apply("DRAFT");
    EXPECT_EQ(document->GetText()->GetWatermarkText(), "DRAFT");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(log.Count(notifications::kWatermarkChanged), 1);

    document->SetModified(false);
    dialog.Apply("AGAIN");
    EXPECT_EQ(document->GetText()->GetWatermarkText(), "DRAFT");
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(log.Count(notifications::kWatermarkChanged), 1);
}

TEST_F(WatermarkDialogTest, TheWindowTakesAtMostTheLongestWatermarkAndAppliesOnlyOnOK) {
    document->GetText()->SetWatermarkText("COPY", false);
    const std::string longest(PWWatermarkDialog::kLongestWatermark, 'x');
    {
        PXWatermarkDialog dialog(*document);
        PXWatermarkDlg window(dialog);
        EXPECT_EQ(window.GetEdit().selectedText(), "COPY");
        QTest::keyClicks(&Named<QLineEdit>(window, "Watermark text"), QString::fromStdString(longest));
        window.reject();
    }
    EXPECT_EQ(document->GetText()->GetWatermarkText(), "COPY");
    EXPECT_FALSE(document->IsModified());

    PXWatermarkDialog dialog(*document);
    PXWatermarkDlg window(dialog);
    QTest::keyClicks(&window.GetEdit(), QString::fromStdString(longest + "yz"));
    window.accept();
    EXPECT_EQ(document->GetText()->GetWatermarkText(), longest);
    EXPECT_TRUE(document->IsModified());
}

} // namespace
