// The edits that a board makes of its selection: arranging, copying and pasting, its commands, and the undo steps
// that they leave.

#include "boards/board/PWDisplayBoard.h"
#include "boards/commands/BoardCommands.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "boards/items/PWPeerLinkItem.h"
#include "core/PWScopedHandler.h"
#include "core/commands/PWCommandUIObject.h"
#include "core/streams/PWOStream.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "panes/find/FindCommands.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/graphics/PWPaintSurface.h"
#include "platform/prefs/PWPreference.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/boards/PWListItemsStream.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/platform/support/FixedPitchGraphicsFactory.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoRecorder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace attributes;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Rect = PWGenericRect<int>;
using Point = PWGenericPoint<int>;
using Slot = PWScript::BoardSlot;

/// Stands in for a menu entry: what a command's Update makes of it.
class MenuEntry : public PWCommandUIObjectImp {
public:
    explicit MenuEntry(CommandId id, std::string label = {}) : text(std::move(label)), mId(id) {}
    void SetText(const std::string& value) override { text = value; }
    [[nodiscard]] std::string GetText() const override { return text; }
    void Enable(bool on) override { enabled = on; }
    void SetCheck(bool on) override { checked = on; }
    void SetRadio(bool /*on*/) override {}
    [[nodiscard]] CommandId GetCommandId() const override { return mId; }
    [[nodiscard]] bool WantsCheck() const override { return true; }

    std::string text;
    bool enabled = false;
    bool checked = false;

private:
    CommandId mId;
};

/// A view that shows the board through a window onto it, and keeps what it is told of failures.
class WindowView : public PWDisplayBoardDelegate {
public:
    [[nodiscard]] std::optional<PWGenericRect<int>> GetVisibleRect(PWDisplayBoard& /*board*/) override {
        return visible;
    }
    void HandleException(PWDisplayBoard& /*board*/, std::exception_ptr /*exception*/) override { ++failures; }
    void ScrollBy(PWDisplayBoard& /*board*/, const PWGenericPoint<int>& /*offset*/, const PWDisplayBoardDelegate*,
                  bool) override {
        if (failsToScroll)
            throw std::runtime_error("no scrolling here");
    }

    bool failsToScroll = false;

    Rect visible = Rect::FromSize(0, 0, 1000, 800);
    int failures = 0;
};

class BoardEditingTest : public ScriptTest {
protected:
    BoardEditingTest() {
        Load({{"Action", ""}});
        beats = Board(Slot::BeatBoard);
        map = Board(Slot::StoryMap);
        beats->SetBounds(0, 0, 2000, 2000);
        beats->AddDelegate(view);
    }

    std::shared_ptr<PWDisplayBoard> Board(Slot slot) {
        return std::dynamic_pointer_cast<PWDisplayBoard>(Script().GetDisplayBoardAt(slot, 0));
    }

    std::shared_ptr<PWListItem> AddBeat(const Rect& rect, const std::string& title = {}) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        beat->FindValue(kTitle)->Set(title);
        beats->AddListItem(beat, &rect);
        return beat;
    }

    std::shared_ptr<PWListItem> Connect(const PWListItem& a, const PWListItem& b) {
        auto link = PWListMgr::CreateListItem(kListItemTypePeerLink);
        link->FindValue(kPeerLinks)->Set({a.GetUUID(), b.GetUUID()});
        beats->AddListItem(link);
        return link;
    }

    void Select(std::initializer_list<std::shared_ptr<PWListItem>> items) {
        beats->DeselectAll();
        for (const auto& item : items)
            beats->SelectItem(item->GetUUID());
    }

    Rect BoundsOf(const std::shared_ptr<PWListItem>& item) { return beats->GetItemBounds(item->GetUUID()).value(); }

    MenuEntry Update(PWDisplayBoard& board, CommandId id, std::string text = {}) {
        auto entry = std::make_shared<MenuEntry>(id, std::move(text));
        PWCommandUIObject ui(entry);
        EXPECT_TRUE(board.CreateCommand(ui)) << static_cast<int>(id);
        return *entry;
    }

    std::vector<std::string> Messages() { return platform.dialogs->GetMessageTexts(); }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    std::shared_ptr<PWDisplayBoard> beats;
    std::shared_ptr<PWDisplayBoard> map;
    std::shared_ptr<WindowView> view = std::make_shared<WindowView>();
};

// ---- Arranging

