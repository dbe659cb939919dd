#include "document/PWSPDocument.h"
#include "core/PWScopedHandler.h"
#include "core/ranges/RangeSpecs.h"
#include "online/PWDefaultTemplate.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "views/documents/PXEngineDocument.h"
#include "tests/app/support/AppTest.h"
#include "text/pages/PWMultiPageText.h"
#include "views/documents/PXDocument.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QScrollBar>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class ReportTests : public AppTest {
protected:
    void SetUp() override {
        Paragraphs paragraphs = {{kSceneHeadingElementName, "INT. HOUSE - NIGHT"},
                                 {kCharacterElementName, "JOHN"},
                                 {kDialogueElementName, "Hello."},
                                 {kSceneHeadingElementName, "EXT. GARDEN - DAY"},
                                 {kActionElementName, "Rain."}};
        // Pages enough to scroll.
        paragraphs.insert(paragraphs.end(), 150, {kActionElementName, "The rain goes on."});
        Load(paragraphs);
        Idle();
        mScript = &Document();
        mScript->GetScript()->RebuildAllSceneCastLists();
        mScript->SetModified(false);
        mScript->Clear();
    }

    /// A new script of so many scenes, each in a room of its own.
    void LoadRooms(int count) {
        Paragraphs scenes;
        for (int scene = 1; scene <= count; ++scene)
            scenes.push_back({kSceneHeadingElementName, "INT. ROOM " + std::to_string(scene) + " - DAY"});
        Load(scenes);
    }

    [[nodiscard]] PWEngineDocument& Front() { return Tabs().GetActiveFrame()->GetPlatformDocument().GetEngineDocument(); }
    [[nodiscard]] PWSPDocument& Script() const { return *mScript; }

private:
    PWSPDocument* mScript = nullptr;
};

TEST_F(ReportTests, AReportOpensInANewTabAndLeavesTheScriptAsItWas) {
    const std::size_t tabs = Tabs().GetFrames().size();
    Script().GetScriptText()->SetSelection(PWRangeSpec(3, 7), false);
    Run(CommandId::SceneReport, [](QDialog& dialog) { dialog.accept(); });

    ASSERT_EQ(Tabs().GetFrames().size(), tabs + 1);
    PWEngineDocument& report = Front();
    EXPECT_NE(&report, static_cast<PWEngineDocument*>(&Script()));
    EXPECT_NE(report.GetTitle().find(" - Scene Report"), std::string::npos) << report.GetTitle();
    EXPECT_NE(report.GetText()->GetText(PWRangeSpec(0, report.GetText()->GetLength())).find("INT. HOUSE - NIGHT"),
              std::string::npos);
    EXPECT_FALSE(report.IsModified());
    EXPECT_FALSE(report.CanUndo());

    EXPECT_FALSE(Script().IsModified());
    EXPECT_FALSE(Script().CanUndo());
    EXPECT_EQ(Script().GetScriptText()->ResolveRange(PWSelectionRangeSpec()), PWRange(3, 7));
    EXPECT_TRUE(Script().CanClose());
}

TEST_F(ReportTests, AReportOfAScriptBeforeOthersOpensInTheLastTab) {
    LoadRooms(2);
    PXDocumentFrame* source = Tabs().FindFrame(&Script());
    ASSERT_NE(source, Tabs().GetFrames().back());
    Tabs().ActivateFrame(*source);
    Run(CommandId::SceneReport, [](QDialog& dialog) { dialog.accept(); });

    EXPECT_EQ(Tabs().GetActiveFrame(), Tabs().GetFrames().back());
    EXPECT_NE(Front().GetTitle().find(" - Scene Report"), std::string::npos) << Front().GetTitle();
}

TEST_F(ReportTests, EveryReportLeavesTheScriptAsItWas) {
    const Paragraphs before = Dump();
    PXDocumentFrame* source = Tabs().GetActiveFrame();
    const std::pair<CommandId, const char*> reports[] = {
        {CommandId::CharacterReport, "Character Report for JOHN"}, {CommandId::SceneReport, "Scene Report"},
        {CommandId::LocationReport, "Location Report"},  {CommandId::CastReport, "Cast Report"},
        {CommandId::ScriptReport, "Script Report"},     {CommandId::ScriptNoteReport, "ScriptNote Report"},
        {CommandId::StatisticsReport, "Statistics Report"}, {CommandId::TagsReport, "Tags Report By Scene"},
    };
    for (const auto& [id, name] : reports) {
        SCOPED_TRACE(name);
        Tabs().ActivateFrame(*source);
        Script().GetScriptText()->SetSelection(PWRangeSpec(2, 5), false);
        Script().GetScriptText()->SetScrollPosition({0, 360});
        const PWPoint scrolled = Script().GetScriptText()->GetScrollPosition();
        ASSERT_GT(scrolled.y, 0);
        const std::size_t tabs = Tabs().GetFrames().size();
        Run(id, [](QDialog& dialog) { dialog.accept(); });
        ASSERT_EQ(Tabs().GetFrames().size(), tabs + 1) << testing::PrintToString(dialogs->GetMessageTexts());
        EXPECT_NE(Front().GetTitle().find(std::string(" - ") + name), std::string::npos) << Front().GetTitle();
        EXPECT_FALSE(Front().IsModified());
        EXPECT_FALSE(Front().CanUndo());
        EXPECT_EQ(DumpScript(*Script().GetScript()), before);
        EXPECT_FALSE(Script().IsModified());
        EXPECT_FALSE(Script().CanUndo());
        EXPECT_EQ(Script().GetScriptText()->ResolveRange(PWSelectionRangeSpec()), PWRange(2, 5));
        EXPECT_EQ(Script().GetScriptText()->GetScrollPosition(), scrolled);
    }
}

