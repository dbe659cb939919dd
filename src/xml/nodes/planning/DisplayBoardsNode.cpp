#include "xml/nodes/planning/DisplayBoardsNode.h"

#include "core/messaging/PWNotificationCenter.h"
#include "script/PWScript.h"
#include "script/boards/PWScriptBoard.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "text/undo/PWUndoRecorder.h"
#include "xml/nodes/NodeValues.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <list>
#include <set>
#include <unordered_set>
#include <vector>

using namespace attributes;

namespace {

using Slot = PWScript::BoardSlot;

constexpr XMLWord<PWSubscriberType> kKindWords[] = {
    {"Beat", kSubscriberTypeBeatBoard},
    {"Navigator", kSubscriberTypeNavigator},
    {"StoryMap", kSubscriberTypeStoryMap},
};
constexpr int kZoomDecimals = 3;
/// What a board's size is clamped to, so that no geometry built on it overflows.
constexpr int kLargestBoardSide = 1 << 20;
/// The level of the beats of a Story Map that is given a style of its own.
constexpr int kBeatOutlineLevel = 2;
/// The attributes that a card may show.
constexpr std::string_view kShowableNames[] = {"Title", "Content", "PageGoal"};

std::optional<Slot> SlotOf(PWSubscriberType kind) {
    switch (kind) {
    case kSubscriberTypeBeatBoard:
        return Slot::BeatBoard;
    case kSubscriberTypeStoryMap:
        return Slot::StoryMap;
    default:
        return std::nullopt;
    }
}

/// The outline heading of the level, for a lane or a beat that names no element.
const PWElement* FindOutlineElementOfLevel(const PWElementList& elements, int level) {
    const auto found = std::ranges::find_if(elements, [level](const PWElement& element) {
        return element.GetElementClass() == ElementType::Outline && element.GetOutlineLevel() == level;
    });
    return found == elements.end() ? nullptr : &*found;
}

// ---- Writing

void WriteLanes(PWXML& xml, const PWScriptBoard& board, const PWElementList& elements) {
    const PWXMLNewNode node(xml, "Lanes");
    for (const PWBoardLane& lane : board.GetLanes()) {
        if (lane.level == 0)
            continue;
        const PWXMLNewNode entry(xml, "Lane");
        xml.SetAttribute("Id", lane.id.ToString());
        xml.SetAttribute("Label", lane.label);
        xml.SetAttribute("Level", lane.level);
        if (const PWElement* element = elements.FindElementByStyleSheetID(PWStyleSheetID(lane.styleId)))
            xml.SetAttribute("Type", element->GetName());
    }
}

void WriteItems(PWXML& xml, const PWScript& script, const PWScriptBoard& board, PWSubscriberType kind) {
    for (const PWUUID& id : board.GetItemIdList()) {
        const auto item = script.FindListItem(id);
        if (!item || (kind == kSubscriberTypeStoryMap && item->GetListItemType() != kListItemTypeBeat))
            continue;
        const PWXMLNewNode entry(xml, "Item");
        xml.SetAttribute("Id", id.ToString());
        if (kind == kSubscriberTypeStoryMap) {
            if (const PWUUID lane = board.GetItemLane(id); !lane.IsNil())
                xml.SetAttribute("LaneId", lane.ToString());
            continue;
        }
        if (const auto rect = board.GetItemBounds(id)) {
            xml.SetAttribute("Left", rect->x);
            xml.SetAttribute("Top", rect->y);
            xml.SetAttribute("Width", rect->width);
            xml.SetAttribute("Height", rect->height);
        }
        if (const std::vector<std::string> shown = board.GetShownAttributes(id); !shown.empty())
            xml.SetAttribute("Visible", fmt::format("{}", fmt::join(shown, ";")));
    }
}

void WriteBoard(PWXML& xml, PWScript& script, PWScriptBoard& board, const PWUUID& listId) {
    const PWSubscriberType kind = script.GetListType(listId);
    const PWXMLNewNode node(xml, "DisplayBoard");
    xml.SetAttribute("Type", FormatWord(kKindWords, kind));
    xml.SetAttribute("Id", listId.ToString());
    if (kind == kSubscriberTypeStoryMap)
        board.CacheScrollPosition(false);
    const PWGenericRect<int> bounds = board.GetBounds();
    xml.SetAttribute("Height", bounds.height);
    xml.SetAttribute("Width", bounds.width);
    const PWGenericPoint<int> origin = script.GetCachedScrollPosition(listId);
    xml.SetAttribute("ScrollOrigin", FormatPair(origin.x, origin.y));
    xml.SetAttribute("ZoomLevel", FormatDecimal(board.GetZoom(), kZoomDecimals));
    if (kind == kSubscriberTypeStoryMap)
        WriteLanes(xml, board, script.GetElementList());
    if (kind == kSubscriberTypeBeatBoard || kind == kSubscriberTypeStoryMap)
        WriteItems(xml, script, board, kind);
}

// ---- Reading

class BoardsReader {
public:
    BoardsReader(PWXML& xml, PWScript& script) : mXML(xml), mScript(script) {}