TEST_F(BoardEditingTest, AColumnKeepsItsTopItemAndStacksTheOthersHalfAStepApart) {
    const auto low = AddBeat(Rect::FromSize(300, 400, 240, 100));
    const auto top = AddBeat(Rect::FromSize(100, 50, 240, 100));
    const auto middle = AddBeat(Rect::FromSize(700, 200, 240, 80));
    Select({low, top, middle});
    beats->ArrangeAsColumn({-1, -1});
    EXPECT_EQ(BoundsOf(top), Rect::FromSize(100, 50, 240, 100));
    EXPECT_EQ(BoundsOf(middle), Rect::FromSize(100, 170, 240, 80));
    EXPECT_EQ(BoundsOf(low), Rect::FromSize(100, 270, 240, 100));

    History().Undo();
    EXPECT_EQ(BoundsOf(middle), Rect::FromSize(700, 200, 240, 80));
    EXPECT_EQ(BoundsOf(low), Rect::FromSize(300, 400, 240, 100));
    History().Redo();
    EXPECT_EQ(BoundsOf(low), Rect::FromSize(100, 270, 240, 100));
}

TEST_F(BoardEditingTest, AColumnStopsAtTheBoardsEdgeAndSaysSoOnce) {
    // The Beat Board's canvas is 10,000 high, whatever size it is asked to take.
    const auto a = AddBeat(Rect::FromSize(0, 9700, 240, 100));
    const auto b = AddBeat(Rect::FromSize(500, 9800, 240, 100));
    const auto c = AddBeat(Rect::FromSize(900, 9900, 240, 100));
    Select({a, b, c});
    beats->ArrangeAsColumn({-1, -1});
    EXPECT_EQ(BoundsOf(b), Rect::FromSize(0, 9820, 240, 100));
    EXPECT_EQ(BoundsOf(c), Rect::FromSize(900, 9900, 240, 100)) << "it would leave the board";
    EXPECT_THAT(Messages(), ElementsAre("Not all beats could be arranged because the column encountered the edge of "
                                        "the beat board."));
}

TEST_F(BoardEditingTest, ACascadePutsTheLastSelectedAtThePointAndTheFirstFurthestAlong) {
    const auto a = AddBeat(Rect::FromSize(900, 900, 240, 100));
    const auto b = AddBeat(Rect::FromSize(10, 10, 240, 100));
    const auto c = AddBeat(Rect::FromSize(500, 30, 240, 100));
    Select({a, b, c});
    beats->CascadeItems({100, 100});
    EXPECT_EQ(BoundsOf(c).GetTopLeft(), (Point{100, 100}));
    EXPECT_EQ(BoundsOf(b).GetTopLeft(), (Point{120, 120}));
    EXPECT_EQ(BoundsOf(a).GetTopLeft(), (Point{140, 140}));
    EXPECT_EQ(beats->GetItemIdList().front(), a->GetUUID()) << "the first selected lies in front";

    Select({a});
    beats->CascadeItems({0, 0});
    EXPECT_EQ(BoundsOf(a).GetTopLeft(), (Point{140, 140})) << "one item is no cascade";
}

TEST_F(BoardEditingTest, ACascadeThatRunsPastTheBeatBoardsCornerStopsAtItsEdges) {
    const Rect board = beats->GetBounds();
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(300, 0, 240, 100));
    const auto c = AddBeat(Rect::FromSize(600, 0, 240, 100));
    Select({a, b, c});
    beats->CascadeItems({board.GetRight() - 260, board.GetBottom() - 120});
    for (const auto& card : {a, b, c})
        EXPECT_TRUE(board.Contains(BoundsOf(card))) << "no card leaves the board, where no view would show it";
    EXPECT_EQ(BoundsOf(a).GetTopLeft(), (Point{board.GetRight() - 240, board.GetBottom() - 100}));
}

TEST_F(BoardEditingTest, AligningSnapsEachCornerAndSnappingIsKeptAsAPreference) {
    const auto a = AddBeat(Rect::FromSize(29, 31, 240, 100));
    const auto b = AddBeat(Rect::FromSize(30, 10, 240, 100));
    Select({a, b});
    beats->AlignToGrid();
    EXPECT_EQ(BoundsOf(a).GetTopLeft(), (Point{20, 40}));
    EXPECT_EQ(BoundsOf(b).GetTopLeft(), (Point{40, 20}));
    EXPECT_THAT(beats->GetSelectedItems(true), IsEmpty());

    beats->ToggleSnapToGrid();
    EXPECT_EQ(beats->SnapPoint({29, 31}), (Point{29, 31}));
    EXPECT_FALSE(PWPreference().Get("Snap To Grid", true));
    beats->ToggleSnapToGrid();
    EXPECT_TRUE(PWPreference().Get("Snap To Grid", false));
}

