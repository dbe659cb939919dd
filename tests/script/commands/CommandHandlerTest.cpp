#include "core/commands/CommandId.h"
#include "core/commands/PWCommandUIObject.h"
#include "document/PWDocumentDelegate.h"
#include "document/PWSPDocument.h"
#include "script/alternates/PWAltManager.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "tests/script/support/PagedScriptTest.h"
#include "text/embeds/PWEmbeddedRef.h"

#include <gmock/gmock.h>

namespace {

class CommandHandlerTest : public testing::Test {
protected:
    CommandHandlerTest() {
        FillScript(script,
                   Paragraphs{{"Scene Heading", "INT. HALL"}, {"Character", "ANN (O.S.)"}, {"Dialogue", "Hi."}} +
                       FillerLines(60) + Paragraphs{{"Scene Heading", "EXT. YARD"}, {"Action", "Rain."}});
        document->SetModified(false);
    }

    void Answer(std::initializer_list<DialogResponse> answers) { platform.dialogs->answers = answers; }

    static constexpr int kCue = 10;
    static constexpr PWRange kLine{21, 24};

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
    PWScript& script = *document->GetScript();
    PWSPText& text = *document->GetScriptText();
};

TEST_F(CommandHandlerTest, LockingClearsTheHistoryAndUnlockingAsks) {
    text.TypeText("x");
    Answer({DialogResponse::Yes, DialogResponse::No, DialogResponse::Yes});
    document->LockPages();
    EXPECT_FALSE(document->CanUndo());
    EXPECT_TRUE(text.GetRevisionMgr().IsRevisionMode());

    document->UnlockAllPages();
    EXPECT_EQ(text.GetLockedPageMgr().CountRuns(), 2);
    document->UnlockAllPages();
    EXPECT_EQ(text.GetLockedPageMgr().CountRuns(), 0);
}

TEST_F(CommandHandlerTest, RenumberingAsksAndCanBeUndone) {
    const PWElement& heading = *script.GetElementList().GetSceneHeadingElement();
    document->NumberScenes(heading, false, "1", false);
    EXPECT_TRUE(document->IsModified());
    Answer({DialogResponse::No, DialogResponse::Yes});
    document->NumberScenes(heading, false, "10", false);
    EXPECT_EQ(script.GetScene(1).GetSceneNumber(), "2");
    document->NumberScenes(heading, false, "10", false);
    EXPECT_EQ(script.GetScene(1).GetSceneNumber(), "11");
    document->Undo();
    EXPECT_EQ(script.GetScene(1).GetSceneNumber(), "2");
}

TEST_F(CommandHandlerTest, EachEditIsOneStep) {
    const Paragraphs before = DumpScript(script);
    text.SetSelection(PWRangeSpec(kCue));
    document->AddExtensionVO();
    EXPECT_EQ(DumpScript(script).at(1), Paragraph("Character", "ANN (V.O.)"));
    document->ToggleOmitScene();
    EXPECT_TRUE(script.GetScene(0).IsOmitted());
    document->Undo();
    document->Undo();
    EXPECT_EQ(DumpScript(script), before);
}

TEST_F(CommandHandlerTest, ClearingRevisionsTakesDeletionsToo) {
    text.SetSelection(kLine);
    document->MarkRevised();
    script.GetDeletionMgr().Add(1, kLine.start + 1);
    document->ClearRevised();
    EXPECT_FALSE(text.PageHasAnyRevision(0));
    document->Undo();
    EXPECT_EQ(text.GetRevisionMarkOfRange(kLine), 1);
    EXPECT_EQ(script.GetDeletionMgr().GetRuns().size(), 1U);
}

TEST_F(CommandHandlerTest, RevertingBringsBackTheElementsFormats) {
    text.SetSelection(kLine);
    text.SetFontDesc(PWFontDesc::StyleOn(PWStyleBits::Bold), kLine);
    text.SetParagraphSpec(PWParagraphDesc::LeftIndent(120), kLine);
    document->RevertParagraph(false);
    EXPECT_FALSE(text.GetFontDesc(kLine).HasStyle(PWStyleBits::Bold));
    EXPECT_EQ(text.GetParagraphDesc(kLine).GetLeftIndent(), 180);
}

/// A writer of a shared script who does not hold control of the session.
struct WithoutControl : PWDocumentDelegate {
    bool MayEditDocument(const PWDocument& /*document*/) override { return false; }
};

struct EnabledFlag : PWCommandUIObjectImp {
    explicit EnabledFlag(CommandId command) : id(command) {}
    void SetText(const std::string& /*text*/) override {}
    std::string GetText() const override { return {}; }
    void Enable(bool value) override { enabled = value; }
    void SetCheck(bool /*checked*/) override {}
    void SetRadio(bool /*chosen*/) override {}
    CommandId GetCommandId() const override { return id; }
    CommandId id;
    bool enabled = false;
};

/// Whether the document's update enables the command, as a menu would ask it.
bool IsEnabled(PWSPDocument& document, CommandId id) {
    const auto item = std::make_shared<EnabledFlag>(id);
    PWCommandUIObject ui(item);
    EXPECT_TRUE(document.UpdateCommand(ui));
    return item->enabled;
}

TEST_F(CommandHandlerTest, AGuestWithoutControlMakesNotesButNoRevisionsAndASecuredScriptNeither) {
    const auto isEnabled = [&](CommandId id) { return IsEnabled(*document, id); };
    WithoutControl guest;
    document->SetDocumentDelegate(&guest);
    // A note goes through the session like typing; revision marks do not.
    EXPECT_TRUE(isEnabled(CommandId::NewScriptNote));
    EXPECT_FALSE(isEnabled(CommandId::MarkRevised));
    EXPECT_FALSE(isEnabled(CommandId::ClearRevised));
    document->SetDocumentDelegate(nullptr);
    EXPECT_TRUE(isEnabled(CommandId::MarkRevised));
    document->SetSecurity(true);
    EXPECT_FALSE(isEnabled(CommandId::NewScriptNote));
    EXPECT_FALSE(isEnabled(CommandId::MarkRevised));
}

TEST_F(CommandHandlerTest, AGuestWithoutControlAddsAndRemovesAltsUnlessTheScriptIsSecured) {
    const auto isEnabled = [&](CommandId id) { return IsEnabled(*document, id); };
    WithoutControl guest;
    document->SetDocumentDelegate(&guest);
    text.SetSelection(PWRangeSpec(kLine.start));
    EXPECT_TRUE(isEnabled(CommandId::AddAlt));
    EXPECT_FALSE(isEnabled(CommandId::RemoveAlt)); // the line has no alternate yet
    document->SetDocumentDelegate(nullptr);
    document->AddAlt();
    document->SetDocumentDelegate(&guest);
    EXPECT_TRUE(isEnabled(CommandId::RemoveAlt));
    // Away from dialogue there is nothing to add an alternate to.
    text.SetSelection(PWRangeSpec(0));
    EXPECT_FALSE(isEnabled(CommandId::AddAlt));
    text.SetSelection(PWRangeSpec(kLine.start));
    document->SetSecurity(true);
    EXPECT_FALSE(isEnabled(CommandId::AddAlt));
    EXPECT_FALSE(isEnabled(CommandId::RemoveAlt));
}

TEST_F(CommandHandlerTest, AnOmittedSceneMadeDialogueOffersNoAlternate) {
    const int yard = script.GetScene(1).GetRange().start;
    text.SetSelection(PWRangeSpec(yard));
    document->ToggleOmitScene();
    ASSERT_TRUE(script.GetScene(1).IsOmitted());
    text.ApplyElementToRange(*script.GetElementList().FindElementByName("Dialogue"), PWRangeSpec(yard));
    text.SetSelection(PWRangeSpec(yard));
    EXPECT_FALSE(IsEnabled(*document, CommandId::AddAlt));
    document->AddAlt();
    EXPECT_TRUE(text.GetAltManager().GetAltIds().empty());
    PWRange line = text.GetParagraphRange(yard);
    EXPECT_TRUE(text.FindEmbeddedRefInRange(WalkDirection::Forward, line, EmbedKind::OmittedScene).IsValid());
}

} // namespace
