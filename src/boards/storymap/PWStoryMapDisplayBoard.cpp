#include "boards/storymap/PWStoryMapDisplayBoard.h"

#include "boards/items/PWItem.h"
#include "boards/items/PWStoryMapBeatItem.h"
#include "boards/items/PWStoryMapSceneItem.h"
#include "core/PWCoreUtils.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/elements/PWElementList.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

using namespace attributes;

namespace {

/// The Windows default at the standard resolution, until the platform reads its own.
int gScrollBarExtent = 17;

const std::vector<PWItemType>& StoryMapOrderTypes() {
    static const std::vector<PWItemType> types = {kItemTypeScriptLocation,  kItemTypeBeat,
                                                  kItemTypeStructurePoint,  kItemTypeBeatBoardProxy,
                                                  kItemTypeSceneBeat,       kItemTypeOutlineBeat};
    return types;
}

/// The leading outline lanes of a list: those before its first script lane.
auto LeadingOutlineEnd(const std::vector<PWStoryMapDisplayBoard::LaneInfo>& lanes) {
    return std::ranges::find_if(lanes, [](const auto& lane) { return lane.isScriptLane; });
}

} // namespace

// ---- Lanes

PWStoryMapDisplayBoard::LaneInfo::LaneInfo() = default;

PWStoryMapDisplayBoard::LaneInfo::LaneInfo(const PWUUID& id, int styleId, int level, std::string label,
                                           std::string description, bool isScriptLane)
    : PWBoardLane{.id = id,
                  .styleId = styleId,
                  .level = level,
                  .label = std::move(label),
                  .description = std::move(description),
                  .isScriptLane = isScriptLane} {}

PWStoryMapDisplayBoard::LaneInfo::LaneInfo(const std::string& label, int styleId, int level)
    : LaneInfo(PWUUIDTools::CreateUUID(), styleId, level, label, label, false) {}

void PWStoryMapDisplayBoard::LaneInfo::Read(PWIStream& stream) {
    std::string idText;
    std::int32_t style = -1;
    std::int32_t outlineLevel = -1;
    std::string labelText;
    std::string descriptionText;
    bool script = false;
    stream >> idText >> style >> outlineLevel >> labelText >> descriptionText >> script;
    PWUUID parsed;
    if (!PWUUIDTools::ParseUUID(idText, parsed))
        throw std::runtime_error("Lane has no valid id");
    // Only a whole record replaces the lane, so that a cut-off stream leaves it as it was.
    id = parsed;
    styleId = style;
    level = outlineLevel;
    label = std::move(labelText);
    description = std::move(descriptionText);
    isScriptLane = script;
    itemIndex.clear();
}

void PWStoryMapDisplayBoard::LaneInfo::Write(PWOStream& stream) const {
    stream << id.ToString() << static_cast<std::int32_t>(styleId) << static_cast<std::int32_t>(level) << label
           << description << isScriptLane;
}

// ---- Items

std::shared_ptr<PWItem> PWStoryMapDisplayBoard::ItemFactory::CreateItem(PWItemType type) {
    std::shared_ptr<PWItem> item;
    switch (type) {
    case kItemTypeGeneric:
    case kItemTypeSceneBeat:
        item = std::make_shared<PWStoryMapSceneItem>();
        break;
    case kItemTypeBeat:
        item = std::make_shared<PWStoryMapBeatItem>();
        break;
    case kItemTypeOutlineBeat:
        item = std::make_shared<PWStoryMapOutlineItem>();
        break;
    case kItemTypeBeatBoardProxy:
        item = std::make_shared<PWStoryMapBeatBoardProxyItem>();
        break;
    case kItemTypeStructurePoint:
        item = std::make_shared<PWStoryMapStructurePointItem>();
        break;
    case kItemTypeScriptLocation:
        item = std::make_shared<PWStoryMapScriptLocationItem>();
        break;
    default:
        return nullptr;
    }
    item->SetBounds(PWGenericRect<int>());
    return item;
}

PWItemType PWStoryMapDisplayBoard::ItemFactory::GetDisplayType(PWListItemType type) const {
    switch (type) {
    case kListItemTypeBeat:
        return kItemTypeBeat;
    case kListItemTypeOutline:
        return kItemTypeOutlineBeat;
    case kListItemTypeBeatProxy:
        return kItemTypeBeatBoardProxy;
    case kListItemTypeScene:
        return kItemTypeSceneBeat;
    case kListItemTypeStructurePoint:
        return kItemTypeStructurePoint;
    case kListItemTypeScriptLocation:
        return kItemTypeScriptLocation;
    default:
        return kItemTypeGeneric;
    }
}