// ---- Copying and pasting

TEST_F(BoardEditingTest, PastedCardsAreNewAndTheirConnectorJoinsTheCopies) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100), "A");
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100), "B");
    const auto link = Connect(*a, *b);
    Select({a, b});
    beats->Copy();
    ASSERT_TRUE(PWClipboard::IsFormatAvailable(clipboard_formats::BoardItems()));
    // Connectors are not selected: the Beat Board adds those between the cards that it copies.
    PWListItemsStream withLink(beats);
    for (const auto& item : {a, b, link})
        withLink.AddListItem(item);
    PWMemObject record;
    PWOStream(record).WriteObject(withLink);
    record.SetPosition(0);
    PWClipboard::SetData(clipboard_formats::BoardItems(), record);

    const std::list<PWUUID> before = beats->GetItemIdList();
    beats->PasteAt({500, 400});
    std::list<PWUUID> pasted = beats->GetItemIdList();
    std::erase_if(pasted, [&](const PWUUID& id) { return std::ranges::count(before, id) > 0; });
    ASSERT_EQ(pasted.size(), 3U);
    const auto copyLink = std::ranges::find_if(
        pasted, [&](const PWUUID& id) { return beats->GetListItem(id)->GetListItemType() == kListItemTypePeerLink; });
    ASSERT_NE(copyLink, pasted.end());
    const std::list<PWUUID> ends = beats->GetListItem(*copyLink)->FindValue(kPeerLinks)->Get();
    ASSERT_EQ(ends.size(), 2U);
    for (const PWUUID& end : ends)
        EXPECT_NE(std::ranges::find(pasted, end), pasted.end()) << "the copy joins the copies";
    EXPECT_EQ(beats->GetSelectedItems(true).size(), 2U) << "the cards are selected";

    History().Undo();
    for (const PWUUID& id : pasted) {
        EXPECT_FALSE(beats->ContainsItem(id));
        EXPECT_EQ(Script().FindListItemById(id), nullptr) << "an undone paste leaves nothing to be saved";
    }
    History().Redo();
    for (const PWUUID& id : pasted)
        EXPECT_TRUE(beats->ContainsItem(id));
}

TEST_F(BoardEditingTest, ConnectedCardsPastedTwiceEachBringAConnectorBetweenTheirOwnCopies) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100), "A");
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100), "B");
    Connect(*a, *b);
    Select({a, b});
    beats->Copy();
    for (int paste = 0; paste < 2; ++paste) {
        const std::list<PWUUID> before = beats->GetItemIdList();
        beats->PasteAt({500, 400});
        std::list<PWUUID> pasted = beats->GetItemIdList();
        std::erase_if(pasted, [&](const PWUUID& id) { return std::ranges::count(before, id) > 0; });
        ASSERT_EQ(pasted.size(), 3U) << "paste " << paste;
        const auto copyLink = std::ranges::find_if(pasted, [&](const PWUUID& id) {
            return beats->GetListItem(id)->GetListItemType() == kListItemTypePeerLink;
        });
        ASSERT_NE(copyLink, pasted.end());
        for (const PWUUID& end : beats->GetListItem(*copyLink)->FindValue(kPeerLinks)->Get())
            EXPECT_NE(std::ranges::find(pasted, end), pasted.end())
                << "paste " << paste << ": the copy joins its copies";
    }
}

TEST_F(BoardEditingTest, OnlyTheBoardItemsArePastedWhenTextComesWithThem) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100), "A");
    Select({a});
    beats->Copy();
    PWMemObject text("ignored");
    PWClipboard::SetData(clipboard_formats::UnicodeText(), text);
    const std::size_t count = beats->GetItemIdList().size();
    beats->PasteAt({0, 0});
    EXPECT_EQ(beats->GetItemIdList().size(), count + 1);
}