TEST_F(ReportTests, AReportOpensAtTheTopOfItsFirstPage) {
    LoadRooms(80);
    PXDocumentFrame* source = Tabs().GetActiveFrame();
    // One report as text, one as a script.
    for (const CommandId id : {CommandId::SceneReport, CommandId::ScriptReport}) {
        Tabs().ActivateFrame(*source);
        Run(id, [](QDialog& dialog) { dialog.accept(); });
        Idle(100);
        const PWMultiPageText& report = *Front().GetText();
        ASSERT_GT(report.CountPages(), 1);
        // The page's edge is in view, above the first line, as when a script opens.
        EXPECT_EQ(report.GetScrollPosition().y, 0) << Front().GetTitle();
        EXPECT_LE(report.GetViewRect().y, report.GetPageRect().y) << Front().GetTitle();
    }
}

// A long report's first screen does not wait for the layout of its last page; the rest is laid out at idle, after
// which the scroll bar reaches the very end.
TEST_F(ReportTests, ALongReportIsShownBeforeItsEndIsLaidOut) {
    LoadRooms(3000);
    PXDocumentFrame* source = Tabs().GetActiveFrame();
    Run(CommandId::SceneReport, [](QDialog& dialog) { dialog.accept(); });
    const PWMultiPageText& report = *Front().GetText();
    ASSERT_GT(report.GetLength(), 64 * 1024);
    EXPECT_NE(report.FirstBlockNeedingLayout(), PWStyledText::kNotFound);

    for (int turn = 0; turn < 500 && report.FirstBlockNeedingLayout() != PWStyledText::kNotFound; ++turn)
        Idle(20);
    ASSERT_EQ(report.FirstBlockNeedingLayout(), PWStyledText::kNotFound);
    const auto* view = Tabs().GetActiveFrame()->findChild<QAbstractScrollArea*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), report.GetScrollMaximum().y);
    EXPECT_EQ(report.GetScrollPosition().y, 0);

    // Closed before the rest is laid out, it leaves nothing behind that idle time would still reach.
    Tabs().ActivateFrame(*source);
    Run(CommandId::SceneReport, [](QDialog& dialog) { dialog.accept(); });
    ASSERT_NE(Front().GetText()->FirstBlockNeedingLayout(), PWStyledText::kNotFound);
    const std::size_t tabs = Tabs().GetFrames().size();
    Tabs().DiscardFrame(*Tabs().GetActiveFrame());
    Idle(200);
    EXPECT_EQ(Tabs().GetFrames().size(), tabs - 1);
}

TEST_F(ReportTests, ACharacterReportOfAScriptWithoutCharactersSaysSoInsteadOfAskingAnything) {
    Load({{kActionElementName, "Nobody here."}});
    const std::size_t tabs = Tabs().GetFrames().size();
    EXPECT_TRUE(Run(CommandId::CharacterReport));
    EXPECT_EQ(Tabs().GetFrames().size(), tabs);
    EXPECT_THAT(dialogs->GetMessageTexts(), testing::Contains("This script has no characters to report on."));
}

TEST_F(ReportTests, CancelInTheDialogMakesNothingAndInTheProgressWindowShowsWhatWasWritten) {
    const std::size_t tabs = Tabs().GetFrames().size();
    Run(CommandId::SceneReport, [](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(Tabs().GetFrames().size(), tabs);

    // The scene report takes ten scenes at a time, so there is a moment between steps.
    LoadRooms(30);
    const std::size_t withScenes = Tabs().GetFrames().size();
    dialogs->cancelAtPercent = 20;
    Run(CommandId::SceneReport, [](QDialog& dialog) { dialog.accept(); });
    EXPECT_EQ(Tabs().GetFrames().size(), withScenes + 1);
    EXPECT_FALSE(dialogs->percents.empty());
}

// The report is a new screenplay: nothing of a stage play's sample scene that File > New would start with.
TEST_F(ReportTests, TheScriptReportStartsFromTheScreenplayTemplateWhateverFileNewUses) {
    const PWFileSpec stageplay(PWDirectoryFactory::GetInstance()->GetTemplatesDirectorySpec(), "Script/Stageplay.pwxt");
    ASSERT_TRUE(stageplay.Exists());
    PWPreference().Save(PWDefaultTemplate::kKey, stageplay.GetFullPath());
    const PWScopedHandler restore([] { PWPreference().Save(PWDefaultTemplate::kKey, std::string()); });

    Run(CommandId::ScriptReport, [](QDialog& dialog) { dialog.accept(); });
    auto* report = dynamic_cast<PWSPDocument*>(&Front());
    ASSERT_NE(report, nullptr) << Front().GetTitle();
    const Paragraphs written = DumpScript(*report->GetScript());
    ASSERT_FALSE(written.empty());
    EXPECT_THAT(written.front().second, testing::EndsWith("Script Report"));
    EXPECT_THAT(written, testing::Contains(testing::Pair(kSceneHeadingElementName, "INT. HOUSE - NIGHT")));
}

} // namespace