// ---- The board

PWStoryMapDisplayBoard::PWStoryMapDisplayBoard() : PWDisplayBoard(StoryMapOrderTypes()) {
    std::unique_ptr<PWDisplayItemFactory> factory = std::make_unique<ItemFactory>();
    SetItemFactory(factory);
    LoadThemeColors();
}

PWStoryMapDisplayBoard::~PWStoryMapDisplayBoard() {
    if (mEditsHeardFrom)
        mEditsHeardFrom->RemoveEditListener(this);
}

void PWStoryMapDisplayBoard::SetScrollBarExtent(int pixels) {
    gScrollBarExtent = std::max(pixels, 0);
}

int PWStoryMapDisplayBoard::GetScrollBarHeight() {
    return PWCoreUtils::Round(gScrollBarExtent / PWCoreUtils::AdjustToDeviceDPI(1.0));
}

bool PWStoryMapDisplayBoard::IsScriptReady() const {
    const PWScript* script = GetScript();
    return script && script->IsLoaded();
}

void PWStoryMapDisplayBoard::ScriptDidLoad() {
    PWScript* script = GetScript();
    if (!IsScriptReady())
        return;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.WillLoadScript(*this, *script); });
    EnsureDefaultLanes();
    // Lanes read from a file have no place yet; the script lane's scenes take their height from it.
    LayoutLanes();
    MarkScrollPositionCached();
    GiveUnplacedBeatsAPlace();
    SyncWithList();
    SetPopulated(true);
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidLoadScript(*this, *script); });
    QueueLinkedListItems(*script);

    PWNotificationCenter& center = pw::Notifications();
    center.RemoveObserver(this, notifications::kScriptIsLoaded);
    for (const std::string_view name :
         {notifications::kTextChanged, notifications::kTargetScriptLengthChanged, notifications::kBeatStatusChanged,
          notifications::kDidRebuildSceneList, notifications::kScenePropertiesChanged,
          notifications::kDidShowScriptNoteDialog, notifications::kBufferedSelectionChanged,
          notifications::kSceneColorChanged})
        center.RemoveObserver(this, name);
    center.AddObserver(this, notifications::kTextChanged, script->GetText());
    center.AddObserver(this, notifications::kTargetScriptLengthChanged, script);
    center.AddObserver(this, notifications::kBeatStatusChanged, script);
    center.AddObserver(this, notifications::kDidRebuildSceneList, script);
    center.AddObserver(this, notifications::kScenePropertiesChanged, script);
    center.AddObserver(this, notifications::kDidShowScriptNoteDialog);
    center.AddObserver(this, notifications::kBufferedSelectionChanged);
    center.AddObserver(this, notifications::kSceneColorChanged);
}

void PWStoryMapDisplayBoard::QueueLinkedListItems(PWScript& script) {
    const PWSPText* text = script.GetText();
    if (!text)
        return;
    text->VisitParagraphs(WalkDirection::Forward, PWDocumentRangeSpec(),
                          [&](const PWRange& paragraph, ElementType, const PWElement&) {
                              const PWSPParagraphRun* run =
                                  text->GetParagraphRuns().FindRun(PWTextPosition(paragraph.start));
                              for (const PWUUID& id : run ? run->GetLinks() : std::vector<PWUUID>()) {
                                  if (const auto item = script.FindListItemById(id))
                                      script.QueueListItemUpdate(item);
                              }
                              return PWVisitorStatus::Continue;
                          });
}

