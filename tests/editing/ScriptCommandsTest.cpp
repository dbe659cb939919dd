#include "core/commands/CommandId.h"
#include "editing/drop/PXEngineImageFileDragAndDropDelegate.h"
#include "editing/script/DualDialogueCommands.h"
#include "editing/script/PWChangeCurrentElementCommand.h"
#include "editing/script/PWInsertNonSpeakingCharacterCommand.h"
#include "editing/script/PWTypewiseDialog.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/script/support/ScriptFixture.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

const Paragraphs kScene{{"Scene Heading", "INT. BARN"}, {"Character", "ZOE"},   {"Dialogue", "Now."},
                        {"Character", "BEN"},           {"Dialogue", "Never."}, {"Action", "Mud."}};

class ScriptCommandsTest : public ScriptTest {
protected:
    void SetUp() override { Load(kScene); }
};

TEST_F(ScriptCommandsTest, AChangeOfElementIsMarkedAsARevision) {
    PutCaret(OffsetOf("Mud"));
    EXPECT_FALSE(PWChangeCurrentElementCommand(Script(), "No Such Element").Execute());
    Text().GetRevisionMgr().SetRevisionMode(true);
    EXPECT_TRUE(PWChangeCurrentElementCommand::Create(Script(), CommandId::Transition).Execute());
    EXPECT_EQ(Dump().back().first, "Transition");
    EXPECT_NE(Text().GetRevisionMarkOfRange(RangeOf("Mud.")), 0);
    History().Undo();
    EXPECT_EQ(Dump(), kScene);
}

TEST_F(ScriptCommandsTest, DualDialogueFoldsOpensClosesAndUnfolds) {
    PutCaret(OffsetOf("Now"));
    EXPECT_TRUE(PWToggleDualDialogueCommand(&Text()).Execute());
    const Paragraphs folded = Dump();
    ASSERT_EQ(folded.size(), 3);

    const int block = OffsetOf("[]");
    Text().SetSelection(PWRangeSpec(block));
    PWEditDualDialogueCommand(&Text()).Execute();
    EXPECT_TRUE(Text().IsEditingDualDialogue());
    PWEditDualDialogueCommand(&Text()).Execute();
    EXPECT_EQ(Dump(), folded);

    Text().SetSelection(PWRangeSpec(block));
    PWToggleDualDialogueCommand(&Text()).Execute();
    EXPECT_EQ(Dump(), kScene);
    History().Undo();
    EXPECT_EQ(Dump(), folded);
    while (History().CanUndo())
        History().Undo();
    EXPECT_EQ(Dump(), kScene);
}

TEST_F(ScriptCommandsTest, SpeechesTooTallForAPageFoldIntoABlockThatStaysOpenAndUndo) {
    std::string words;
    for (int line = 0; line < 140; ++line)
        words += "Never again, no. ";
    const Paragraphs tall{{"Scene Heading", "INT. BARN"}, {"Character", "ZOE"}, {"Dialogue", words},
                          {"Character", "BEN"},           {"Dialogue", words},  {"Action", "Mud."}};
    Load(tall);
    PutCaret(OffsetOf("ZOE"));
    EXPECT_TRUE(PWToggleDualDialogueCommand(&Text()).Execute());
    // Side by side it would not fit a page: it shows as its speeches, open, and is a block when it is saved.
    EXPECT_TRUE(Text().IsEditingDualDialogue());
    EXPECT_EQ(Dump(), tall);
    const int block = Text().EndEditDualDialogue();
    EXPECT_EQ(block, OffsetOf("[]"));
    const Paragraphs folded = Dump();
    ASSERT_EQ(folded.size(), 3);

    History().Undo();
    EXPECT_EQ(Dump(), tall);
    EXPECT_FALSE(Text().IsEditingDualDialogue());
    History().Redo();
    Text().EndEditDualDialogue();
    EXPECT_EQ(Dump(), folded);
}

TEST_F(ScriptCommandsTest, ANonSpeakingCharacterJoinsTheSceneOfTheCaret) {
    platform.dialogs->inputs = {" the goat "};
    PWInsertNonSpeakingCharacterCommand(&Script()).Execute();
    EXPECT_TRUE(PWSceneCharacterUtils::IsNonSpeakingInScene("THE GOAT", Script().GetScene(0)));
}

TEST_F(ScriptCommandsTest, CancellingTheTypewiseDialogBringsTheListsBack) {
    using Names = std::vector<std::string>;
    const auto names = [&] { return Text().GetData().GetNames(TypewiseKind::Characters); };
    const Names former = names();
    PWTypewiseDialog dialog(Text());
    dialog.ReplaceCurrentList({"zed", "Bob", "amy"});
    dialog.SortCurrentList();
    EXPECT_EQ(names(), (Names{"amy", "Bob", "zed"}));
    dialog.RebuildCurrentList();
    EXPECT_EQ(names().size(), 2);
    dialog.RestoreLists();
    EXPECT_EQ(names(), former);
}

TEST_F(ScriptCommandsTest, OnlyPicturesAreDroppedAndNotTooMany) {
    using Delegate = PXEngineImageFileDragAndDropDelegate;
    const TemporaryFolder folder;
    const auto bytes = FixedPitchGraphicsFactory::MakePicture(30, 20);
    const std::string picture = folder.Write("still.png", std::string(bytes.begin(), bytes.end()));
    const std::string words = folder.Write("notes.txt", "words");
    Select(RangeOf("Mud"));
    {
        Delegate drag(Script().GetSharedText());
        const std::string pipe = folder.Path("pipe.png");
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        std::filesystem::create_directory(folder.Path("folder.png"));
        EXPECT_EQ(drag.DragEnter({words, folder.Path("gone.png"), pipe, folder.Path("folder.png")}, {}),
                  DropEffect::None);
        EXPECT_EQ(drag.DragOver({picture}, {}), DropEffect::Copy);
        EXPECT_TRUE(drag.Drop(Delegate::Paths(Delegate::kMaxFiles + 1, picture), DropEffect::Copy, {}));
    }
    EXPECT_EQ(platform.dialogs->GetMessageTexts(), std::vector<std::string>{"Select fewer images."});
    EXPECT_EQ(Text().GetSelectionOffsets(), RangeOf("Mud"));

    Delegate(Script().GetSharedText()).Drop({picture, words, picture}, DropEffect::Copy, {});
    EXPECT_EQ(Dump().back().second, "[][].");
    History().Undo();
    EXPECT_EQ(Dump(), kScene);
}

} // namespace