TEST_F(BoardEditingTest, CutIsOneStepThatUndoPutsBack) {
    const auto a = AddBeat(Rect::FromSize(40, 60, 240, 100), "A");
    Select({a});
    beats->Cut();
    EXPECT_FALSE(beats->ContainsItem(a->GetUUID()));
    History().Undo();
    ASSERT_TRUE(beats->ContainsItem(a->GetUUID()));
    EXPECT_EQ(BoundsOf(a), Rect::FromSize(40, 60, 240, 100));
}

TEST_F(BoardEditingTest, DroppedFilesBecomeCardsTitledWithTheirNamesOneBelowTheOther) {
    PWMemObject paths;
    PWOStream(paths) << std::string("/nowhere/storm.png") << std::string("/nowhere/calm.jpg");
    beats->SetMousePoint({200, 40});
    beats->ReceiveData({{clipboard_formats::FileList().GetValueString(), paths}}, {200, 40}, {}, false);
    std::vector<std::pair<std::string, Point>> cards;
    for (const PWUUID& id : beats->GetSelectedItems(true))
        cards.emplace_back(beats->GetListItem(id)->FindValue(kTitle)->Get(), beats->GetItemBounds(id)->GetTopLeft());
    EXPECT_THAT(cards,
                ElementsAre(std::pair("storm.png", Point{200, 40}), std::pair("calm.jpg", Point{200, 40 + 100 + 10})));
}

TEST_F(BoardEditingTest, ADroppedPictureMakesItsCardTallEnoughToShowIt) {
    const TemporaryFolder folder;
    const auto bytes = FixedPitchGraphicsFactory::MakePicture(60, 400);
    PWMemObject paths;
    PWOStream(paths) << folder.Write("tall.png", std::string(bytes.begin(), bytes.end()))
                     << std::string("/nowhere/calm.jpg");
    beats->SetMousePoint({200, 40});
    beats->ReceiveData({{clipboard_formats::FileList().GetValueString(), paths}}, {200, 40}, {}, false);
    const std::deque<PWUUID> made = beats->GetSelectedItems(true);
    ASSERT_EQ(made.size(), 2U);
    const Rect tall = beats->GetItemBounds(made.front()).value();
    EXPECT_GT(tall.height, 400) << "the whole picture is shown";
    EXPECT_EQ(beats->GetItemBounds(made.back())->y, tall.GetBottom() + 10);
}

TEST_F(BoardEditingTest, ScriptTextPastedAsACardWidensItToThePage) {
    Text().InsertTextAt("INT. HARBOUR - NIGHT", PWRangeSpec(0));
    const std::unique_ptr<PWEngineScrapText> copied = Text().CopyToScrap(PWRangeSpec(0, 20));
    ASSERT_TRUE(copied);
    PWMemObject scrap;
    PWOStream(scrap).WriteObject(*copied);
    scrap.SetPosition(0);
    beats->ReceiveData({{clipboard_formats::Scrap().GetValueString(), scrap}}, {100, 100}, {}, false);
    PWMemObject plain;
    PWOStream(plain) << std::string("A line of words");
    plain.SetPosition(0);
    beats->ReceiveData({{clipboard_formats::UnicodeText().GetValueString(), plain}}, {100, 600}, {}, false);
    ASSERT_EQ(beats->GetItemCount(), 2);
    const std::deque<PWUUID> cards = beats->GetItemList();
    std::vector<int> widths;
    for (const PWUUID& id : cards)
        widths.push_back(beats->GetItemBounds(id)->width);
    const int page = Text().GetPageAreaRect().width;
    ASSERT_GT(page, 240);
    EXPECT_THAT(widths, testing::UnorderedElementsAre(testing::Gt(page), 240)) << "plain text keeps the card's width";
}

// ---- Commands

TEST_F(BoardEditingTest, EditCommandsFollowTheSelectionAndTheClipboard) {
    for (const CommandId id : {CommandId::Clear, CommandId::Cut, CommandId::Copy})
        EXPECT_FALSE(Update(*beats, id).enabled);
    EXPECT_FALSE(Update(*beats, CommandId::Paste).enabled);
    PWClipboard::SetText("words");
    EXPECT_TRUE(Update(*beats, CommandId::Paste).enabled);

    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    Select({a});
    for (const CommandId id : {CommandId::Clear, CommandId::Cut, CommandId::Copy})
        EXPECT_TRUE(Update(*beats, id).enabled);
    EXPECT_TRUE(Update(*beats, CommandId::SendToScript).enabled);
    map->AddListItem(a);
    map->SelectItem(a->GetUUID());
    EXPECT_FALSE(Update(*map, CommandId::SendToScript).enabled) << "the Story Map sends nothing";

    const auto entry = std::make_shared<MenuEntry>(CommandId{12345});
    PWCommandUIObject unknown(entry);
    EXPECT_FALSE(beats->CreateCommand(unknown));
    EXPECT_FALSE(beats->DoCommand(12345));
    EXPECT_FALSE(entry->enabled);
    EXPECT_TRUE(Update(*beats, CommandId::ConnectionColor).enabled == false);
    EXPECT_FALSE(beats->DoCommand(static_cast<int>(CommandId::ConnectionColor)));
}