void PWStoryMapDisplayBoard::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kScriptDestroyed) {
        if (mEditsHeardFrom && notification.GetSender() == mEditsHeardFrom) {
            mEditsHeardFrom = nullptr;
            mOutlineSpans.reset();
        }
        return;
    }
    if (!GetScript())
        return;
    if (name == notifications::kTargetScriptLengthChanged) {
        SyncWithList();
        PostBoardMessage(PWUpdateBoardInvalidateDisplayMessage({}, this));
    } else if (name == notifications::kTextChanged || name == notifications::kDidShowScriptNoteDialog) {
        // Only the views' drawing goes stale here; the timeline waits for the next pagination.
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeDisplayMode(*this); });
    } else if (name == notifications::kDidRebuildSceneList) {
        SyncWithList();
        ReapplyBounds();
    } else if (name == notifications::kBeatStatusChanged) {
        const auto* message = notification.GetMessageAs<PWBeatStatusChangedMessage>();
        if (message)
            HandleBeatStatus(*message);
    } else if (name == notifications::kBufferedSelectionChanged) {
        UpdateScriptLocationMarker();
    } else if (name == notifications::kSceneColorChanged) {
        if (notification.GetSender() != GetScript())
            return;
        const int scene = GetScript()->GetSceneIndexAt(PWStringUtils::GetIntFromString(notification.GetMessageData()));
        for (const ItemKey& key : GetItemOrder()) {
            const auto item = key.type == kItemTypeSceneBeat ? GetListItem(key.listItemId) : nullptr;
            const auto* index = item ? item->FindValue(kSceneIndex) : nullptr;
            if (!index || index->Get() != scene)
                continue;
            const PWUUID id = key.listItemId;
            ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidUpdateItem(*this, id, false); });
        }
    } else if (name == notifications::kScenePropertiesChanged) {
        const PWGenericRect<int> lane = GetLaneRect(0);
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeLayout(*this, lane); });
    } else {
        PWDisplayBoard::Notify(notification);
    }
}

void PWStoryMapDisplayBoard::HandleBeatStatus(const PWBeatStatusChangedMessage& message) {
    const std::string& status = message.GetStatus();
    if (status == PWBeatStatusChangedMessage::kAdded) {
        const std::deque<PWUUID> before = GetSelectedItems(true);
        for (const PWUUID& id : AddListItemsFromMessage(message))
            PostItemAdded(GetListItem(id));
        PostBoardMessage(PWBeatSelectionChangedMessage(before, GetSelectedItems(true)));
    } else if (status == PWBeatStatusChangedMessage::kRemoved) {
        RemoveListItemsFromMessage(message);
    } else if (status == PWBeatStatusChangedMessage::kSubToChanged) {
        const SyncResult result = SyncListItems();
        for (const PWUUID& id : result.added)
            PostItemAdded(GetListItem(id));
        for (const PWUUID& id : result.removed)
            PostItemRemoved(GetScript()->FindListItemById(id));
        for (const PWUUID& id : result.updated)
            PostItemDisplayChanged(GetListItem(id));
    }
}

std::list<PWUUID> PWStoryMapDisplayBoard::RemoveListItemsFromMessage(const PWBeatStatusChangedMessage& message) {
    std::list<PWUUID> removed;
    for (const PWUUID& id : message.GetBeats()) {
        // A beat still linked to script text keeps its place on the map.
        if (!ContainsItem(id) || HasListItemData(id))
            continue;
        // Only the board's own removal: the map's operation would clear the goal again and tell of it again.
        PWDisplayBoard::RemoveItem(id);
        DeselectItem(id);
        removed.push_back(id);
    }
    if (!removed.empty()) {
        DeselectAll();
        ReapplyBounds();
    }
    return removed;
}

bool PWStoryMapDisplayBoard::IsBeatBoardSized() const {
    const PWScript* script = GetScript();
    const auto beatBoard = script ? script->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0) : nullptr;
    if (!beatBoard)
        return false;
    const PWGenericRect<int> bounds = beatBoard->GetBounds();
    return bounds.width >= 1 && bounds.height >= 1;
}

int PWStoryMapDisplayBoard::CountItemsAtPosition(const std::shared_ptr<PWListItem>& item, bool stopAtItem) const {
    if (!item || !GetList() || GetListItemIds().empty() || item->GetSubordinatePosition() < 1)
        return 0;
    const PWItemType type = GetItemFactory()->GetDisplayType(item->GetListItemType());
    int count = 0;
    for (const ItemKey& key : GetItemOrder()) {
        if (key.type != type)
            continue;
        if (stopAtItem && key.listItemId == item->GetUUID())
            break;
        const auto other = GetListItem(key.listItemId);
        count += other && other->GetSubordinatePosition() == item->GetSubordinatePosition() ? 1 : 0;
    }
    return count;
}

