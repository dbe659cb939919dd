// A planner's long session on the boards, as random sequences of the commands that the menus, keys and pointer
// give: after undoing all of it the saved file is the one from the start, after redoing all of it the one from the
// end, and each of the two opens again to itself. A failing sequence is shrunk to the fewest steps that still fail;
// those found are kept below as named cases.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/board/PWDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/undo/BoardUndoRecords.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/commands/CommandId.h"
#include "core/commands/PWCommandUIObject.h"
#include "core/input/PWKeyEvent.h"
#include "core/input/PWMouseEvent.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/xml/support/XMLDocumentTest.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <sstream>

using namespace attributes;

namespace {

using Rect = PWGenericRect<int>;
using Point = PWGenericPoint<int>;
using Slot = PWScript::BoardSlot;

constexpr int kEighths = PWStoryMapDisplayBoard::kEighthsPerPage;

/// A view onto both boards that shows a generous part of each.
class PlannerView : public PWDisplayBoardDelegate {
public:
    [[nodiscard]] std::optional<Rect> GetVisibleRect(PWDisplayBoard& /*board*/) override {
        return Rect::FromSize(0, 0, 2000, 1500);
    }
    void HandleException(PWDisplayBoard& /*board*/, std::exception_ptr failure) override {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            failures.emplace_back(error.what());
        } catch (...) {
            failures.emplace_back("unknown");
        }
    }
    std::vector<std::string> failures;
};

/// A menu entry, for what a command's Update makes of it.
class MenuEntry : public PWCommandUIObjectImp {
public:
    explicit MenuEntry(CommandId id) : mId(id) {}
    void SetText(const std::string& value) override { mText = value; }
    [[nodiscard]] std::string GetText() const override { return mText; }
    void Enable(bool on) override { enabled = on; }
    void SetCheck(bool /*on*/) override {}
    void SetRadio(bool /*on*/) override {}
    [[nodiscard]] CommandId GetCommandId() const override { return mId; }
    [[nodiscard]] bool WantsCheck() const override { return false; }

    bool enabled = false;

private:
    std::string mText;
    CommandId mId;
};

/// Runs the command as its menu entry or key does: only when the board enables it.
bool Invoke(PWDisplayBoard& board, CommandId id) {
    auto entry = std::make_shared<MenuEntry>(id);
    PWCommandUIObject ui(entry);
    if (!board.CreateCommand(ui) || !entry->enabled)
        return false;
    return board.DoCommand(static_cast<int>(id));
}

/// The commands of the planner, by name; each picks what it works on with the generator.
enum class Step {
    NewBeat,
    Delete,
    Move,
    Resize,
    Recolour,
    Connect,
    Disconnect,
    EditTitle,
    EditBody,
    CopyPaste,
    DropOnStoryMap,
    DropInScript,
    MoveAlongLane,
    DeleteScene,
    Cut,
    Arrange,
    DropOnCard,
    TypeInScript,
    KeyMove,
    KeyDelete,
    Undo,
    Redo,
    Count
};

constexpr const char* kStepNames[] = {"new beat",
                                      "delete",
                                      "move",
                                      "resize",
                                      "recolour",
                                      "connect",
                                      "disconnect",
                                      "edit title",
                                      "edit body",
                                      "copy and paste",
                                      "drop on the map",
                                      "drop in the script",
                                      "move along the lane",
                                      "delete a scene",
                                      "cut",
                                      "arrange",
                                      "drop on a card",
                                      "type in the script",
                                      "move by the arrow keys",
                                      "delete by a key",
                                      "undo",
                                      "redo"};
static_assert(std::size(kStepNames) == static_cast<std::size_t>(Step::Count));

/// One step of a sequence: the command and the seed of its choices.
struct Action {
    Step step;
    unsigned seed;
};

std::string Describe(const std::vector<Action>& actions) {
    std::string text;
    for (const Action& action : actions)
        text += fmt::format("{{Step::{}, {}}}, ", static_cast<int>(action.step), action.seed);
    return text;
}

/// The first lines where two saved files part, with a little of what surrounds them.
std::string Difference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected);
    std::istringstream b(actual);
    std::string left;
    std::string right;
    int line = 1;
    while (true) {
        const bool moreLeft = static_cast<bool>(std::getline(a, left));
        const bool moreRight = static_cast<bool>(std::getline(b, right));
        if (!moreLeft && !moreRight)
            return "the same";
        if (!moreLeft || !moreRight || left != right)
            return fmt::format("line {}:\n  expected: {}\n  actual:   {}", line, moreLeft ? left : "(end)",
                               moreRight ? right : "(end)");
        ++line;
    }
}