TEST_F(BoardEditingTest, FindIsOfferedOnEveryBoardAndOpensTheFindWindowThatTheWindowsLend) {
    for (PWDisplayBoard* board : {beats.get(), map.get()})
        EXPECT_TRUE(Update(*board, CommandId::Find).enabled);
    // Without a find window lent, the board cannot open one.
    EXPECT_FALSE(beats->DoCommand(static_cast<int>(CommandId::Find)));

    struct FindWindow : PWFindDialog {
        void ShowPage(Page page) override { shown.push_back(page); }
        void Hide() override {}
        std::vector<Page> shown;
    } findWindow;
    PWFindReplaceCommand::SetDefaultDialogSource([&]() -> PWFindDialog& { return findWindow; });
    const PWScopedHandler lent([] { PWFindReplaceCommand::SetDefaultDialogSource({}); });
    EXPECT_TRUE(map->DoCommand(static_cast<int>(CommandId::Find)));
    EXPECT_EQ(findWindow.shown, std::vector{PWFindDialog::Page::FindReplace});
}

TEST_F(BoardEditingTest, ArrangementsWantTwoItemsAndZoomStepsAreChecked) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    Select({a});
    EXPECT_FALSE(Update(*beats, CommandId::MakeColumn).enabled);
    EXPECT_FALSE(Update(*beats, CommandId::Cascade).enabled);
    EXPECT_TRUE(Update(*beats, CommandId::AlignToGrid).enabled);
    EXPECT_TRUE(Update(*beats, CommandId::AlignSelected).enabled);
    EXPECT_FALSE(Update(*map, CommandId::AlignToGrid).enabled);

    beats->DoCommand(33675);
    EXPECT_EQ(beats->GetZoom(), 150);
    const MenuEntry step = Update(*map, CommandId{33675});
    EXPECT_TRUE(step.enabled);
    EXPECT_FALSE(step.checked);
    EXPECT_TRUE(Update(*beats, CommandId{33675}).checked);
    EXPECT_EQ(Update(*beats, CommandId{33675}).text, "150%");
}

TEST(PWDisplayBoardZoomCommand, StepsAndTheirLabels) {
    using Z = PWDisplayBoardZoomCommand;
    EXPECT_EQ(Z::GetNextZoomStep(300), 300);
    EXPECT_EQ(Z::GetNextZoomStep(99), 100);
    EXPECT_EQ(Z::GetPreviousZoomStep(5), 5);
    EXPECT_EQ(Z::GetPreviousZoomStep(101), 100);
    EXPECT_FALSE(Z::IsZoomCommand(CommandId{33676}));
    EXPECT_EQ(Z::GetZoomLabel(CommandId{33676}), "100%");
    EXPECT_EQ(Z::GetZoomPercent(CommandId{33670}), 5);
    EXPECT_EQ(Z::GetZoomRange(), std::pair(300.0, 5.0));
}

TEST_F(BoardEditingTest, NewBeatsGoBelowTheFirstSelectedOrNearTheCorner) {
    PWInsertBeatCommand first(*beats);
    first.Execute();
    ASSERT_FALSE(first.GetNewItemId().IsNil());
    EXPECT_EQ(beats->GetItemBounds(first.GetNewItemId())->GetTopLeft(), beats->SnapPoint({5, 5}));
    const auto a = AddBeat(Rect::FromSize(100, 200, 240, 100));
    Select({a});
    PWInsertBeatCommand below(*beats);
    below.Execute();
    EXPECT_EQ(beats->GetItemBounds(below.GetNewItemId())->GetTopLeft(), beats->SnapPoint({100, 305}));
}