void PWStoryMapDisplayBoard::SyncWithList() {
    PWScript* script = GetScript();
    if (!script || !HasCachedScrollPosition())
        return;
    script->UpdateSceneList();
    std::vector<PWUUID> gone;
    for (const ItemKey& key : GetItemOrder()) {
        const auto item = GetListItem(key.listItemId);
        if (!item)
            continue;
        const PWListItemType type = item->GetListItemType();
        if ((type == kListItemTypeBeat || type == kListItemTypeStructurePoint) && !HasListItemData(key.listItemId))
            gone.push_back(key.listItemId);
    }
    for (const PWUUID& id : gone) {
        DeselectItem(id);
        if (const auto item = GetItem(id))
            item->SetMarked(true);
        EraseFromOrder(id);
    }
    RebuildTimeline();
}

void PWStoryMapDisplayBoard::CatchUpWithScript() {
    PWScript* script = GetScript();
    // Building the scene list tells every window that follows it, the map among them, as the pause would.
    if (IsScriptReady() && script->IsSceneListDirty())
        script->UpdateSceneList();
}

std::array<PWColor, 4> PWStoryMapDisplayBoard::GetCurrentThemeColors() {
    const PWThemes& themes = PWThemes::GetInstance();
    return {themes.GetColor(themes::kOENumberLineBackgroundColor), themes.GetColor(themes::kOELaneBackgroundColor),
            themes.GetColor(themes::kOELaneGridColor), themes.GetColor(themes::kControlTextColor)};
}

void PWStoryMapDisplayBoard::LoadThemeColors() {
    const std::array<PWColor, 4> colors = GetCurrentThemeColors();
    mNumberLineBackgroundColor = colors[0];
    mLaneBackgroundColor = colors[1];
    mLaneGridColor = colors[2];
    // The lane names and the page numbers are text to read, where the theme's grey for controls reads at less than
    // three and a half to one on the lanes, by day and by night.
    mLaneTextColor = PWColorUtils::GetReadableColor(colors[3], mLaneBackgroundColor);
}

std::vector<PWBoardLane> PWStoryMapDisplayBoard::GetLanes() const {
    return {mLanes.begin(), mLanes.end()};
}

void PWStoryMapDisplayBoard::SetLanes(std::vector<PWBoardLane> lanes) {
    std::vector<LaneInfo> infos;
    infos.reserve(lanes.size());
    std::unordered_set<PWUUID> ids;
    for (const PWBoardLane& lane : lanes) {
        LaneInfo& info = infos.emplace_back(lane);
        // A lane is known by its id: one that a file leaves without an id, or gives another lane's, would share its
        // beats with that lane, and removing either would take the other's beats off the map.
        if (info.id.IsNil() || !ids.insert(info.id).second) {
            info.id = PWUUIDTools::CreateUUID();
            ids.insert(info.id);
        }
    }
    SetLanes(infos);
}

void PWStoryMapDisplayBoard::SetLanes(const std::vector<LaneInfo>& lanes) {
    const auto givenEnd = LeadingOutlineEnd(lanes);
    if (givenEnd == lanes.begin()) {
        mLanes.clear();
        EnsureDefaultLanes();
        return;
    }
    const bool hadScriptLane = LeadingOutlineEnd(mLanes) != mLanes.end();
    mLanes.erase(mLanes.begin(), LeadingOutlineEnd(mLanes));
    mLanes.insert(mLanes.begin(), lanes.begin(), givenEnd);
    if (!hadScriptLane)
        AddScriptLane();
    LayoutLanes();
}

int PWStoryMapDisplayBoard::LaneElementStyleId() const {
    const PWElement* element = GetLaneElement(2);
    return element ? element->GetStyleSheetID().GetStyleID() : 0;
}

void PWStoryMapDisplayBoard::AddScriptLane() {
    mLanes.erase(LeadingOutlineEnd(mLanes), mLanes.end());
    mLanes.emplace_back(PWUUIDTools::CreateUUID(), LaneElementStyleId(), 0, kScriptLaneLabel, kScriptLaneDescription,
                        true);
}