/// A saved file's lines in sorted order, without the script's selection: what undo must bring back, whatever the
/// order in which the boards now draw their items (an undone move leaves its cards in front, as the move put them).
/// A connector's rectangle is left out: it follows from its cards, whose rectangles are kept, and a line between
/// cards that share a centre has none of its own (it keeps whatever it last had).
std::multiset<std::string> Contents(const std::string& saved) {
    std::vector<std::string> connectors;
    for (std::size_t at = saved.find("Type=\"PeerLink\""); at != std::string::npos;
         at = saved.find("Type=\"PeerLink\"", at + 1)) {
        const std::size_t id = saved.rfind("Id=\"", at);
        connectors.push_back(saved.substr(id, saved.find('"', id + 4) + 1 - id));
    }
    std::multiset<std::string> lines;
    std::istringstream in(saved);
    for (std::string line; std::getline(in, line);) {
        const bool connectorRect =
            line.find("<Item ") != std::string::npos &&
            std::ranges::any_of(connectors, [&](const std::string& id) { return line.find(id) != std::string::npos; });
        if (!connectorRect && line.find("<TextState ") == std::string::npos)
            lines.insert(line);
    }
    return lines;
}

/// What one saved file has that the other lacks, or nothing when their contents agree.
std::optional<std::string> ContentsDiffer(const std::string& expected, const std::string& actual) {
    const auto want = Contents(expected);
    const auto have = Contents(actual);
    if (want == have)
        return std::nullopt;
    std::vector<std::string> missing;
    std::vector<std::string> extra;
    std::ranges::set_difference(want, have, std::back_inserter(missing));
    std::ranges::set_difference(have, want, std::back_inserter(extra));
    return fmt::format("lacks {} lines, first: {}\n  has {} others, first: {}", missing.size(),
                       missing.empty() ? "" : missing.front(), extra.size(), extra.empty() ? "" : extra.front());
}

class PlanningHistoryTest : public XMLDocumentTest {
protected:
    PlanningHistoryTest() { PWStoryMapDisplayBoard::SetScrollBarExtent(17); }

    PWUndoMgr& History() { return *Script().GetUndoMgr(); }

    /// A script of three scenes with a board planned over it: cards with titles, bodies and colours, a connector,
    /// beats in the map's lanes and one that stands in the script.
    void Plan() {
        Load({{"Scene Heading", "INT. KITCHEN - DAY"},
              {"Action", "Rain."},
              {"Scene Heading", "EXT. YARD - NIGHT"},
              {"Action", "Wind."},
              {"Scene Heading", "INT. HALL - DAY"},
              {"Action", "Steps."}});
        Script().SetTargetScriptLength(20);
        Script().UpdateSceneList();
        Attach();
        // A lane whose element stands at the level of scenes: a beat dropped there becomes text of the script.
        PWElement* scenes = Script().AddElementCopy(*Script().GetElementList().GetOutline2Element(), "Scene Beat");
        scenes->SetOutlineLevel(2);
        std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes = map->GetLaneInfos();
        lanes.insert(lanes.begin(),
                     PWStoryMapDisplayBoard::LaneInfo("Scene Beat", scenes->GetStyleSheetID().GetStyleID(), 2));
        map->SetLanes(lanes);
        map->RebuildTimeline();

        const PWColor colours[] = {PWColor(65535, 0, 0), PWColor(0, 40000, 0), PWColor(0, 0, 65535)};
        for (int i = 0; i < 5; ++i) {
            auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
            beat->FindValue(kTitle)->Set(fmt::format("Beat {}", i + 1));
            beat->FindValue(kContent)->Get()->GetText()->ReplaceText(fmt::format("What happens {}.", i + 1),
                                                                     PWDocumentRangeSpec());
            const Rect rect = Rect::FromSize(80 + 320 * (i % 3), 80 + 200 * (i / 3), 240, 100);
            beats->AddListItem(beat, &rect);
            beats->SelectOnly(beat);
            beats->ChangeItemColor(colours[i % 3]);
        }
        SelectCards({0, 1});
        Invoke(*beats, CommandId::ConnectWithArrow);
        // Two beats in the map's outline lanes, and one in the script's own lane of scenes.
        DropOnMap(Cards()[2], 1, 3);
        DropOnMap(Cards()[3], 2, 9);
        DropOnMap(Cards()[4], 0, 12);
        Settle();
        // The planner goes on in the file as it opens again.
        document = OpenScript(Saved());
        Attach();
        Settle();
        History().Clear();
    }

