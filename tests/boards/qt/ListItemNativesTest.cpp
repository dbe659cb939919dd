// What a board item's box asks of its list item: a field's text as a picture, as RTF and in a live editor, and the
// item's colour, links and page goal.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "boards/listitem/PWListItemNatives.h"
#include "boards/qt/PXListItemEngineControl.h"
#include "core/PWCoreUtils.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/ranges/PWRangeSpec.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/PWStyledText.h"
#include "views/commands/PXCommandRouter.h"
#include "views/fields/PXStyledTextEditControl.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace attributes;

namespace {

using Rect = PWGenericRect<int>;

class ListItemNatives : public ScriptTest {
protected:
    ListItemNatives() {
        Load({{"Action", ""}});
        board = std::dynamic_pointer_cast<PWBeatDisplayBoard>(
            Script().GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
        beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        const Rect bounds = Rect::FromSize(100, 100, 240, 120);
        board->AddListItem(beat, &bounds);
        item = board->GetListItemData(beat->GetUUID());
        beat->FindValue(kColor)->Set(PWColor(0xFFFF, 0xE0E0, 0x8080));
    }

    [[nodiscard]] PWStyledText& Body() const { return *beat->FindValue(kContent)->Get()->GetText(); }
    [[nodiscard]] pw::listitem::Context ContextOf(const std::string& key, double zoom = 1.0) const {
        return {beat, item, key, zoom};
    }
    [[nodiscard]] const Rect& Field(const std::string& key) const { return item->FindControlSpec(key)->rect; }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    PWScopedInstance<PWGraphicsFactory> graphics{std::make_unique<PXGraphicsFactory>()};
    PWScopedInstance<PXCommandRouter> router{std::make_unique<PXCommandRouter>()};
    std::shared_ptr<PWBeatDisplayBoard> board;
    std::shared_ptr<PWListItem> beat;
    std::shared_ptr<PWItem> item;
};

TEST_F(ListItemNatives, AFieldIsDrawnOnTheItemsColourAtTheZoomRoundedUp) {
    pw::listitem::Context context = ContextOf("Content", 1.5);
    EXPECT_TRUE(pw::listitem::CacheEngineControl(context).IsEmpty()) << "an empty body draws nothing";

    Body().SetText("Rain on the roof.", PWDocumentRangeSpec());
    const int zoomBefore = Body().GetZoomPercent();
    const pw::listitem::CacheBuffer buffer = pw::listitem::CacheEngineControl(context);
    ASSERT_FALSE(buffer.IsEmpty());
    const Rect& field = Field("Content");
    EXPECT_EQ(buffer.frame, field);
    EXPECT_EQ(buffer.bitmap.width, static_cast<int>(std::ceil(field.width * 1.5)));
    EXPECT_EQ(buffer.bitmap.height, static_cast<int>(std::ceil(field.height * 1.5)));
    EXPECT_EQ(buffer.bitmap.bitsPerPixel, 32);
    EXPECT_EQ(buffer.bitmap.bytesPerRow, buffer.bitmap.width * 4);
    ASSERT_EQ(buffer.pixels.size(), static_cast<std::size_t>(buffer.bitmap.bytesPerRow * buffer.bitmap.height));
    // The bottom right corner is the item's colour, blue first; somewhere the words are darker.
    const std::size_t last = buffer.pixels.size() - 4;
    EXPECT_EQ((std::vector<int>(buffer.pixels.begin() + last, buffer.pixels.end())),
              (std::vector<int>{0x80, 0xE0, 0xFF, 0xFF}));
    bool ink = false;
    for (std::size_t at = 0; at < buffer.pixels.size() && !ink; at += 4)
        ink = buffer.pixels[at + 2] < 0x80;
    EXPECT_TRUE(ink);
    EXPECT_EQ(Body().GetZoomPercent(), zoomBefore) << "the shared text keeps its own zoom";

    // What cannot be drawn is an empty buffer.
    pw::listitem::Context noField = ContextOf("Nothing");
    EXPECT_TRUE(pw::listitem::CacheEngineControl(noField).IsEmpty());
    pw::listitem::Context gone{beat, std::weak_ptr<PWItem>(), "Content", 1.0};
    EXPECT_TRUE(pw::listitem::CacheEngineControl(gone).IsEmpty());
}

TEST_F(ListItemNatives, ALiveEditorEditsTheFieldAtTheZoom) {
    QWidget host;
    pw::listitem::Context context = ContextOf("Content", 2.0);
    QWidget* control = pw::listitem::InitializeEngineControl(context, &host);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parent(), &host);
    const Rect& field = Field("Content");
    EXPECT_EQ(control->geometry(), QRect(0, 0, field.width, field.height));
    auto& editor = dynamic_cast<PXStyledTextEditControl&>(*control);
    EXPECT_EQ(&editor.GetEngineText(), &Body());
    EXPECT_EQ(Body().GetZoomPercent(), std::lround(200 * PWCoreUtils::GetDPI() / 96));