void PWStoryMapDisplayBoard::EnsureDefaultLanes() {
    PWScript* script = GetScript();
    if (!IsScriptReady() || !std::ranges::all_of(mLanes, [](const auto& lane) { return lane.isScriptLane; }))
        return;
    const PWElementList& elements = script->GetElementList();
    if (!elements.FindOutlineElement() || !elements.GetOutline2Element()) {
        PWElementList defaults;
        defaults.FillWithDefaultElements();
        if (!elements.FindOutlineElement())
            if (const PWElement* outline = defaults.FindOutlineElement())
                script->AddElementCopy(*outline, outline->GetName());
        if (!script->GetElementList().GetOutline2Element())
            if (const PWElement* outline2 = defaults.GetOutline2Element())
                script->AddElementCopy(*outline2, outline2->GetName());
    }
    // The new lanes are built apart, then take the place of the script lanes that there may be.
    std::vector<LaneInfo> lanes;
    std::swap(lanes, mLanes);
    if (const PWElement* outline = script->GetElementList().FindOutlineElement())
        AddOutlineLane(*outline);
    if (const PWElement* outline2 = script->GetElementList().GetOutline2Element())
        AddOutlineLane(*outline2);
    std::swap(lanes, mLanes);
    if (!lanes.empty())
        SetLanes(lanes);
}

void PWStoryMapDisplayBoard::AddOutlineLane(const PWElement& element) {
    const int styleId = element.GetStyleSheetID().GetStyleID();
    if (styleId < 0)
        return;
    mLanes.emplace_back(PWUUIDTools::CreateUUID(), styleId, element.GetOutlineLevel(), element.GetName(),
                        element.GetName(), false);
}

void PWStoryMapDisplayBoard::LayoutLanes() {
    if (!IsScriptReady() || mLanes.empty())
        return;
    const PWGenericRect<int> bounds = GetBounds();
    const int scrollBar = GetScrollBarHeight();
    const int laneCount = static_cast<int>(mLanes.size());
    // A board lower than the number line and a scroll bar is allowed; its lanes are then empty rather than negative.
    const int laneHeight = std::max(bounds.height - mNumberLineHeight - scrollBar - kLaneGap, 0) / laneCount;
    const int x = bounds.x + mLeftMargin;
    const int width = bounds.width - 2 * mLeftMargin;
    int y = 0;
    auto lane = mLanes.begin();
    for (; lane != mLanes.end() && !lane->isScriptLane; ++lane) {
        lane->rect = PWGenericRect<int>::FromSize(x, y, width, laneHeight);
        y += laneHeight;
    }
    mNumberLineRect = PWGenericRect<int>::FromSize(x, y + kLaneGap, width, mNumberLineHeight);
    y += kLaneGap + mNumberLineHeight;
    const int scriptStyle = LaneElementStyleId();
    for (; lane != mLanes.end() && lane->isScriptLane; ++lane) {
        lane->rect = PWGenericRect<int>::FromSize(x, y, width, laneHeight);
        y += laneHeight;
        lane->styleId = scriptStyle;
    }
}

void PWStoryMapDisplayBoard::RemoveLane(const LaneInfo& lane) {
    std::vector<LaneInfo> lanes = mLanes;
    const auto found = std::ranges::find(lanes, lane);
    if (found != lanes.end())
        lanes.erase(found);
    SetLanes(lanes);
    std::vector<PWUUID> inLane;
    for (const ItemKey& key : GetItemOrder()) {
        if (key.type != kItemTypeBeat)
            continue;
        if (GetItemLane(key.listItemId) == lane.id)
            inLane.push_back(key.listItemId);
    }
    for (const PWUUID& id : inLane)
        RemoveItem(id);
}

void PWStoryMapDisplayBoard::ReplaceLane(const LaneInfo& oldLane, const LaneInfo& newLane) {
    std::vector<LaneInfo> lanes = mLanes;
    if (const auto found = std::ranges::find(lanes, oldLane); found != lanes.end())
        *found = newLane;
    SetLanes(lanes);
    for (const ItemKey& key : GetItemOrder()) {
        if (key.type != kItemTypeBeat)
            continue;
        const auto item = GetItem(key.listItemId);
        auto* lane = item ? item->FindValue(kLaneID) : nullptr;
        if (!lane || lane->Get() != oldLane.id)
            continue;
        lane->Set(newLane.id);
        if (auto* style = GetListItem(key.listItemId) ? GetListItem(key.listItemId)->FindValue(kStyleID) : nullptr)
            style->Set(newLane.styleId);
    }
}

PWStoryMapDisplayBoard::LaneInfo* PWStoryMapDisplayBoard::FindLane(const PWUUID& id, const int* styleId) {
    std::vector<LaneInfo>::iterator found = mLanes.end();
    if (!id.IsNil())
        found = std::ranges::find(mLanes, id, &LaneInfo::id);
    else if (styleId)
        found = std::ranges::find(mLanes, *styleId, &LaneInfo::styleId);
    return found == mLanes.end() ? nullptr : &*found;
}