    void ReadBoard() {
        const PWUUID id = ReadBoardId();
        const std::optional<PWSubscriberType> kind = ParseWord(kKindWords, mXML.GetAttribute("Type"));
        const std::optional<Slot> slot = kind ? SlotOf(*kind) : std::nullopt;
        if (slot) {
            // What the board posts while it is set up reaches its views, whatever the body holds back.
            const PWNotificationCenter::ScopedIgnore letThrough(&pw::Notifications(), false);
            ConfigureOwnBoard(*slot, *kind, id);
        }
        const auto board = mScript.GetDisplayBoard(id);
        if (!board)
            return;
        if (kind == kSubscriberTypeStoryMap)
            ReadLanes(*board);
        ReadItems(*board, kind.value_or(kSubscriberTypeNone));
    }

private:
    PWUUID ReadBoardId() {
        PWUUID id = ReadUUID(mXML, "Id");
        if (id.IsNil() || mTaken.contains(id))
            id = PWUUIDTools::CreateTrackedUUID();
        mTaken.insert(id);
        return id;
    }

    void ConfigureOwnBoard(Slot slot, PWSubscriberType kind, const PWUUID& id) {
        const int height = mXML.GetAttributeInt("Height");
        const int width = mXML.GetAttributeInt("Width");
        const PWGenericRange<int> origin = ParsePair(mXML.GetAttribute("ScrollOrigin"));
        const double zoom = ParseDecimal(mXML.GetAttribute("ZoomLevel")).value_or(0);

        const auto board = mScript.GetDisplayBoardAt(slot, 0);
        if (!board)
            return;
        if (mScript.GetReadBoardsFlag()) {
            mScript.RemoveDisplayBoard(*board);
            mScript.ReplaceListID(kind, board->GetListID(), id);
            mScript.AddDisplayBoard(slot, board, &id);
        } else {
            board->SetScript(&mScript);
        }
        const PWGenericRect<int> current = board->GetBounds();
        const auto side = [](int read, int fallback) { return read > 0 ? std::min(read, kLargestBoardSide) : fallback; };
        board->SetBounds(PWGenericRect<int>::FromSize(0, 0, side(width, current.width), side(height, current.height)));
        if (zoom > 0)
            board->SetZoom(zoom);
        board->SetScrollPosition({origin.start, origin.end}, true);
    }

    void ReadLanes(PWScriptBoard& board) {
        const PWXMLReadNode node(mXML, "Lanes");
        if (!node)
            return;
        std::vector<PWBoardLane> lanes;
        mXML.ForEachChild("Lane", [&] {
            if (auto lane = ReadLane())
                lanes.push_back(std::move(*lane));
        });
        if (!lanes.empty())
            board.SetLanes(std::move(lanes));
    }

    std::optional<PWBoardLane> ReadLane() {
        PWUUID id;
        PWUUIDTools::ParseUUID(mXML.GetAttribute("Id"), id, true);
        const std::string& type = mXML.GetAttribute("Type");
        const std::string& label = mXML.GetAttribute("Label");
        const PWElementList& elements = mScript.GetElementList();
        if (const PWElement* named = type.empty() ? nullptr : elements.FindElementByName(type))
            return PWBoardLane{.id = id, .styleId = named->GetStyleSheetID().GetStyleID(),
                               .level = named->GetOutlineLevel(), .label = label, .description = named->GetName()};
        const int level = mXML.GetAttributeInt("Level");
        const PWElement* model = level > 0 ? FindOutlineElementOfLevel(elements, level) : nullptr;
        if (!model)
            return std::nullopt;
        const PWElement* added = mScript.AddElementCopy(*model, type.empty() ? label : type);
        return PWBoardLane{.id = id, .styleId = added->GetStyleSheetID().GetStyleID(), .level = level,
                           .label = label, .description = added->GetName()};
    }