    /// Finds the boards of the (re)opened script and shows them in views.
    void Attach() {
        beats = std::dynamic_pointer_cast<PWBeatDisplayBoard>(Script().GetDisplayBoardAt(Slot::BeatBoard, 0));
        map = std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(Script().GetDisplayBoardAt(Slot::StoryMap, 0));
        ASSERT_TRUE(beats && map);
        beats->AddDelegate(view);
        map->AddDelegate(view);
        map->SetBounds(Rect::FromSize(0, 0, 1200, 400));
        map->RebuildTimeline();
    }

    /// Lets the deferred work of the script and its boards run, as an idle program would.
    void Settle() {
        scheduler.Advance(1000);
        Script().UpdateSceneList();
        map->RebuildTimeline();
        // Each connector runs between its cards as they stand now: routed afresh, it stays where it is.
        for (const PWUUID& id : beats->GetItemIdList()) {
            const auto item = beats->GetItem(id);
            const auto listItem = beats->GetListItem(id);
            if (!item || !listItem || listItem->GetListItemType() != kListItemTypePeerLink)
                continue;
            const Rect shown = item->GetBounds();
            item->InvalidateLayout();
            item->EnsureLayout();
            if (item->GetBounds() != shown && stale.empty())
                stale = fmt::format("a connector was left at {},{} {}x{} where its cards put it at {},{} {}x{}",
                                    shown.x, shown.y, shown.width, shown.height, item->GetBounds().x,
                                    item->GetBounds().y, item->GetBounds().width, item->GetBounds().height);
        }
    }

    /// The first connector found away from its cards.
    std::string stale;

    /// The beats on the Beat Board, in drawing order.
    std::vector<std::shared_ptr<PWListItem>> Cards() const {
        std::vector<std::shared_ptr<PWListItem>> cards;
        for (const PWUUID& id : beats->GetItemIdList())
            if (auto item = beats->GetListItem(id); item && item->GetListItemType() == kListItemTypeBeat)
                cards.push_back(std::move(item));
        return cards;
    }

    std::vector<std::shared_ptr<PWListItem>> MapBeats() const {
        std::vector<std::shared_ptr<PWListItem>> found;
        for (const PWUUID& id : map->GetItemIdList())
            if (auto item = map->GetListItem(id); item && item->GetListItemType() == kListItemTypeBeat)
                found.push_back(std::move(item));
        return found;
    }

    void SelectCards(std::initializer_list<int> indices) {
        const auto cards = Cards();
        beats->DeselectAll();
        for (const int index : indices)
            beats->SelectItem(cards.at(static_cast<std::size_t>(index))->GetUUID());
    }

    void DropOnMap(const std::shared_ptr<PWListItem>& card, int lane, double page) {
        const auto& info = map->GetLaneInfos().at(static_cast<std::size_t>(lane));
        map->AddItemsAt({map->EighthToX(page * kEighths) + 1, info.rect.y + 2}, {card->GetUUID()});
    }

    /// Presses at `from`, drags to `to` and lets go, as the Beat Board's view reports it.
    void DragCard(const Point& from, const Point& to) {
        const PWMouseEvent down(false, false, false, 0, 1, from);
        beats->OnMouseDown(down);
        beats->DragTo(to, Rect::FromSize(0, 0, 2000, 1500));
        if (beats->GetMouseMode() == BoardMouseMode::Move) {
            const auto& selected = beats->GetSelectedItems(true);
            const std::list<PWUUID> ids(selected.begin(), selected.end());
            if (std::ranges::all_of(ids, [&](const PWUUID& id) {
                    return beats->MoveStaysInBounds(id, {to.x - from.x, to.y - from.y});
                }))
                beats->SnapDragPoint(ids, from, to);
        }
        beats->OnMouseUp(PWMouseEvent(false, false, false, 0, 1, to));
    }