PWStoryMapDisplayBoard::LaneInfo* PWStoryMapDisplayBoard::FindLaneAt(const PWGenericPoint<int>& point) {
    const auto found = std::ranges::find_if(mLanes, [&](const LaneInfo& lane) {
        const auto& r = lane.rect;
        return point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
    });
    return found == mLanes.end() ? nullptr : &*found;
}

const PWStoryMapDisplayBoard::LaneInfo* PWStoryMapDisplayBoard::FindLaneOf(const PWItem& item) const {
    const PWGenericRect<int> bounds = item.GetBounds();
    const int middle = bounds.y + bounds.height / 2;
    const auto found = std::ranges::find_if(mLanes, [&](const LaneInfo& lane) {
        return lane.rect.height > 0 && middle >= lane.rect.y && middle < lane.rect.y + lane.rect.height;
    });
    return found == mLanes.end() ? nullptr : &*found;
}

std::string PWStoryMapDisplayBoard::GetLaneName(const LaneInfo& lane) const {
    const PWScript* script = GetScript();
    if (lane.isScriptLane || !script)
        return lane.label;
    const PWElementList& elements = script->GetElementList();
    const PWElement* element = elements.FindElementByStyleSheetID(PWStyleSheetID(lane.styleId));
    if (!element)
        element = elements.FindElementByName(lane.label);
    return element ? element->GetName() : lane.label;
}

const PWElement* PWStoryMapDisplayBoard::GetLaneElement(int level) const {
    const PWScript* script = GetScript();
    if (!script)
        return nullptr;
    const PWElementList& elements = script->GetElementList();
    for (const PWElement& element : elements) {
        if (element.GetElementClass() == ElementType::Outline && element.GetOutlineLevel() == level)
            return &element;
    }
    if (level <= 1)
        return nullptr;
    if (const PWElement* heading = elements.GetSceneHeadingElement(); heading && heading->GetOutlineLevel() == level)
        return heading;
    if (const PWElement* outline2 = elements.GetOutline2Element(); outline2 && outline2->GetOutlineLevel() >= level)
        return outline2;
    return elements.FindOutlineElement();
}

PWGenericRect<int> PWStoryMapDisplayBoard::GetLaneRect(int index) const {
    if (index < 0 || index >= static_cast<int>(mLanes.size()))
        return {};
    return mLanes[static_cast<std::size_t>(index)].rect;
}

// ---- Bounds

float PWStoryMapDisplayBoard::GetMinimumLaneHeight() const {
    return static_cast<float>(kMinimumBoardHeight - (mNumberLineHeight + kLaneGap) - GetScrollBarHeight()) /
           kMinimumLanes;
}

int PWStoryMapDisplayBoard::GetMinimumBoardHeight() const {
    const double needed = static_cast<double>(GetMinimumLaneHeight()) * static_cast<double>(mLanes.size()) +
                          mNumberLineHeight + kLaneGap + GetScrollBarHeight();
    return PWCoreUtils::Round(std::max<double>(kMinimumBoardHeight, needed));
}

PWGenericRect<int> PWStoryMapDisplayBoard::GetBounds() const {
    PWGenericRect<int> bounds = PWDisplayBoard::GetBounds();
    bounds.height = PWCoreUtils::Round(bounds.height / PWCoreUtils::AdjustToDeviceDPI(1.0));
    return bounds;
}

PWGenericRect<int> PWStoryMapDisplayBoard::SetBounds(const PWGenericRect<int>& bounds) {
    const PWScript* script = GetScript();
    if (script && script->IsRefreshing())
        return GetBounds();
    const int previousHeight = GetBounds().height;
    PWGenericRect<int> requested = bounds;
    requested.width = mLeftMargin + mRightMargin + mTimelineWidth;
    if (requested.height < GetMinimumBoardHeight() && requested.height > gScrollBarExtent)
        requested.height = GetMinimumBoardHeight();
    const PWGenericRect<int> stored = PWDisplayBoard::SetBounds(requested);
    LayoutLanes();
    if (script && GetBounds().height != previousHeight)
        pw::Notifications().PostGenericNotification(notifications::kOutlineViewSizeChanged, script);
    return stored;
}

