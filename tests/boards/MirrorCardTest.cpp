#include "boards/items/PWOutlineBeatItem.h"
#include "boards/items/PWSceneBeatItem.h"
#include "core/attributes/PWAttributeValue.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "text/PWStyledText.h"

#include <gmock/gmock.h>

namespace {

using namespace attributes;
using Rect = PWGenericRect<int>;

class MirrorCardTest : public ScriptTest {
protected:
    MirrorCardTest() {
        Load({{kSceneHeadingElementName, "INT. KITCHEN - NIGHT"},
              {kCharacterElementName, "ANNA"},
              {kDialogueElementName, "Who's there?"},
              {kActionElementName, "Rain hammers the window."},
              {kSceneHeadingElementName, "EXT. A VERY LONG AND WINDING COUNTRY ROAD THROUGH THE HILLS - DAWN"},
              {kActionElementName, "Mist."}});
        Idle();
        board->SetScript(&Script());
    }

    PWItem& Card(int sceneIndex) {
        auto scene = PWListMgr::CreateListItem(kListItemTypeScene);
        scene->FindValue(kSceneIndex)->Set(sceneIndex);
        items.push_back(scene);
        Script().GetListMgr().AddListItem(board->GetListID(), scene);
        return *scene->GetOrCreateItem(board->GetListID(), kItemTypeSceneBeat, board.get());
    }

    [[nodiscard]] static std::string ContentOf(const PWListItem& item) {
        return attributes::ToText(item.FindValue(kContent)->Get());
    }

    std::shared_ptr<TestBoard> board = std::make_shared<TestBoard>();
    std::vector<std::shared_ptr<PWListItem>> items;
};

TEST_F(MirrorCardTest, ASceneCardShowsItsHeadingAndFirstActionEachTimeItIsDrawn) {
    PWItem& card = Card(0);
    EXPECT_FALSE(card.WantsMouseEvents());
    EXPECT_EQ(card.GetControlSpecs().at("Summary").rect, Rect::FromSize(10, 26, 220, 61));
    RecordingGraphics graphics;
    card.DrawBackground(graphics, card.GetLocalBounds());
    EXPECT_EQ(ContentOf(*items[0]), "INT. KITCHEN - NIGHT");
    EXPECT_EQ(items[0]->FindValue(kSummary)->Get()->GetText(PWRangeSpec(0, 100)), "Rain hammers the window.");
    EXPECT_FALSE(graphics.Drawn().shapes.empty());
}

TEST_F(MirrorCardTest, TheCopiedParagraphsSpanTheirFieldsWithoutTheScriptsMargins) {
    PWItem& card = Card(0);
    RecordingGraphics graphics;
    card.DrawBackground(graphics, card.GetLocalBounds());
    const std::shared_ptr<PWStyledText> texts[] = {items[0]->FindValue(kContent)->Get()->GetText(),
                                                   items[0]->FindValue(kSummary)->Get()};
    for (const auto& text : texts) {
        // A right indent as wide as the field or wider runs to the edge of whatever the text is laid out in.
        const PWParagraphDesc format = text->GetParagraphDesc(PWRangeSpec(0));
        EXPECT_EQ(std::tuple(format.GetLeftIndent(), format.GetFirstIndent(), format.GetRightIndent()),
                  std::tuple(0, 0, text->GetPageAreaRect().width));
    }
}

TEST_F(MirrorCardTest, AHeadingTooLongForTheCardIsCutWithAnEllipsis) {
    PWItem& card = Card(1);
    RecordingGraphics graphics;
    card.DrawBackground(graphics, card.GetLocalBounds());
    const std::string heading = ContentOf(*items[0]);
    EXPECT_THAT(heading, testing::StartsWith("EXT. A VERY"));
    EXPECT_THAT(heading, testing::EndsWith("..."));
    EXPECT_LT(heading.size(), 60U);
}

TEST_F(MirrorCardTest, ACardWhoseSceneIsGoneDrawsNothing) {
    PWItem& card = Card(7);
    RecordingGraphics graphics;
    card.DrawBackground(graphics, card.GetLocalBounds());
    EXPECT_TRUE(graphics.Drawn().shapes.empty());
}

TEST_F(MirrorCardTest, AnOutlineCardWithoutAColourOfItsOwnTakesTheDefault) {
    PWOutlineBeatItem outline;
    EXPECT_EQ(outline.GetType(), kItemTypeOutlineBeat);
    EXPECT_EQ(outline.GetBackgroundColor(), PWOutlineBeatItem::kDefaultBackground);
    EXPECT_EQ(outline.GetControlSpecs().size(), 3U);
}

} // namespace
