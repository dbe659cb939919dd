#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/alternates/PWAltManager.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "tests/reports/support/ReportTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class ScriptReportTest : public ReportTest {
protected:
    void SetUp() override {
        Load({{kSceneHeadingElementName, "INT. HOUSE - DAY"},
              {kActionElementName, "John waits."},
              {kCharacterElementName, "JOHN"},
              {kParentheticalElementName, "(beat)"},
              {kDialogueElementName, "Hello."},
              {kActionElementName, "He leaves."},
              {kDialogueElementName, "Nobody says this."}});
        Idle();
    }

    PWScriptReportPrefs& Keep(std::initializer_list<const char*> names) {
        std::vector<PWElement> excluded;
        for (const PWElement& element : Script().GetElementList()) {
            if (std::ranges::find(names, element.GetName()) == names.end())
                excluded.push_back(element);
        }
        prefs.SetExcludedElements(excluded);
        return prefs;
    }

    void AddAlternates(std::string_view dialogue, std::initializer_list<const char*> texts) {
        std::vector<int> ids;
        for (const char* words : texts) {
            auto alternate = std::make_shared<PWStyledText>();
            alternate->SetText(words, PWRangeSpec(0));
            ids.push_back(Text().GetAltManager().Add(alternate));
        }
        Text().GetParagraphRuns().CreateRun(PWTextPosition(OffsetOf(dialogue))).SetAltIds(ids);
    }

    PWScriptReportPrefs prefs;
};

TEST_F(ScriptReportTest, KeepsOnlyTheChosenElementsWithTheirElementsAndNumbers) {
    Script().GetScene(0).SetSceneNumber("4");
    const auto lines = RunReport(CommandId::ScriptReport, Keep({kSceneHeadingElementName, kDialogueElementName}));
    const Paragraphs dumped = DumpText(Output(), *dynamic_cast<PWSPText&>(Output()).GetElementList());
    ASSERT_GE(dumped.size(), 4u);
    EXPECT_EQ(dumped[dumped.size() - 3], Paragraph(kSceneHeadingElementName, "INT. HOUSE - DAY"));
    EXPECT_EQ(dumped[dumped.size() - 2], Paragraph(kDialogueElementName, "Hello."));
    EXPECT_EQ(dumped.back(), Paragraph(kDialogueElementName, "Nobody says this."));
}

TEST_F(ScriptReportTest, ListsEachAlternateUnderItsSpeaker) {
    AddAlternates("Hello.", {"Hi.", ""});
    AddAlternates("Nobody says this.", {"Nor this."});
    RunReport(CommandId::ScriptReport, Keep({kDialogueElementName}));
    const Paragraphs dumped = DumpText(Output(), *dynamic_cast<PWSPText&>(Output()).GetElementList());
    const Paragraphs tail(dumped.end() - 9, dumped.end());
    EXPECT_THAT(tail, ElementsAre(Paragraph(kDialogueElementName, "Hello."),
                                  Paragraph(kCharacterElementName, "JOHN ALT 2"), Paragraph(kDialogueElementName, "Hi."),
                                  Paragraph(kCharacterElementName, "JOHN ALT 3"),
                                  Paragraph(kDialogueElementName, "This ALT is empty"),
                                  Paragraph(kDialogueElementName, "Nobody says this."),
                                  Paragraph(kCharacterElementName, "CHARACTER ALT 2"),
                                  Paragraph(kDialogueElementName, "Nor this."), Paragraph(kDialogueElementName, "")));
}

TEST_F(ScriptReportTest, AsTextItRunsTheKeptParagraphsTogether) {
    Keep({kActionElementName});
    prefs.SetOutputKind(PWScriptReportPrefs::TextDocument);
    EXPECT_THAT(RunReport(CommandId::ScriptReport, prefs),
                ElementsAre("Story -- Script Report", "", "", "John waits.", "", "He leaves."));
}

} // namespace
