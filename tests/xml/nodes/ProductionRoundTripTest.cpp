#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/tags/PWTagManager.h"
#include "script/text/ParagraphFormats.h"
#include "tests/xml/support/NodeTest.h"

#include <fmt/format.h>

#include <random>

namespace {

/// A script that has been through production, at random.
class ProductionRoundTripTest : public NodeTest, public testing::WithParamInterface<unsigned> {
protected:
    int Below(int limit) { return static_cast<int>(mRandom() % static_cast<unsigned>(limit)); }

    void Edit() {
        const int start = Below(Text().GetLength());
        Text().SetEngineSelection(PWRangeSpec(start));
        const int caret = Text().GetSelectionOffsets().start;
        const PWRange range(caret, std::min(caret + Below(8), GetParagraphWords(Text(), caret).end));
        PWTagManager& tags = Script().AccessTagManager();
        PWScriptNoteMgr& notes = *Text().GetScriptNoteMgr();
        const std::function<void()> edits[] = {
            [&] { TypeKeys(Text(), "so "); },
            [&] { TypeKeys(Text(), "\b"); },
            [&] { Text().InsertDualDialogue(range); },
            [&] { Text().GetRevisionMgr().SetRevisionMode(Below(2)); },
            [&] { notes.AddNoteAt(notes.CreateNote(kNoNoteId), range); },
            [&] {
                tags.TagRange(tags.CreateDefinition(std::to_string(mRandom()), tags.GetCategories().begin()->first),
                              range, false);
            },
            [&] { Script().GetScene(Below(Script().GetSceneCount())).SetTitle("A <title>"); },
            [&] {
                Script()
                    .GetScene(Below(Script().GetSceneCount()))
                    .SetCastMemberAttributedName("CAT", PWAttributedString("a\rb"));
            },
        };
        edits[Below(std::size(edits))]();
    }

    /// What the writer would find with every block unfolded.
    std::string Describe() {
        Text().ExpandAllDualDialogue();
        std::string description;
        for (const auto& [element, words] : Dump())
            description += fmt::format("{}: {}\n", element, words);
        for (const auto& [id, anchor] : Text().GetScriptNoteRunsMgr()->GetRanges())
            description += fmt::format("note {} from {} to {}\n", id, anchor.start, anchor.end);
        for (const PWDeletionRun& run : Script().GetDeletionMgr())
            description += fmt::format("deletion at {}\n", run.position);
        for (const auto& [tag, offset] : Script().CollectTagPositions(PWDocumentRangeSpec()))
            description += fmt::format("tag {} at {}\n", tag, offset);
        Text().CollapseAllDualDialogue();
        return description;
    }

private:
    std::mt19937 mRandom{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, ProductionRoundTripTest, testing::Range(0U, 6U));

TEST_P(ProductionRoundTripTest, ComesBackTheSame) {
    Open("");
    FillScript(Script(), GenerateScreenplay(3, GetParam()));
    for (int step = 0; step < 80; ++step) {
        if (step == 50)
            document->SetTrackChanges(true, true);
        Edit();
    }
    Text().EndEditDualDialogue();
    Script().GetScene(Below(Script().GetSceneCount())).Omit();

    const std::string first = Saved();
    const auto expected = Describe();
    document = OpenScript(first);
    const std::string second = Saved();
    EXPECT_EQ(second.find("RightIndent=\"-"), std::string::npos);
    EXPECT_EQ(WithMarkupsNumbered(second), WithMarkupsNumbered(first));
    EXPECT_EQ(Describe(), expected);
}

} // namespace