    void ReadItems(PWScriptBoard& board, PWSubscriberType kind) {
        const std::vector<PWBoardLane> lanes = board.GetLanes();
        std::vector<PWUUID> order;
        // A card listed twice is ordered where it first stands.
        std::unordered_set<PWUUID> ordered;
        mXML.ForEachChild("Item", [&] {
            PWUUID id;
            PWUUIDTools::ParseUUID(mXML.GetAttribute("Id"), id, true);
            const auto item = id.IsNil() ? nullptr : mScript.FindListItemById(id);
            if (!item)
                return;
            if (kind == kSubscriberTypeStoryMap)
                ReadLaneItem(board, item, lanes);
            else
                ReadCard(board, item);
            if (board.ContainsItem(id) && ordered.insert(id).second)
                order.push_back(id);
        });
        // The file lists the cards front first, as the board draws them, whatever order adding them gave.
        for (auto id = order.rbegin(); id != order.rend(); ++id)
            board.BringItemToFront(*id);
    }

    void ReadLaneItem(PWScriptBoard& board, const std::shared_ptr<PWListItem>& item,
                      const std::vector<PWBoardLane>& lanes) {
        PWUUID lane;
        PWUUIDTools::ParseUUID(mXML.GetAttribute("LaneId"), lane, true);
        FixStyle(*item, lane, lanes);
        if (!board.AddListItem(item))
            return;
        if (!lane.IsNil())
            board.SetItemLane(item->GetUUID(), lane);
    }

    /// A beat whose style names no element takes its lane's, or that of the beats' level.
    void FixStyle(PWListItem& item, const PWUUID& lane, const std::vector<PWBoardLane>& lanes) {
        auto* style = item.FindValue(kStyleID);
        const PWElementList& elements = mScript.GetElementList();
        if (!style || elements.FindElementByStyleSheetID(PWStyleSheetID(style->Get())))
            return;
        const auto inLane = std::ranges::find(lanes, lane, &PWBoardLane::id);
        if (!lane.IsNil() && inLane != lanes.end())
            style->AssignValue(inLane->styleId);
        else if (const PWElement* beats = FindOutlineElementOfLevel(elements, kBeatOutlineLevel))
            style->AssignValue(beats->GetStyleSheetID().GetStyleID());
    }

    void ReadCard(PWScriptBoard& board, const std::shared_ptr<PWListItem>& item) {
        const auto read = [&](std::string_view name) {
            return std::clamp(mXML.GetAttributeInt(name), -kLargestBoardSide, kLargestBoardSide);
        };
        const auto rect = PWGenericRect<int>::FromSize(read("Left"), read("Top"), read("Width"), read("Height"));
        const bool placed = rect.width > 0 && rect.height > 0;
        if (!board.AddListItem(item, placed ? &rect : nullptr))
            return;
        if (!placed)
            board.PlaceNewListItem(item);
        if (!mXML.HasAttribute("Visible"))
            return;
        std::vector<std::string> shown;
        ForEachListItem(mXML.GetAttribute("Visible"), [&](const std::string& name) {
            if (std::ranges::find(kShowableNames, name) != std::end(kShowableNames))
                shown.push_back(name);
        });
        if (!shown.empty())
            board.SetShownAttributes(item->GetUUID(), shown);
    }

    PWXML& mXML;
    PWScript& mScript;
    std::set<PWUUID> mTaken;
};

} // namespace

void PWXMLDisplayBoardsNode::WriteChildren() {
    PWScript& script = GetScript();
    for (const auto& [listId, list] : script.GetListMgr().GetSubscriberLists()) {
        if (const auto board = script.GetDisplayBoard(listId))
            WriteBoard(GetXML(), script, *board, listId);
    }
}

void PWXMLDisplayBoardsNode::ReadNode() {
    PWXML& xml = GetXML();
    const PWXMLReadNode node(xml, GetNodeName());
    if (!node)
        return;
    const PWUndoSuspender noUndo(GetScript().GetUndoMgr());
    BoardsReader reader(xml, GetScript());
    xml.ForEachChild("DisplayBoard", [&] { reader.ReadBoard(); });
}
