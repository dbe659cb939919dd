#include "core/color/PWColorUtils.h"
#include "core/input/PWKey.h"
#include "core/input/PWMouseEvent.h"
#include "core/messaging/PWMessage.h"
#include "core/messaging/PWMessageHandler.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/RangeSpecs.h"
#include "platform/launcher/PWApplicationLauncher.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/platform/support/ScopedPreferences.h"
#include "tests/text/support/OffscreenField.h"
#include "text/PWStyledText.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/edit/PWLinkDetection.h"
#include "text/edit/PWStyledTextEdit.h"
#include "text/input/PWEngineMouseListener.h"

#include <gtest/gtest.h>

namespace {

constexpr PWRect kField = OffscreenField::kBounds;

/// A field that stays shown when its edit ends.
class Field : public OffscreenField {
public:
    Field() : OffscreenField(false) {}
};

struct RecordingLauncher : PWApplicationLauncher {
    void OpenURL(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class StyledTextEditTest : public testing::Test, public PWMessageHandler {
protected:
    StyledTextEditTest() : PWMessageHandler({notifications::kEditModified}) { field.AddHandler(this); }
    void HandleMessage(const PWMessage&) override { ++modifications; }

    FakePlatform platform;
    ScopedPreferences preferences;
    Field field;
    int modifications = 0;
};

TEST_F(StyledTextEditTest, ASingleLineIgnoresEnterAndNeverWraps) {
    field.Setup(kField, "", false, true);
    field.HandleKey(KeyCode::Enter);
    EXPECT_EQ(modifications, 0);
    for (int count = 0; count < 200; ++count)
        field.HandleKey(PWKey("7"));
    EXPECT_EQ(modifications, 200);
    EXPECT_EQ(field.GetEngineText().GetLineRange(0), PWRange(0, 200));
}

TEST_F(StyledTextEditTest, AnEmptiedFieldKeepsItsFont) {
    field.Setup(kField, "1", true, true);
    field.SetFontSpec(PWFontSpec("Arial", 9), PWDocumentRangeSpec());
    field.HandleKey(KeyCode::ForwardDelete);
    field.HandleKey(PWKey("2"));
    const PWFontDesc font = field.GetEngineText().GetFontDesc(PWDocumentRangeSpec());
    EXPECT_EQ(font.GetName(), "Arial");
    EXPECT_EQ(font.GetSize(), 12);
}

TEST_F(StyledTextEditTest, ThePlaceholderShowsOnlyInAnEmptyField) {
    const auto painted = [&] {
        RecordingGraphics graphics;
        field.OnPaint(graphics, true);
        return graphics.Drawn().GetTexts();
    };
    field.SetPlaceholder("Summary");
    field.Setup(kField, "", true, false);
    EXPECT_EQ(painted(), std::vector<std::string>{"Summary"});
    field.SetText("Rain");
    EXPECT_EQ(painted(), std::vector<std::string>{"Rain"});
}

TEST_F(StyledTextEditTest, ThePlaceholderReadsOnTheFieldsColour) {
    field.SetPlaceholder("Summary");
    field.Setup(kField, "", true, false);
    for (const PWColor& ground : {PWColor::kWhite, PWColor::Gray(17493), palette::kOlive, palette::kRed}) {
        field.GetEngineText().SetPageColor(ground);
        RecordingGraphics graphics;
        field.OnPaint(graphics, true);
        const RecordingGraphicsImp::Run* hint = graphics.Drawn().FindRun("Summary");
        ASSERT_NE(hint, nullptr);
        EXPECT_GE(PWColorUtils::GetContrastRatio(hint->color, ground), PWColorUtils::kPlaceholderContrast)
            << PWColorUtils::GetHEXStringFromColor(ground);
    }
}

// A selection that a field shows while the keys are elsewhere, as find's match in a card's body, stands out from the
// field's ground: in the engine's grey it barely showed on the night theme's cards.
TEST_F(StyledTextEditTest, ASelectionShownWhileInactiveStandsOutFromTheFieldsColour) {
    const auto over = [](const PWColor& mark, const PWColor& ground) {
        const auto mix = [&](int top, int under) {
            return static_cast<int>(mark.GetAlpha() * top + (1 - mark.GetAlpha()) * under);
        };
        return PWColor(mix(mark.GetRed(), ground.GetRed()), mix(mark.GetGreen(), ground.GetGreen()),
                       mix(mark.GetBlue(), ground.GetBlue()));
    };
    field.Setup(kField, "Rain on the water", true, false);
    field.Deactivate();
    field.SetSelection(PWRangeSpec(5, 7), false);
    field.SetShowsInactiveSelection(true);
    // The cards of the day, night and midnight themes, and a mid grey and an olive that a writer may choose.
    for (const PWColor& ground :
         {PWColor::kWhite, PWColor::Gray(17493), PWColor::Gray(7710), PWColor::Gray(0x8080), palette::kOlive}) {
        field.GetEngineText().SetPageColor(ground);
        RecordingGraphics graphics;
        field.OnPaint(graphics, true);
        std::vector<PWColor> marks;
        for (const RecordingGraphicsImp::Shape& shape : graphics.Drawn().shapes)
            if (shape.kind == RecordingGraphicsImp::ShapeKind::Fill && shape.color.GetAlpha() < 1)
                marks.push_back(shape.color);
        ASSERT_FALSE(marks.empty()) << "no selection painted on " << PWColorUtils::GetHEXStringFromColor(ground);
        for (const PWColor& mark : marks) {
            const double contrast = PWColorUtils::GetContrastRatio(over(mark, ground), ground);
            EXPECT_GE(contrast, 1.3) << PWColorUtils::GetHEXStringFromColor(ground);
            // Marked, not covered: the words stay readable under it.
            EXPECT_LE(contrast, 2.0) << PWColorUtils::GetHEXStringFromColor(ground);
        }
    }
}

TEST_F(StyledTextEditTest, AClickInsideALinkOpensIt) {
    const ScopedFake<PWApplicationLauncher, RecordingLauncher> launcher;
    field.Setup(kField, "see www.example.org", true, true);
    field.Activate();
    for (const int offset : {1, 8}) {
        PWMouseEvent click(false, false, false, 0, 1, field.GetEngineText().GetCharacterRect(offset).GetCenter());
        field.GetMouseListener().MouseDown(click);
        field.GetMouseListener().MouseUp(click);
    }
    EXPECT_EQ(launcher->opened, std::vector<std::string>{"http://www.example.org"});
}

TEST(LinkDetectionTest, FindsAddressesAndNormalisesTheirSchemes) {
    const std::vector<PWDetectedLink> expected{
        {{3, 13}, u"http://WWW.a.org,"}, {{15, 31}, u"https://B/?http:"}, {{32, 42}, u"mailto:c@d"}};
    EXPECT_EQ(FindLinks(u"😀 WWW.a.org, (HTTPS://B/?HTTP:\rMAILTO:c@d www. http:/x"), expected);
}

} // namespace