    /// Runs one command of the planner; false when there was nothing for it to work on.
    bool Run(const Action& action) {
        std::mt19937 random(action.seed);
        const auto pick = [&](std::size_t count) {
            return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, count - 1)(random));
        };
        const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        const auto cards = Cards();
        const auto someCard = [&] { return cards[pick(cards.size())]; };
        switch (action.step) {
        case Step::NewBeat:
            beats->DeselectAll();
            return Invoke(*beats, CommandId::NewBeat);
        case Step::Delete: {
            if (cards.empty())
                return false;
            beats->SelectOnly(someCard());
            return Invoke(*beats, CommandId::Clear);
        }
        case Step::Move: {
            if (cards.empty())
                return false;
            const auto card = someCard();
            beats->SelectOnly(card);
            const Rect bounds = *beats->GetItemBounds(card->GetUUID());
            const Point from{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
            DragCard(from, {from.x + between(-300, 300), from.y + between(-200, 200)});
            return true;
        }
        case Step::Resize: {
            if (cards.empty())
                return false;
            const auto card = someCard();
            beats->SelectOnly(card);
            const Rect bounds = *beats->GetItemBounds(card->GetUUID());
            // The view sets the edges under the pointer as it hovers there.
            beats->SetResizeEdges(resize_edges::kRight | resize_edges::kBottom);
            const Point from{bounds.x + bounds.width - 1, bounds.y + bounds.height - 1};
            DragCard(from, {from.x + between(-60, 200), from.y + between(-30, 150)});
            beats->SetResizeEdges(0);
            return true;
        }
        case Step::Recolour: {
            if (cards.empty())
                return false;
            beats->DeselectAll();
            for (const auto& card : cards)
                if (between(0, 1) == 1)
                    beats->SelectItem(card->GetUUID());
            // The colour menus and pickers give eight bits a channel, which is what the file keeps.
            const auto channel = [&] { return between(0, 255) * 257; };
            beats->ChangeItemColor(PWColor(channel(), channel(), channel()));
            return true;
        }
        case Step::Connect:
        case Step::Disconnect: {
            if (cards.size() < 2)
                return false;
            const std::size_t a = pick(cards.size());
            std::size_t b = pick(cards.size() - 1);
            b += b >= a ? 1 : 0;
            beats->DeselectAll();
            beats->SelectItem(cards[a]->GetUUID());
            beats->SelectItem(cards[b]->GetUUID());
            return Invoke(*beats, action.step == Step::Connect ? CommandId::Connect : CommandId::Disconnect);
        }
        case Step::EditTitle: {
            if (cards.empty())
                return false;
            // As the card's title field commits what the writer typed.
            const auto card = someCard();
            auto* title = card->FindValue(kTitle);
            const PWUndoRecorder step(*beats, undokinds::kBeatTitle);
            beats->PrepareUndo(preparekinds::kBoardId, beats->GetListID());
            beats->PrepareUndo(preparekinds::kTitleItemId, card->GetUUID());
            beats->PrepareUndo(preparekinds::kTitleValue, title);
            beats->PrepareUndo(preparekinds::kTakeTitle);
            title->Set(fmt::format("{} {}", title->Get(), between(1, 99)));
            return true;
        }
        case Step::EditBody: {
            if (cards.empty())
                return false;
            const auto card = someCard();
            PWStyledText& body = *card->FindValue(kContent)->Get()->GetText();
            if (!body.GetUndoMgr())
                body.SetUndoMgr(beats->GetUndoMgr());
            const PWUndoRecorder step(body, UndoKind::Typing);
            body.SetText(fmt::format(" and {}", between(1, 99)), PWRangeSpec(body.GetLength()), true);
            return true;
        }
        case Step::CopyPaste: {
            if (cards.empty())
                return false;
            beats->SelectOnly(someCard());
            if (between(0, 1) == 1 && cards.size() > 1)
                beats->SelectItem(someCard()->GetUUID());
            Invoke(*beats, CommandId::Copy);
            return Invoke(*beats, CommandId::Paste);
        }
        case Step::DropOnStoryMap:
        case Step::DropInScript: {
            if (cards.empty())
                return false;
            const auto& lanes = map->GetLaneInfos();
            // The first lane writes the beat into the script; the others are outline lanes of the map alone.
            const int lane = action.step == Step::DropInScript ? 0 : between(1, 2);
            if (lanes.size() < 3 || lanes[static_cast<std::size_t>(lane)].isScriptLane)
                return false;
            DropOnMap(someCard(), lane, between(0, 18 * 2) / 2.0);
            return true;
        }
        case Step::MoveAlongLane: {
            const auto placed = MapBeats();
            if (placed.empty())
                return false;
            const auto beat = placed[pick(placed.size())];
            const auto bounds = map->GetItemBounds(beat->GetUUID());
            if (!bounds)
                return false;
            const Point from{bounds->x + 1, bounds->y + 2};
            map->SelectOnly(beat);
            map->OnMouseDown(PWMouseEvent(false, false, false, 0, 1, from));
            const Point to{map->EighthToX(between(0, 18 * kEighths)) + 1, from.y};
            map->DragTo(to, Rect::FromSize(0, 0, 2000, 400));
            map->OnMouseUp(PWMouseEvent(false, false, false, 0, 1, to));
            return true;
        }
        case Step::DeleteScene: {
            const int count = Script().GetSceneCount();
            if (count < 2)
                return false;
            // As the script's editor clears a selected scene, its heading to the next one's.
            const PWRange range = Script().GetSceneRange(between(0, count - 1));
            PWSPText& text = *Script().GetText();
            const int end = std::min(range.end, text.GetLength());
            if (end <= range.start)
                return false;
            const PWUndoRecorder step(text, UndoKind::Clear);
            text.ReplaceText("", PWRangeSpec(range.start, end));
            return true;
        }
        case Step::Cut: {
            if (cards.empty())
                return false;
            beats->SelectOnly(someCard());
            if (cards.size() > 1)
                beats->SelectItem(someCard()->GetUUID());
            return Invoke(*beats, CommandId::Cut);
        }
        case Step::Arrange: {
            if (cards.size() < 2)
                return false;
            beats->DeselectAll();
            for (const auto& card : cards)
                if (between(0, 1) == 1)
                    beats->SelectItem(card->GetUUID());
            constexpr CommandId kArrangements[] = {CommandId::MakeColumn, CommandId::MakeRow, CommandId::Cascade,
                                                   CommandId::AlignToGrid};
            return Invoke(*beats, kArrangements[pick(std::size(kArrangements))]);
        }
        case Step::DropOnCard: {
            if (cards.size() < 2)
                return false;
            // Dropped on another card, a card connects to it, or lets go of it when they were connected.
            const std::size_t a = pick(cards.size());
            std::size_t b = pick(cards.size() - 1);
            b += b >= a ? 1 : 0;
            beats->SelectOnly(cards[a]);
            const Rect from = *beats->GetItemBounds(cards[a]->GetUUID());
            const Rect to = *beats->GetItemBounds(cards[b]->GetUUID());
            DragCard({from.x + 10, from.y + 10}, {to.x + to.width / 2, to.y + to.height / 2});
            return true;
        }
        case Step::TypeInScript: {
            // Text typed at the start of a scene moves what follows it, the beats that stand in the script too.
            PWSPText& text = *Script().GetText();
            const int count = Script().GetSceneCount();
            const int at = count > 0 ? Script().GetSceneRange(between(0, count - 1)).start : 0;
            text.SetSelection(PWRangeSpec(std::min(at, text.GetLength())));
            const PWUndoRecorder step(text, UndoKind::Typing);
            text.TypeText(fmt::format("Noise {}. ", between(1, 99)));
            return true;
        }
        case Step::KeyMove: {
            if (cards.empty())
                return false;
            // One or two cards, moved a few steps by the arrows as the view passes them on, Shift for long steps.
            beats->SelectOnly(someCard());
            if (between(0, 1) == 1)
                beats->SelectItem(someCard()->GetUUID());
            constexpr KeyCode kArrows[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                                           KeyCode::RightArrow};
            for (int press = between(1, 4); press > 0; --press) {
                const PWKeyEvent key(false, false, between(0, 1) == 1, 0, PWKey(kArrows[pick(std::size(kArrows))]));
                beats->OnKeyDown(key);
                beats->OnKeyUp(key);
            }
            return true;
        }
        case Step::KeyDelete: {
            if (cards.empty())
                return false;
            beats->SelectOnly(someCard());
            if (cards.size() > 1 && between(0, 1) == 1)
                beats->SelectItem(someCard()->GetUUID());
            const PWKeyEvent key(PWKey(between(0, 1) == 1 ? KeyCode::ForwardDelete : KeyCode::Backspace));
            beats->OnKeyDown(key);
            beats->OnKeyUp(key);
            return true;
        }
        case Step::Undo:
            if (!History().CanUndo())
                return false;
            History().Undo();
            return true;
        case Step::Redo:
            if (!History().CanRedo())
                return false;
            History().Redo();
            return true;
        case Step::Count:
            break;
        }
        return false;
    }

    /// Plans the board, runs the actions, undoes and redoes all of them and reopens at both ends; the first
    /// way in which it went wrong, or nothing.
    std::optional<std::string> Check(const std::vector<Action>& actions) {
        stale.clear();
        Plan();
        const std::string start = Saved();
        int steps = 0;
        for (const Action& action : actions) {
            Run(action);
            Settle();
        }
        if (!view->failures.empty())
            return "a command failed: " + view->failures.front();
        if (!stale.empty())
            return stale;
        const std::string end = Saved();
        steps = History().GetUndoCount();
        while (History().CanUndo()) {
            History().Undo();
            Settle();
        }
        if (const auto differ = ContentsDiffer(start, Saved()))
            return "undone all " + std::to_string(steps) + " steps: " + *differ;
        // Steps undone inside the sequence stay undone: redo goes as far as the end, not beyond.
        for (int redone = 0; redone < steps && History().CanRedo(); ++redone) {
            History().Redo();
            Settle();
        }
        if (const auto differ = ContentsDiffer(end, Saved()))
            return "redone all: " + *differ;
        if (!view->failures.empty())
            return "undo or redo failed: " + view->failures.front();
        if (!stale.empty())
            return "after undo or redo, " + stale;
        // Paragraphs that can hide take the hidden style as the script opens, or when the writer shows or hides
        // them; text that a drop wrote since has yet to take it.
        Script().GetText()->SetShowHiddenText(Script().GetText()->ShowsHiddenText());
        const std::string hidden = Saved();
        for (const std::string* saved : {&hidden, &start}) {
            document = OpenScript(*saved);
            Attach();
            Settle();
            if (const std::string reopened = Saved(); reopened != *saved)
                return std::string(saved == &hidden ? "reopened at the end: " : "reopened at the start: ") +
                       Difference(*saved, reopened);
        }
        return std::nullopt;
    }

    /// The shortest part of the sequence that still fails: drops steps while the failure stays.
    std::vector<Action> Shrink(std::vector<Action> actions) {
        for (std::size_t i = actions.size(); i-- > 0;) {
            std::vector<Action> shorter = actions;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
            view->failures.clear();
            if (Check(shorter))
                actions = std::move(shorter);
        }
        return actions;
    }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    std::shared_ptr<PWBeatDisplayBoard> beats;
    std::shared_ptr<PWStoryMapDisplayBoard> map;
    std::shared_ptr<PlannerView> view = std::make_shared<PlannerView>();
};

