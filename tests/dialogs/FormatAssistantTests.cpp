#include "dialogs/printing/PXFormatAssistantDialog.h"
#include "platform/prefs/PWPrintSettings.h"
#include "tests/dialogs/support/DialogControls.h"
#include "tests/platform/support/FakePlatform.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

/// Answers as its test says, turning both switches over on the way.
struct FlippingOptions : PWFormatAssistantOptionsDialogImp {
    explicit FlippingOptions(int answer) : answer(answer) {}

    int RunModal() override {
        scan = !scan;
        ask = !ask;
        return answer;
    }
    void SetScanBeforePrinting(bool value) override { scan = value; }
    void SetAskBeforePrinting(bool value) override { ask = value; }
    bool GetScanBeforePrinting() const override { return scan; }
    bool GetAskBeforePrinting() const override { return ask; }

    int answer;
    bool scan = false;
    bool ask = false;
};

struct OptionsOnly : PXFormatAssistantFactory {
    explicit OptionsOnly(int answer) : answer(answer) {}
    std::unique_ptr<PWFormatAssistantOptionsDialogImp> CreateOptionsDialog() override {
        return std::make_unique<FlippingOptions>(answer);
    }
    int answer;
};

TEST(FormatAssistantOptions, StartFromTheStoredSwitchesAndStoreThemOnlyOnOK) {
    const FakePlatform platform;
    PWPrintSettings::SetRunFormatAssistant(true);
    PWPrintSettings::SetRunFormatAssistantAsk(false);
    for (const int answer : {1, 0}) {
        const PWScopedInstance<PWFormatAssistantFactory> factory(std::make_unique<OptionsOnly>(answer));
        EXPECT_EQ(PWFormatAssistantOptionsDialog().Run(), answer == 0);
    }
    EXPECT_FALSE(PWPrintSettings::GetRunFormatAssistant());
    EXPECT_TRUE(PWPrintSettings::GetRunFormatAssistantAsk());
}

TEST(FormatAssistantOptions, TheWindowShowsWhatItIsGivenAndKeepsWhatIsClicked) {
    const FakePlatform platform;
    PXFormatAssistantOptionsDialog dialog;
    dialog.SetScanBeforePrinting(true);
    dialog.SetAskBeforePrinting(false);
    EXPECT_TRUE(Named<QAbstractButton>(dialog, "Scan for format errors before printing").isChecked());
    Click(dialog, "Always ask me before printing");
    Click(dialog, "Scan for format errors before printing");
    QTimer::singleShot(0, &dialog, [&] { dialog.reject(); });
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_FALSE(dialog.GetScanBeforePrinting());
    EXPECT_TRUE(dialog.GetAskBeforePrinting());
}

TEST(PreScanQuestion, PrintNowStillCountsTheBoxes) {
    const FakePlatform platform;
    for (const char* button : {"Scan Now", "Print Now"}) {
        PXPreScanDialog question;
        EXPECT_FALSE(question.GetAlwaysScan() || question.GetTurnOffFormatAssistant());
        Click(question, "Turn Format Assistant off");
        QTimer::singleShot(0, &question, [&] { Click(question, button); });
        EXPECT_EQ(question.RunModal(), std::string_view(button) == "Scan Now" ? 0 : 1);
        EXPECT_TRUE(question.GetTurnOffFormatAssistant());
        EXPECT_FALSE(question.GetAlwaysScan());
    }
}

} // namespace