TEST_F(BoardEditingTest, ACommandThatFailsIsHandedToTheViews) {
    const auto a = AddBeat(Rect::FromSize(1500, 1500, 240, 100));
    const auto b = AddBeat(Rect::FromSize(1500, 1700, 240, 100));
    Select({a, b});
    view->failsToScroll = true;
    EXPECT_TRUE(beats->DoCommand(static_cast<int>(CommandId::MakeColumn)));
    EXPECT_EQ(view->failures, 1);

    PWListItemToScriptCommand orphan{std::weak_ptr<PWDisplayBoard>()};
    EXPECT_THROW(orphan.Execute(), std::runtime_error);
}

TEST_F(BoardEditingTest, SendToScriptPastesTheSelectionAsOneStep) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100), "Meet");
    Select({a});
    beats->DoCommand(static_cast<int>(CommandId::SendToScript));
    EXPECT_EQ(Dump(), (Paragraphs{{"Outline 1", "Meet"}, {"Action", ""}}));
    // The board may stay in front of the script: the status bar says that the card went.
    EXPECT_EQ(platform.liaison->statusText, "1 beat sent to the script");
    EXPECT_TRUE(PWClipboard::IsFormatAvailable(clipboard_formats::BoardItems())) << "the clipboard holds what was sent";
    History().Undo();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", ""}}));
}

TEST_F(BoardEditingTest, SendToScriptWritesTheCardsInTheOrderTheyWereChosen) {
    // Each new card goes to the front of the drawing order, and Select All chooses them from the front.
    std::vector<PWUUID> made;
    for (const char* title : {"Ana finds the letter", "Ana confronts Ben", "They make peace"}) {
        made.push_back(beats->CreateListItem({100, 100 + 150 * static_cast<int>(made.size())}, kItemTypeBeat));
        beats->GetListItem(made.back())->FindValue(kTitle)->Set(std::string(title));
    }
    const auto titles = [this] {
        std::vector<std::string> sent;
        for (const auto& [element, text] : Dump())
            if (element == "Outline 1")
                sent.push_back(text);
        return sent;
    };

    beats->GetItem(made.back())->EndEditing(); // as Escape does; a card being edited takes Select All itself
    ASSERT_TRUE(beats->DoCommand(static_cast<int>(CommandId::SelectAll)));
    beats->DoCommand(static_cast<int>(CommandId::SendToScript));
    EXPECT_THAT(titles(), ElementsAre("They make peace", "Ana confronts Ben", "Ana finds the letter"));
    EXPECT_EQ(platform.liaison->statusText, "3 beats sent to the script");
    History().Undo();

    beats->DeselectAll();
    for (const std::size_t index : {1U, 0U, 2U})
        beats->SelectItem(made[index]);
    beats->DoCommand(static_cast<int>(CommandId::SendToScript));
    EXPECT_THAT(titles(), ElementsAre("Ana confronts Ben", "Ana finds the letter", "They make peace"));
}

TEST_F(BoardEditingTest, AfterASendTheScriptsViewShowsWhereTheFirstCardWentIn) {
    Paragraphs lines;
    for (int line = 0; line < 100; ++line)
        lines.emplace_back("Action", fmt::format("Line {}", line));
    Load(lines);
    beats = Board(Slot::BeatBoard);
    beats->SetBounds(0, 0, 4000, 4000);
    constexpr int kHeight = 400;
    int window = 0;
    Text().SetDisplay(
        PWPaintSurface(std::make_shared<PWPaintSurfaceImp>(&window, PWRect(0, 0, 600, kHeight), PWPoint(), 1)));
    const auto inView = [this](int offset) {
        const int top = Text().GetLineRectAt(offset).y;
        return top >= 0 && top < kHeight;
    };
    const int end = Text().GetTextLength() - 1;
    Text().SetSelection(PWRangeSpec(end));
    Text().ScrollRangeIntoView(RevealMode::Nearest, PWRangeSpec(end));
    ASSERT_TRUE(inView(end));

    // More cards than the view can hold at once: the paste by itself leaves the caret after the last, out of sight of
    // the first.
    beats->DeselectAll();
    for (int card = 0; card < 30; ++card)
        beats->SelectItem(AddBeat(Rect::FromSize(0, card * 120, 240, 100), fmt::format("Card {}", card))->GetUUID());
    beats->DoCommand(static_cast<int>(CommandId::SendToScript));
    const Paragraphs sent = Dump();
    ASSERT_GT(sent.size(), 130U);
    ASSERT_EQ(sent[100].second.rfind("Card ", 0), 0U) << sent[100].second;
    const int first = Text().GetParagraphRangeByNumber(100).start;
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(first, first)) << "the caret is at the first card's title";
    EXPECT_TRUE(inView(first));
}