std::vector<Action> RandomActions(unsigned seed, std::size_t length) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> step(0, static_cast<int>(Step::Count) - 1);
    std::vector<Action> actions;
    for (std::size_t i = 0; i < length; ++i)
        actions.push_back({static_cast<Step>(step(random)), static_cast<unsigned>(random())});
    return actions;
}

/// Sequences that once failed, shrunk to their fewest steps.
struct FoundCase {
    const char* name;
    std::vector<Action> actions;
};

void PrintTo(const FoundCase& found, std::ostream* out) {
    *out << found.name;
}

const FoundCase kFoundCases[] = {
    // Connecting two cards that a connector with an arrow already joins gives it plain ends; undo gives its arrow
    // back.
    {"ReconnectingJoinedCardsIsUndoneToTheConnectorsOwnCaps", {{Step::Connect, 3421126067}}},
};

class FoundPlanningCase : public PlanningHistoryTest, public testing::WithParamInterface<FoundCase> {};

TEST_P(FoundPlanningCase, UndoesToTheStartRedoesToTheEndAndReopensAsSaved) {
    EXPECT_EQ(Check(GetParam().actions), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(PlanningHistoryTest, FoundPlanningCase, testing::ValuesIn(kFoundCases),
                         [](const testing::TestParamInfo<FoundCase>& info) { return info.param.name; });

TEST_F(PlanningHistoryTest, RandomSessionsUndoToTheStartRedoToTheEndAndReopenAsSaved) {
    // Longer runs over many more seeds found nothing more; these keep the test to a few seconds.
    constexpr unsigned kSeeds = 50;
    constexpr std::size_t kLength = 30;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        const std::vector<Action> actions = RandomActions(seed, kLength);
        view->failures.clear();
        if (const auto failure = Check(actions)) {
            const std::vector<Action> shortest = Shrink(actions);
            view->failures.clear();
            ADD_FAILURE() << "seed " << seed << ": " << Check(shortest).value_or("passes once shrunk")
                          << "\n  shortest: " << Describe(shortest);
        }
    }
}

} // namespace
