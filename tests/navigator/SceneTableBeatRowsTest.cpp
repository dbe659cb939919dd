// The scenes table's rows of outline paragraphs that stand for Story Map beats: they show the beat's colour and page,
// follow the beat's changes and their undo, and an edited colour colours the beat.

#include "boards/factory/PWDisplayBoardFactory.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "document/PWSPDocument.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/delegates/PWSceneDynamicTableDelegate.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/boards/PWScriptBoard.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "tests/navigator/support/TableTexts.h"
#include "tests/navigator/support/TestTableHost.h"
#include "text/paragraphs/PWAbstractParagraphDataMgr.h"

#include <gtest/gtest.h>

namespace {

using namespace attributes;

constexpr char kRed[] = "#FFFF00000000";
constexpr char kGreen[] = "#0000FFFF0000";
constexpr char kBlue[] = "#00000000FFFF";
constexpr char kBeatId[] = "bea70000-0000-4000-8000-000000000001";

/// A scene with two outline paragraphs below the first level: one stands for a red beat of the Beat Board and has a
/// blue colour of its own, the other is green and stands for nothing.
constexpr std::string_view kBeatScript = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Penwick Version="6" DocumentType="Script" Template="No">
  <Content>
    <Paragraph Type="Scene Heading"><Text>INT. PIER - NIGHT</Text></Paragraph>
    <Paragraph Type="Outline 2" Color="#00000000FFFF">
      <Links><Link Type="ListItem" Id="bea70000-0000-4000-8000-000000000001"/></Links>
      <Text>They meet</Text>
    </Paragraph>
    <Paragraph Type="Action"><Text>Fog.</Text></Paragraph>
    <Paragraph Type="Outline 2" Color="#0000FFFF0000"><Text>Rain</Text></Paragraph>
  </Content>
  <ListItems>
    <ListItem Id="bea70000-0000-4000-8000-000000000001" Title="Meet" Type="Beat" Color="#FFFF00000000"/>
  </ListItems>
  <DisplayBoards><DisplayBoard Type="Beat" Id="b0a40000-0000-4000-8000-000000000001" Height="2000" Width="2400"
      ScrollOrigin="0,0" ZoomLevel="100.000">
    <Item Id="bea70000-0000-4000-8000-000000000001" Left="120" Top="40" Width="240" Height="160"/>
  </DisplayBoard></DisplayBoards>
  <Outlines Paragraphs="Hide" StructureLines="Hide"/>
</Penwick>
)xml";

class SceneTableBeatRowsTest : public NavigatorTest {
protected:
    SceneTableBeatRowsTest() {
        OpenFile(kBeatScript);
        beat = Script().FindListItemById(PWUUID(std::string_view(kBeatId)));
        // Where the Story Map found the beat's paragraph: halfway down the third page.
        beat->FindValue(kPage)->Set(2.5);
        auto made = std::make_unique<PWDynamicTable>("Sc", std::make_unique<PWSceneDynamicTableDelegate>());
        table = made.get();
        table->SetHost(&host);
        table->InitializeColumns();
        binding = std::make_unique<PWDynamic>(std::move(made));
        binding->Update();
    }

    [[nodiscard]] PWScriptBoard& BeatBoard() { return *Script().GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0); }
    [[nodiscard]] int RowOf(std::string_view words) const {
        return table->GetDelegate()->FindRowForOffset(*table, OffsetOf(words));
    }
    [[nodiscard]] std::string Shown(std::string_view words, const std::string& column) const {
        const int row = RowOf(words);
        return row < 0 ? "(no row)" : table->GetCell(row, column).text.GetText();
    }
    [[nodiscard]] std::string OwnColor(std::string_view words) {
        const auto* run = dynamic_cast<const PWSPParagraphRun*>(
            Text().GetParagraphDataMgr()->FindData(PWTextPosition(OffsetOf(words))));
        return run ? PWColorUtils::GetHEXStringFromColor(run->GetColor()) : "";
    }
    [[nodiscard]] std::string BeatColor() const {
        return PWColorUtils::GetHEXStringFromColor(beat->FindValue(kColor)->Get());
    }
    /// The program goes idle, and the table takes in what it was told meanwhile.
    void Idle() { scheduler.Advance(1); }

    const PWScopedInstance<PWScriptBoardFactory> boards{std::make_unique<PWDisplayBoardFactory>()};
    TestTableHost host;
    std::shared_ptr<PWListItem> beat;
    PWDynamicTable* table = nullptr;
    std::unique_ptr<PWDynamic> binding;
};