TEST_F(BoardEditingTest, ACardSentIntoTheMiddleOfAParagraphTakesTheCaretToItsTitle) {
    Load({{"Action", "Rain falls."}});
    beats = Board(Slot::BeatBoard);
    Text().SetSelection(PWRangeSpec(4));
    Select({AddBeat(Rect::FromSize(0, 0, 240, 100), "Storm")});
    beats->DoCommand(static_cast<int>(CommandId::SendToScript));
    ASSERT_EQ(Dump(), (Paragraphs{{"Action", "Rain"}, {"Outline 1", "Storm"}, {"Action", ""}, {"Action", " falls."}}));
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(5, 5));
}

TEST_F(BoardEditingTest, TheTargetLengthIsAskedForAndKeptWhenItChanges) {
    platform.dialogs->inputs = {"0", "90"};
    PWTargetScriptLengthCommand(Script()).Execute();
    EXPECT_EQ(Script().GetTargetScriptLength(), 90) << "a length outside 1 to 1,000,000 is refused by the dialog";
    ASSERT_EQ(platform.dialogs->inputRequests.size(), 1U);
    PWTargetScriptLengthCommand(Script()).Execute();
    EXPECT_EQ(Script().GetTargetScriptLength(), 90) << "a cancelled dialog changes nothing";
}

// ---- Undo of the boards' steps

TEST_F(BoardEditingTest, AnUndoneNewBeatIsGoneFromEveryListAndComesBackOnRedo) {
    beats->DoCommand(static_cast<int>(CommandId::NewBeat));
    ASSERT_EQ(beats->GetSelectedItems(true).size(), 1U);
    const PWUUID id = beats->GetSelectedItems(true).front();
    ASSERT_TRUE(History().CanUndo());
    EXPECT_EQ(History().GetTopUndoObject()->GetName(), "New Beat");
    History().Undo();
    EXPECT_FALSE(beats->ContainsItem(id));
    EXPECT_EQ(Script().FindListItemById(id), nullptr);
    History().Redo();
    EXPECT_TRUE(beats->ContainsItem(id));
    EXPECT_NE(Script().FindListItemById(id), nullptr);
}

TEST_F(BoardEditingTest, EveryStepOfTheBoardIsUndoneAndRedone) {
    struct Step {
        const char* name;
        std::function<void(PWDisplayBoard&, const std::shared_ptr<PWListItem>&)> run;
    };
    const Step steps[] = {
        {"Delete Beat",
         [](PWDisplayBoard& board, const auto&) {
             const PWUndoRecorder step(board, undokinds::kDeleteBeat);
             board.RemoveSelectedItems();
         }},
        {"Move", [](PWDisplayBoard& board,
                    const auto& item) { board.MoveItemRects(std::list{item->GetUUID()}, 200, 120, 0, 0); }},
        {"Arrange",
         [](PWDisplayBoard& board, const auto&) {
             board.CascadeItems({600, 600});
         }},
        {"Make Row",
         [](PWDisplayBoard& board, const auto&) {
             board.ArrangeAsRow({-1, -1});
         }},
    };
    for (const Step& step : steps) {
        Load({{"Action", ""}});
        beats = Board(Slot::BeatBoard);
        beats->SetBounds(0, 0, 2000, 2000);
        const auto a = AddBeat(Rect::FromSize(40, 60, 240, 100), "A");
        const auto b = AddBeat(Rect::FromSize(400, 300, 240, 100), "B");
        Select({a, b});
        const auto state = [&] {
            return std::pair(beats->GetItemBounds(a->GetUUID()), beats->GetItemBounds(b->GetUUID()));
        };
        const auto before = state();
        step.run(*beats, a);
        const auto after = state();
        ASSERT_NE(after, before) << step.name;
        ASSERT_TRUE(History().CanUndo()) << step.name;
        EXPECT_EQ(History().GetTopUndoObject()->GetName(), step.name);
        History().Undo();
        EXPECT_EQ(state(), before) << step.name;
        History().Redo();
        EXPECT_EQ(state(), after) << step.name;
    }
}

} // namespace