    context.zoom = 0.5;
    pw::listitem::RefreshEngineControlLayout(control, context);
    EXPECT_EQ(Body().GetZoomPercent(), std::lround(50 * PWCoreUtils::GetDPI() / 96));

    pw::listitem::Context colour = ContextOf("Color");
    EXPECT_EQ(pw::listitem::InitializeEngineControl(colour, &host), nullptr) << "a colour is no text";
    pw::listitem::Context missing = ContextOf("Nothing");
    EXPECT_EQ(pw::listitem::InitializeEngineControl(missing, &host), nullptr);
}

TEST_F(ListItemNatives, FieldsByKeyColourLinksAndPageGoal) {
    EXPECT_EQ(pw::listitem::GetBackgroundColor(beat), PWColor(0xFFFF, 0xE0E0, 0x8080));
    EXPECT_EQ(pw::listitem::GetBackgroundColor(nullptr), PWColor::kUnset);

    beat->FindValue(kTitle)->Set("Storm");
    EXPECT_EQ(pw::listitem::GetStringForKey(*beat, "Title"), "Storm");
    pw::listitem::SetStringForKey(*beat, "Title", "Calm");
    EXPECT_EQ(beat->FindValue(kTitle)->Get(), "Calm");
    EXPECT_EQ(pw::listitem::GetStringForKey(*beat, "Nothing"), "");
    pw::listitem::SetStringForKey(*beat, "Nothing", "x");
    EXPECT_EQ(pw::listitem::GetStringForKey(*beat, "Nothing"), "");

    Body().SetText("Rain, \"quiet\".", PWDocumentRangeSpec());
    const std::string rtf = pw::listitem::GetRTFForKey(*beat, "Content");
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0U);
    EXPECT_NE(rtf.find("Rain, "), std::string::npos);
    EXPECT_EQ(pw::listitem::GetRTFForKey(*beat, "Color"), "") << "a colour is no text";

    // A second beat, and the board item that shows it on the same board.
    const auto other = PWListMgr::CreateListItem(kListItemTypeBeat);
    const Rect bounds = Rect::FromSize(400, 100, 240, 120);
    board->AddListItem(other, &bounds);
    EXPECT_EQ(pw::listitem::GetItemForListItemID(*item, other->GetUUID()), board->GetListItemData(other->GetUUID()));
    EXPECT_EQ(pw::listitem::GetItemForListItemID(*item, PWUUID()), nullptr);

    // A connector's ends; a beat has no links of its own.
    EXPECT_TRUE(pw::listitem::GetLinkedListItems(*beat).empty());
    const auto connector = PWListMgr::CreateListItem(kListItemTypePeerLink);
    connector->FindValue(kPeerLinks)->Set({beat->GetUUID(), other->GetUUID()});
    EXPECT_EQ(pw::listitem::GetLinkedListItems(*connector), (std::list<PWUUID>{beat->GetUUID(), other->GetUUID()}));

    EXPECT_FALSE(pw::listitem::HasPageGoal(beat));
    beat->SetSubordinateTo(kSubordinateBeat, 0, 0);
    EXPECT_FALSE(pw::listitem::HasPageGoal(beat));
    beat->SetSubordinateTo(kSubordinatePageGoal, 8, 0);
    EXPECT_TRUE(pw::listitem::HasPageGoal(beat));
    EXPECT_FALSE(pw::listitem::HasPageGoal(nullptr));
}

} // namespace
