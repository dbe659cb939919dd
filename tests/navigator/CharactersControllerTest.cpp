#include "navigator/controllers/PWNavCharactersController.h"

#include "core/messaging/PWNotificationCenter.h"
#include "navigator/NavigatorNotifications.h"
#include "platform/PWApp.h"
#include "script/PWScript.h"
#include "script/cast/PWFilterSets.h"
#include "script/cast/PWTraitManager.h"
#include "script/elements/ElementType.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "tests/navigator/support/NavigatorTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class CharactersPane : public PWNavCharactersController {
public:
    void SetControlsEnabled(bool enabled) override { controlsEnabled = enabled; }

    std::optional<bool> controlsEnabled;
};

struct TestApp : PWApp {
    std::string GetDefaultFontName() const override { return "Courier"; }
    std::string GetVersionString() const override { return {}; }
    std::string GetProductNameAndVersion() const override { return {}; }
    void OpenDocument(const PWFileSpec&) override {}
    std::shared_ptr<PWAutoSaveMgr> CreateAutoSaveMgr() override { return {}; }
};

/// What a collaboration session puts in place of a script's own command delegate.
struct SessionDelegate : PWSPTextCommandDelegate {
    bool IsInSession() const override { return true; }
};

std::vector<std::string> Labels(const std::vector<PXPFPieChartSlice>& ring) {
    std::vector<std::string> labels;
    for (const PXPFPieChartSlice& slice : ring)
        labels.push_back(slice.label);
    return labels;
}

class CharactersControllerTest : public NavigatorTest {
protected:
    CharactersControllerTest() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - DAY"},
                        {kCharacterElementName, "ANNA"},
                        {kDialogueElementName, "Hello."},
                        {kCharacterElementName, "BOB"},
                        {kDialogueElementName, "Hi."},
                        {kCharacterElementName, "ANNA"},
                        {kDialogueElementName, "Bye."},
                        {kSceneHeadingElementName, "EXT. GARDEN - NIGHT"},
                        {kCharacterElementName, "CLEO"},
                        {kDialogueElementName, "Rain."}});
        PWTraitManager& traits = Script().GetTraitManager();
        traits.AddTrait("Gender");
        traits.AddTrait("Age");
        traits.SetTraitValue(PWTraitAttribute("Female"), "Gender", "ANNA");
        traits.SetTraitValue(PWTraitAttribute("Female"), "Gender", "CLEO");
        traits.SetTraitValue(PWTraitAttribute("Old"), "Age", "ANNA");
        traits.SetTraitValue(PWTraitAttribute("Young"), "Age", "CLEO");
        pw::Notifications().PostGenericNotification(notifications::kCastReportDataGathered);
    }

    CharactersPane pane;
};

TEST_F(CharactersControllerTest, RingsCountCharactersAndTheirDialoguePerValueWithoutAValueFirstInGrey) {
    pane.StartObserving();
    pw::Notifications().PostGenericNotification(notifications::kCastReportDataGathered);
    pane.SetTrait(0, "Gender");
    const auto& characters = pane.GetCharacterCharts()[0];
    ASSERT_EQ(Labels(characters), (std::vector<std::string>{"", "Female"}));
    EXPECT_EQ(characters[0].value, 1);
    EXPECT_EQ(characters[0].colour, PWNavCharactersController::GetGrey());
    EXPECT_EQ(characters[1].value, 2);
    EXPECT_EQ(characters[1].colour, PWNavCharactersController::GetPalette()[1]) << "the first value is blue";
    EXPECT_EQ(pane.GetDialogueCharts()[0][1].value, 3) << "ANNA's two cues and CLEO's one";
    EXPECT_TRUE(pane.GetCharacterCharts()[1].empty()) << "one trait has no inner ring";

    pane.SetTrait(1, "Gender");
    EXPECT_TRUE(pane.GetCharacterCharts()[1].empty()) << "the same trait twice is one";
    pane.SetTrait(1, "Age");
    EXPECT_EQ(Labels(pane.GetCharacterCharts()[1]), (std::vector<std::string>{"", "Old", "Young"}));
}

TEST_F(CharactersControllerTest, ASceneCountsForSpeakingOnlyWhenAMemberPastTheMinimumSpeaks) {
    pane.StartObserving();
    pw::Notifications().PostGenericNotification(notifications::kCastReportDataGathered);
    pane.SetTrait(0, "Gender");
    pane.SetTraitAttribute(0, PWTraitAttribute("female"));
    EXPECT_EQ(Labels(pane.GetSceneCharts()[0]), (std::vector<std::string>{"", "Appearances"}));
    EXPECT_EQ(pane.GetSceneCharts()[0][1].value, 2);
    EXPECT_EQ(Labels(pane.GetSceneCharts()[1]), (std::vector<std::string>{"", "Speaking"}));

    pane.SetTraitAttributeMinCount(2);
    ASSERT_EQ(pane.GetSceneCharts()[0].size(), 1u) << "no scene has two women";
    EXPECT_EQ(pane.GetSceneCharts()[0][0].label, "Appearances");
    EXPECT_EQ(pane.GetSceneCharts()[0][0].value, 0);
}

TEST_F(CharactersControllerTest, ItsControlsAreDisabledWhileTheScriptIsSharedInASession) {
    const TestApp app;
    pane.StartObserving();
    pw::Notifications().PostGenericNotification(notifications::kCastReportDataGathered);
    EXPECT_EQ(pane.controlsEnabled, true);

    SessionDelegate session;
    PWSPTextCommandDelegate* own = Text().GetCommandDelegate();
    Text().SetCommandDelegate(&session);
    pane.SetTrait(0, "Gender");
    EXPECT_EQ(pane.controlsEnabled, false);
    Text().SetCommandDelegate(own);
    pane.SetTrait(0, "Age");
    EXPECT_EQ(pane.controlsEnabled, true);
}

TEST_F(CharactersControllerTest, ChoicesComeBackWithTheirTraitAndAnOutOfRangeCountIsIgnored) {
    pane.SetTrait(0, "Gender");
    pane.SetTraitAttribute(0, PWTraitAttribute("Female"));
    pane.SetTraitAttributeMinCount(3);
    pane.SetTrait(0, "Age");
    EXPECT_EQ(pane.GetTraitAttribute(0).GetText(), "Female") << "no set stored for Age yet: the choices stay";
    pane.SetTraitAttribute(0, PWTraitAttribute("Old"));
    pane.SetTrait(0, "Gender");
    EXPECT_EQ(pane.GetTraitAttribute(0).GetText(), "Female");
    EXPECT_EQ(pane.GetTraitAttributeMinCount(), 3u);
    pane.SetTrait(5, "Age");
    EXPECT_EQ(pane.GetTrait(5), "");

    PWFilterSet damaged{PWFilter("Trait", 0, "Gender", std::make_shared<PWFilter>("Male")),
                        PWFilter("Count", 0, "MIN", std::make_shared<PWFilter>("-1"))};
    Script().GetFilterSetManager(kInclusivityFilterSets)->Store(damaged);
    CharactersPane reopened;
    EXPECT_EQ(reopened.GetTraitAttribute(0).GetText(), "Male");
    EXPECT_EQ(reopened.GetTraitAttributeMinCount(), 1u);
}

} // namespace