TEST_F(SceneTableBeatRowsTest, AParagraphOfABeatShowsTheBeatsColourAndPageAndAnotherItsOwn) {
    ASSERT_EQ(table->GetRowCount(), 3);
    EXPECT_EQ(Shown("They meet", "Color"), kRed);
    EXPECT_EQ(Shown("They meet", "Page"), "3");
    EXPECT_EQ(Shown("They meet", "Script"), "They meet");
    EXPECT_TRUE(table->GetRow(RowOf("They meet")).GetCellByID("Summary").columnID.empty())
        << "a beat's row shows no summary of a paragraph";
    EXPECT_EQ(Shown("Rain", "Color"), kGreen);
    EXPECT_EQ(Shown("Rain", "Page"), "1");
    EXPECT_EQ(table->GetRow(RowOf("Rain")).GetCellByID("Summary").columnID, "Summary");
}

TEST_F(SceneTableBeatRowsTest, TheBeatsColourTitleAndPageReachItsRowAndUndoTakesThemBack) {
    BeatBoard().SetListItemColor(beat->GetUUID(), PWColorUtils::GetColorFromHEXString(kGreen), 1);
    Idle();
    EXPECT_EQ(Shown("They meet", "Color"), kGreen);
    UndoIfAny();
    Idle();
    EXPECT_EQ(Shown("They meet", "Color"), kRed) << "undone on the board";
    RedoIfAny();
    Idle();
    EXPECT_EQ(Shown("They meet", "Color"), kGreen);
    EXPECT_EQ(OwnColor("They meet"), kBlue) << "the paragraph keeps its own";

    beat->FindValue(kPage)->Set(5.25);
    Idle();
    EXPECT_EQ(Shown("They meet", "Page"), "6");
    // Reading the pages again after a new layout leaves the beat's page in place.
    pw::Notifications().PostGenericNotification(notifications::kBufferedDocumentWasPaginated, &Text());
    scheduler.Advance(PWSceneDynamicTableDelegate::kPagesRereadAfterIdle);
    EXPECT_EQ(Shown("They meet", "Page"), "6");
    beat->FindValue(kPage)->Set(-1);
    Idle();
    EXPECT_EQ(Shown("They meet", "Page"), "") << "a beat that lies nowhere shows no page";

    // The beat's title has to hold every filter as well as the paragraph.
    pw::Notifications().PostGenericNotification(notifications::kNavigatorUpdateFilter, "meet", nullptr);
    EXPECT_EQ(Shown("They meet", "Script"), "They meet");
    beat->FindValue(kTitle)->Set("Farewell");
    Idle();
    EXPECT_EQ(RowOf("They meet"), -1);
    pw::Notifications().PostGenericNotification(notifications::kNavigatorUpdateFilter, "they", nullptr);
    EXPECT_EQ(RowOf("They meet"), -1) << "filtered from the kept rows, the title still counts";
    beat->FindValue(kTitle)->Set("They part");
    Idle();
    EXPECT_EQ(Shown("They meet", "Script"), "They meet");

    ASSERT_TRUE(Script().DeleteListItem(beat->GetUUID()));
    Idle();
    EXPECT_EQ(Shown("They meet", "Color"), kBlue) << "with the beat gone the paragraph shows its own";
    EXPECT_EQ(Shown("They meet", "Page"), "1");
}

TEST_F(SceneTableBeatRowsTest, AColourEditedInABeatsRowColoursTheBeatInOneUndoStep) {
    const int steps = document->GetUndoCount();
    table->SetCellText(RowOf("They meet"), "Color", PWAttributedString(kGreen));
    EXPECT_EQ(BeatColor(), kGreen);
    EXPECT_EQ(OwnColor("They meet"), kBlue);
    EXPECT_EQ(Shown("They meet", "Color"), kGreen);
    EXPECT_EQ(document->GetUndoCount(), steps + 1);
    table->SetCellText(RowOf("They meet"), "Color", PWAttributedString(kGreen));
    EXPECT_EQ(document->GetUndoCount(), steps + 1) << "the same colour again changes nothing";
    UndoIfAny();
    Idle();
    EXPECT_EQ(BeatColor(), kRed);
    EXPECT_EQ(Shown("They meet", "Color"), kRed);

    // A paragraph that stands for no beat takes the colour itself, and only when it differs.
    table->SetCellText(RowOf("Rain"), "Color", PWAttributedString(kRed));
    EXPECT_EQ(OwnColor("Rain"), kRed);
    EXPECT_EQ(Shown("Rain", "Color"), kRed);
    EXPECT_EQ(document->GetUndoCount(), steps + 1);
    table->SetCellText(RowOf("Rain"), "Color", PWAttributedString(kRed));
    EXPECT_EQ(document->GetUndoCount(), steps + 1);
}

} // namespace