void PWStoryMapDisplayBoard::ReapplyBounds() {
    SetBounds(PWDisplayBoard::GetBounds());
}

PWGenericRect<int> PWStoryMapDisplayBoard::SetBounds(int x, int y, int width, int height) {
    const int scaled = PWCoreUtils::Round(height * PWCoreUtils::AdjustToDeviceDPI(1.0));
    return SetBounds(PWGenericRect<int>::FromSize(x, y, width, std::max(scaled, GetMinimumBoardHeight())));
}

// ---- Scrolling

void PWStoryMapDisplayBoard::DidScrollHorizontally() {
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeDisplayMode(*this); });
}

double PWStoryMapDisplayBoard::AdjustScrollStepLeft(const PWGenericRect<int>& visible, double step) const {
    if (std::abs(step) > std::abs(static_cast<double>(visible.x)))
        return -static_cast<double>(visible.x);
    return step;
}

double PWStoryMapDisplayBoard::AdjustScrollStepRight(const PWGenericRect<int>& visible, double step) const {
    const PWGenericRect<int> bounds = GetBounds();
    const double room = static_cast<double>(bounds.x + bounds.width) - (visible.x + visible.width);
    return std::min(step, std::max(room, 0.0));
}

void PWStoryMapDisplayBoard::SetScrollable(int axis, bool scrollable) {
    if (axis == 1 || axis == 3) {
        if (axis == 3)
            PWDisplayBoard::SetScrollable(0, scrollable);
        return;
    }
    PWDisplayBoard::SetScrollable(axis, scrollable);
}

bool PWStoryMapDisplayBoard::IsScrollable(int axis) const {
    if (axis == 1 || axis == 3)
        return false;
    return PWDisplayBoard::IsScrollable(axis);
}

void PWStoryMapDisplayBoard::SetResizeEdges(int edges) {
    if (edges & resize_edges::kRight)
        PWDisplayBoard::SetResizeEdges(resize_edges::kRight);
    else if (edges & resize_edges::kLeft)
        PWDisplayBoard::SetResizeEdges(resize_edges::kLeft);
    else
        PWDisplayBoard::SetResizeEdges(0);
}

bool PWStoryMapDisplayBoard::IsDisplayScaled() const {
    return PWCoreUtils::AdjustToDefaultDPI(100.0) != 100.0;
}

// ---- Items

int PWStoryMapDisplayBoard::CountBeatItems() const {
    int count = 0;
    for (const ItemKey& key : GetItemOrder()) {
        if (key.type != kItemTypeGeneric && key.type != kItemTypeBeat)
            continue;
        if (const auto item = GetListItem(key.listItemId)) {
            const double position = item->GetSubordinatePosition();
            count += position > -1 && position < 9999 ? 1 : 0;
        }
    }
    return count;
}

bool PWStoryMapDisplayBoard::HasListItemData(const PWUUID& id) const {
    return ShowsListItem(GetListItem(id));
}

bool PWStoryMapDisplayBoard::ShowsListItem(const std::shared_ptr<PWListItem>& item) const {
    if (!item)
        return false;
    switch (item->GetListItemType()) {
    case kListItemTypeBeat:
    case kListItemTypeStructurePoint:
        if (const auto* paragraphs = item->FindValue(kParagraphs); paragraphs && !paragraphs->Get().empty())
            return true;
        return item->GetSubordinatePosition() >= 0;
    case kListItemTypeOutline:
    case kListItemTypeScene:
        return true;
    default:
        return item->GetSubordinatePosition() >= 0;
    }
}

PWUUID PWStoryMapDisplayBoard::CreateListItemInRect(const PWGenericRect<int>& /*rect*/, PWItemType /*type*/,
                                                    const PWUUID& /*id*/) {
    throw std::domain_error("REMOVE");
}

PWGenericRect<int> PWStoryMapDisplayBoard::AlignRect(int x, int y, int width, int height, int textWidth,
                                                     int textHeight, int alignment) {
    const int across = std::min(width, textWidth);
    const int down = std::min(height, textHeight);
    int left = x + (width - across) / 2;
    if (alignment == 0)
        left = x + 1;
    else if (alignment == 2)
        left = x + width - across + 1;
    return PWGenericRect<int>::FromSize(left, y + 1, across, down);
}

bool PWStoryMapDisplayBoard::SetHoldFlag(bool hold) {
    return std::exchange(mHoldFlag, hold);
}
