#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "script/scenes/PWSceneCopyScrap.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/undo/PWUndoRecorder.h"

namespace {

class SceneCopyScrapTest : public ScriptTest {
protected:
    /// Each letter is a scene with a heading and a line of action; "_" is an empty heading.
    static Paragraphs Scenes(std::string_view letters) {
        Paragraphs paragraphs;
        for (const char letter : letters) {
            paragraphs.emplace_back(kSceneHeadingElementName, letter == '_' ? "" : std::string("INT. ") + letter);
            if (letter != '_')
                paragraphs.emplace_back(kActionElementName, std::string("Rain on ") + letter);
        }
        return paragraphs;
    }

    /// The scenes, as they come back from the clipboard.
    PWSceneCopyScrap Copy(const std::vector<int>& indexes) {
        std::vector<PWScene> scenes;
        for (const int index : indexes)
            scenes.push_back(Script().GetScene(index));
        PWMemObject memory;
        PWOStream out(memory);
        out << PWSceneCopyScrap(Script(), scenes);
        PWSceneCopyScrap scrap;
        PWIStream in(memory);
        in >> scrap;
        return scrap;
    }
};

TEST_F(SceneCopyScrapTest, ScenesArriveWholeAndOneUndoTakesThemAway) {
    const struct {
        const char* script;
        std::vector<int> copied;
        int index;
        const char* expected;
    } cases[] = {
        {"ABC", {0}, 2, "ABAC"},     {"ABC", {2}, 0, "CABC"}, {"ABC", {0, 2}, 1, "AACBC"},
        {"ABC", {0, 1}, 3, "ABCAB"}, {"AB_", {0}, 3, "AB_A"}, {"AB_", {2}, 1, "A_B_"},
        {"AB_", {0, 1}, 2, "ABAB_"}, {"A_B", {2}, 1, "AB_B"}, {"A_B", {1, 2}, 3, "A_B_B"},
    };
    for (const auto& [script, copied, index, expected] : cases) {
        Load(Scenes(script));
        PWSceneCopyScrap scrap = Copy(copied);
        {
            const PWUndoRecorder recorder(Text(), UndoKind::Paste);
            scrap.InsertIntoScript(Script(), index);
        }
        EXPECT_EQ(Dump(), Scenes(expected)) << expected;
        History().Undo();
        EXPECT_EQ(Dump(), Scenes(script)) << expected;
    }
}

TEST_F(SceneCopyScrapTest, ScenesDoNotGoIntoOrRightAfterThemselves) {
    Load(Scenes("ABC"));
    const PWSceneCopyScrap scrap = Copy({1});
    const TestScript other;
    for (int index = 0; index <= 4; ++index) {
        EXPECT_EQ(scrap.CanPasteAt(Script(), 3, index), index == 0 || index == 3) << index;
        EXPECT_EQ(scrap.CanPasteAt(other.script, 3, index), index <= 3) << index;
    }
}

} // namespace
