#include "boards/storymap/PWStoryMapPanel.h"

#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "boards/storymap/PWStoryMapLaneUndo.h"
#include "core/commands/PWContextMenu.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWPenSpec.h"
#include "platform/prefs/DeveloperSettings.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/ScriptNotifications.h"
#include "script/boards/BoardTokens.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

/// The lanes are saved with the document, which hears of its script's changes from the script itself: without this,
/// lanes changed on screen left the document unmodified, so Save wrote nothing and closing asked nothing.
void MarkDocumentModified(PWScript& script) {
    pw::Notifications().PostGenericNotification(notifications::kDocModified, &script);
}

/// Opens one step of the board's history for a lane edit, named as the writer chose it. An edit made within
/// another step, as the lane updates of a menu command are, belongs to that step.
bool CanOpenLaneStep(PWStoryMapDisplayBoard& board) {
    PWUndoMgr* history = board.GetUndoMgr();
    return history && board.GetScript() && !history->HasOpenUndoObject() && history->GetState() == UndoState::Idle;
}

void OpenLaneStep(std::optional<PWUndoRecorder>& step, PWStoryMapDisplayBoard& board, std::string name,
                  int madeStyleId = -1) {
    if (!step && CanOpenLaneStep(board))
        step.emplace(board, std::make_unique<PWStoryMapLaneUndo>(std::move(name), board, *board.GetScript(), madeStyleId));
}

/// The name of the step of a lane command, as its menu item reads.
std::string LaneStepName(int commandId) {
    using namespace lane_commands;
    const auto inRange = [commandId](int base) { return commandId >= base && commandId < base + kRangeWidth; };
    if (inRange(kAddLane))
        return "Add Lane";
    if (inRange(kChangeElement))
        return "Change Lane Element";
    if (inRange(kFormat))
        return "Format Lane";
    switch (commandId) {
    case kOutdent:
        return "Outdent Lane";
    case kIndent:
        return "Indent Lane";
    case kMoveLaneUp:
        return "Move Lane Up";
    case kMoveLaneDown:
        return "Move Lane Down";
    case kRemoveLane:
        return "Remove Lane";
    default:
        return "Lane Change";
    }
}

/// The paragraph styles of the script's elements.
std::set<int> StyleIdsOf(const PWElementList& elements) {
    std::set<int> ids;
    for (const PWElement& element : elements)
        ids.insert(element.GetStyleSheetID().GetStyleID());
    return ids;
}

/// The label font's style: bold, and a switch of the old renderer that this one has no use for.
constexpr std::int64_t kLabelStyle = PWStyleBits::Bold;

const PWStoryMapPanel::DisplayInfo& EmptyDisplayInfo() {
    static const PWStoryMapPanel::DisplayInfo empty;
    return empty;
}

/// The lanes before the first script lane.
std::vector<PWStoryMapDisplayBoard::LaneInfo> OutlineLanesOf(const std::vector<PWStoryMapDisplayBoard::LaneInfo>& lanes) {
    const auto end = std::ranges::find_if(lanes, [](const auto& lane) { return lane.isScriptLane; });
    return {lanes.begin(), end};
}

bool HasParagraphStyle(const PWElement& element) {
    return element.GetStyleSheetID().GetStyleID() >= 0;
}

std::shared_ptr<PWContextMenuItem> MenuItem(const std::string& title, int id, std::string glyph = {}) {
    auto item = std::make_shared<PWContextMenuItem>();
    item->title = PWAttributedString(title);
    item->commandId = static_cast<CommandId>(id);
    item->kind = "command";
    item->identifier = std::move(glyph);
    return item;
}

std::shared_ptr<PWContextMenuItem> Separator() {
    return std::make_shared<PWContextMenuItem>();
}

std::shared_ptr<PWContextMenuItem> Submenu(const std::string& title, PWContextMenuItems items) {
    auto item = MenuItem(title, lane_commands::kSubmenu);
    item->kind = "popup";
    item->subItems = std::move(items);
    return item;
}

/// A style id that fits in a command range: 1 to 99.
bool FitsCommandRange(int styleId) {
    return styleId > 0 && styleId < lane_commands::kRangeWidth;
}

/// While the setting keeps its built-in value, the lane menu offers the elements whether or not the window asks.
bool ElementMenusAlwaysShown() {
    constexpr std::string_view kKey = "outlineeditor.menu.mode";
    constexpr std::string_view kAlways = "12297359379073333949";
    return PWExperimentalSettings::GetDefaultString(kKey, kAlways) == kAlways;
}

} // namespace

// ---- The record of one changed lane

void PWStoryMapPanel::UpdateInfo::Read(PWIStream& stream) {
    std::uint8_t readKind = 0;
    std::int32_t index = -1;
    PWStoryMapDisplayBoard::LaneInfo readLane;
    bool readNew = false;
    stream >> readKind >> index;
    stream.ReadObject(readLane);
    stream >> readNew;
    kind = static_cast<Kind>(readKind);
    laneIndex = index;
    lane = std::move(readLane);
    newElement = readNew;
}

void PWStoryMapPanel::UpdateInfo::Write(PWOStream& stream) const {
    stream << static_cast<std::uint8_t>(kind) << static_cast<std::int32_t>(laneIndex);
    stream.WriteObject(lane);
    stream << newElement;
}

// ---- Wiring

PWStoryMapPanel::PWStoryMapPanel(std::weak_ptr<PWStoryMapDisplayBoard> board) : mBoard(std::move(board)) {
    Initialize();
}

PWStoryMapPanel::~PWStoryMapPanel() {
    mLaneDrag.reset();
    if (mObserving)
        pw::Notifications().RemoveObserver(this);
}

void PWStoryMapPanel::Initialize() {
    const auto board = mBoard.lock();
    if (!board)
        return;
    mFrame.width = kDefaultWidth;
    PWNotificationCenter& center = pw::Notifications();
    mObserving = true;
    const auto rebuild = [this](const PWNotification&) { RebuildWithMeasuringGraphics(); };
    center.AddObserverEntry(this, notifications::kElementsChanged, board->GetScript(), rebuild);
    center.AddObserverEntry(this, notifications::kScriptIsLoaded, board->GetScript(), rebuild);
    center.AddObserverEntry(this, notifications::kThemeChanged, nullptr, rebuild);
    RebuildWithMeasuringGraphics();
}

std::unique_ptr<PWOutlineEditorPanelDelegate>
PWStoryMapPanel::SetDelegate(std::unique_ptr<PWOutlineEditorPanelDelegate> delegate) {
    std::swap(mDelegate, delegate);
    return delegate;
}

void PWStoryMapPanel::RebuildWithMeasuringGraphics() {
    if (const std::unique_ptr<PWGraphics> graphics = PWGraphics::CreateMeasuringGraphics())
        RebuildDisplayInfo(*graphics);
}

// ---- Geometry

int PWStoryMapPanel::GetWidth() const {
    return mBoard.lock() ? mFrame.width : kDefaultWidth;
}

const PWStoryMapDisplayBoard::LaneInfo* PWStoryMapPanel::GetLane(int index) const {
    const auto board = mBoard.lock();
    if (!board || index < 0 || index >= static_cast<int>(board->GetLaneInfos().size()))
        return nullptr;
    return &board->GetLaneInfos()[static_cast<std::size_t>(index)];
}

const PWStoryMapPanel::DisplayInfo& PWStoryMapPanel::GetDisplayInfo(int index) const {
    const PWStoryMapDisplayBoard::LaneInfo* lane = GetLane(index);
    if (!lane)
        return EmptyDisplayInfo();
    const auto found = mDisplayInfos.find(lane->id);
    return found == mDisplayInfos.end() ? EmptyDisplayInfo() : found->second;
}

PWGenericRect<int> PWStoryMapPanel::GetLaneRect(int index) const {
    const auto board = mBoard.lock();
    if (!board)
        return {};
    PWGenericRect<int> rect = board->GetLaneRect(index);
    rect.x = 0;
    rect.width = GetWidth();
    return rect;
}

PWGenericRect<int> PWStoryMapPanel::GetDividerRect() const {
    const auto board = mBoard.lock();
    if (!board)
        return {};
    PWGenericRect<int> rect = board->GetNumberLineRect();
    rect.x = 0;
    rect.width = GetWidth();
    return rect;
}

float PWStoryMapPanel::GetLabelLineHeight() const {
    const auto board = mBoard.lock();
    return board ? board->GetMinimumLaneHeight() : kDefaultLabelLineHeight;
}

double PWStoryMapPanel::GetZoom() const {
    const auto board = mBoard.lock();
    return board ? board->GetZoom() : kNoZoom;
}

void PWStoryMapPanel::SetZoom(double zoom) {
    if (const auto board = mBoard.lock())
        board->SetZoom(zoom);
}

std::shared_ptr<void> PWStoryMapPanel::GetDisplayInfoUserData(int index) const {
    return GetDisplayInfo(index).userData;
}

std::shared_ptr<void> PWStoryMapPanel::SetDisplayInfoUserData(int index, std::shared_ptr<void> data) {
    const PWStoryMapDisplayBoard::LaneInfo* lane = GetLane(index);
    if (!lane)
        return data;
    const auto found = mDisplayInfos.find(lane->id);
    if (found == mDisplayInfos.end())
        return data;
    std::swap(found->second.userData, data);
    return data;
}

void PWStoryMapPanel::VisitDisplayInfos(const DisplayInfoVisitor& visitor) const {
    const auto board = mBoard.lock();
    if (!board || !visitor)
        return;
    for (const PWStoryMapDisplayBoard::LaneInfo& lane : board->GetLaneInfos()) {
        const auto found = mDisplayInfos.find(lane.id);
        if (found != mDisplayInfos.end() && visitor(found->second) == PWVisitorStatus::Stop)
            return;
    }
}

PWContextMenuItems PWStoryMapPanel::GetSendOutlineMenuItems() const {
    return {MenuItem(kSendOutlineTitle, lane_commands::kSendOutlineToScript)};
}

// ---- Measuring

void PWStoryMapPanel::SetupFont(PWGraphics& graphics) {
    mFont = PWFontSpec(kLabelFontName, kLabelFontSize, kLabelStyle);
    if (const auto board = mBoard.lock()) {
        const PWStoryMapDisplayBoard::ThemeColors colors = board->GetThemeColors();
        mFont.SetTextColor(colors.text);
        mFont.SetBackColor(colors.background);
    }
    mIndentWidth = graphics.GetTextExtent("W", mFont).x;
}

void PWStoryMapPanel::RebuildDisplayInfo(PWGraphics& graphics) {
    SetupFont(graphics);
    const auto board = mBoard.lock();
    PWScript* script = board ? board->GetScript() : nullptr;
    if (!script || !script->IsLoaded())
        return;
    if (mDisplayInfos.empty() || board->GetLaneInfos().empty())
        board->EnsureDefaultLanes();
    else
        CheckLanesAgainstElements(*board);
    MeasureLanes(*board, graphics);
    if (mDelegate)
        mDelegate->PanelDidLayout(*this);
}

void PWStoryMapPanel::CheckLanesAgainstElements(PWStoryMapDisplayBoard& board) {
    const PWElementList& elements = board.GetScript()->GetElementList();
    std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes = board.GetLaneInfos();
    std::vector<PWStoryMapDisplayBoard::LaneInfo> gone;
    std::erase_if(lanes, [&](PWStoryMapDisplayBoard::LaneInfo& lane) {
        if (lane.isScriptLane)
            return false;
        const PWElement* element = elements.FindElementByStyleSheetID(PWStyleSheetID(lane.styleId));
        if (!element) {
            gone.push_back(lane);
            return true;
        }
        lane.level = element->GetOutlineLevel();
        return false;
    });
    for (const PWStoryMapDisplayBoard::LaneInfo& lane : gone)
        board.RemoveLane(lane);
    if (lanes != board.GetLaneInfos() || !gone.empty())
        board.SetLanes(lanes);
}

void PWStoryMapPanel::MeasureLanes(PWStoryMapDisplayBoard& board, PWGraphics& graphics) {
    const PWElementList& elements = board.GetScript()->GetElementList();
    mLaneCount = 0;
    mMaxLevel = 0;
    for (const PWElement& element : elements) {
        if (HasParagraphStyle(element))
            mMaxLevel = std::max(mMaxLevel, element.GetOutlineLevel());
    }
    if (mMaxLevel == 0) {
        for (const PWStoryMapDisplayBoard::LaneInfo& lane : board.GetLaneInfos())
            mMaxLevel = std::max(mMaxLevel, lane.level);
    }
    mDisplayInfos.clear();
    int width = 0;
    for (const PWStoryMapDisplayBoard::LaneInfo& lane : board.GetLaneInfos()) {
        if (!lane.isScriptLane)
            ++mLaneCount;
        const PWElement* element = elements.FindElementByStyleSheetID(PWStyleSheetID(lane.styleId));
        if (!element)
            element = elements.FindElementByName(lane.label);
        DisplayInfo info;
        if (!element) {
            info.label = PWAttributedString(lane.label);
            info.label.AddRun({PWGenericRange<int>(0, info.label.GetLength()), PWFontDesc(mFont)});
            const PWPoint size = graphics.GetTextExtent(lane.label, mFont);
            info.width = size.x;
            info.height = size.y;
        } else {
            PWFontDesc font(element->GetFontSpec());
            if (lane.isScriptLane)
                font.SetTextColor(mFont.GetTextColor());
            font.SetBackColor(mFont.GetBackColor());
            font.SetSize(kLabelFontSize);
            info.label = PWAttributedString(board.GetLaneName(lane));
            info.label.AddRun({PWGenericRange<int>(0, info.label.GetLength()), font});
            const PWPoint size = graphics.MeasureAttributedString(info.label);
            info.width = size.x;
            info.height = size.y;
        }
        info.toolTip = lane.description;
        info.indent = (mMaxLevel - lane.level) / 2;
        info.highlighted = mLaneDrag && mLaneDrag->active && mLaneDrag->laneId == lane.id;
        width = std::max(width, info.indent * mIndentWidth + info.width);
        mDisplayInfos[lane.id] = std::move(info);
    }
    mFrame.width = width + 3 * mMargin + (mDelegate ? mDelegate->GetOptionsButtonWidth(*this) : 0);
}

// ---- Drawing

void PWStoryMapPanel::Draw(PWGraphics& graphics, const PWGenericRect<int>& /*rect*/) {
    const auto board = mBoard.lock();
    if (!board)
        return;
    board->LoadThemeColors();
    const PWStoryMapDisplayBoard::ThemeColors colors = board->GetThemeColors();
    FollowThemeColors(colors);
    const PWRect clip = graphics.GetClipRect();
    graphics.FillRect(clip, colors.background);
    const PWPenSpec pen(1, 1, colors.line);
    for (const PWStoryMapDisplayBoard::LaneInfo& lane : board->GetLaneInfos()) {
        DrawLane(graphics, lane, lane.rect);
        graphics.FrameAndFillRect(lane.rect, pen, PWFillSpec::None());
    }
    const int x = GetWidth() - 1;
    graphics.DrawLine(PWPoint(x, 0), PWPoint(x, clip.height), pen);
}

void PWStoryMapPanel::FollowThemeColors(const PWStoryMapDisplayBoard::ThemeColors& colors) {
    const PWColor oldInk = mFont.GetTextColor();
    mFont.SetTextColor(colors.text);
    mFont.SetBackColor(colors.background);
    for (auto& [id, info] : mDisplayInfos) {
        for (PWAttributedString::Run& run : info.label.GetAttr()) {
            PWFontDesc& font = run.second;
            font.SetBackColor(colors.background);
            if (!font.IsTextColorValid() || font.GetTextColor() == PWColor::kBlack || font.GetTextColor() == oldInk)
                font.SetTextColor(colors.text);
        }
    }
}

void PWStoryMapPanel::DrawLane(PWGraphics& graphics, const PWStoryMapDisplayBoard::LaneInfo& lane,
                               const PWGenericRect<int>& rect) {
    const auto found = mDisplayInfos.find(lane.id);
    if (found == mDisplayInfos.end())
        return;
    const DisplayInfo& info = found->second;
    const int alignment = lane.isScriptLane ? 2 : 0;
    PWGenericRect<int> textRect = GetLabelTextRect(graphics, info.width, info.height, rect, alignment);
    if (!lane.isScriptLane)
        textRect.x += mIndentWidth * info.indent;
    const PWTextAlign align = lane.isScriptLane ? PWTextAlign::Right : PWTextAlign::Left;
    if (info.label.GetAttr().empty())
        graphics.DrawString(info.label.GetText(), textRect, align, mFont);
    else
        graphics.DrawAttributedString(info.label, textRect, align);
}

PWGenericRect<int> PWStoryMapPanel::GetLabelTextRect(PWGraphics& /*graphics*/, int textWidth, int textHeight,
                                                     const PWGenericRect<int>& rect, int alignment) {
    const PWGenericRect<int> fitted = PWStoryMapDisplayBoard::AlignRect(
        rect.x + mMargin, rect.y, GetWidth() - 2 * mMargin, rect.height, textWidth, textHeight, alignment);
    if (!mDelegate)
        return fitted;
    return mDelegate->AdjustLabelRect(*this, fitted.x, fitted.y, fitted.width, fitted.height);
}

// ---- How the lane operations travel

/// A lane list goes as its count, then each lane as a record.
template <>
struct PWTokenParam<std::vector<PWStoryMapDisplayBoard::LaneInfo>> {
    static void Write(PWOStream& stream, const std::vector<PWStoryMapDisplayBoard::LaneInfo>& lanes) {
        stream.WriteCount(lanes.size());
        for (const PWStoryMapDisplayBoard::LaneInfo& lane : lanes)
            stream.WriteObject(lane);
    }
};

template <>
struct PWTokenParam<PWStoryMapPanel::UpdateInfo> {
    static void Write(PWOStream& stream, const PWStoryMapPanel::UpdateInfo& update) { stream.WriteObject(update); }
};

// ---- Changing the lanes

void PWStoryMapPanel::UpdateLane(const UpdateInfo& update) {
    const auto board = mBoard.lock();
    if (!board)
        return;
    PWBoardToken<UpdateInfo> token(*board, board_tokens::kOutlineEditorUpdateLane, update);
    if (!token.IsAccepted())
        return;
    // Only outline lanes: an index past them names the script lane, which a peer's packet may do.
    PWScript* script = board->GetScript();
    if (update.laneIndex < 0 || update.laneIndex >= mLaneCount || !script)
        return;
    std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes = board->GetLaneInfos();
    if (update.laneIndex >= static_cast<int>(lanes.size()))
        return;
    PWStoryMapDisplayBoard::LaneInfo& lane = lanes[static_cast<std::size_t>(update.laneIndex)];
    if (lane == update.lane)
        return;
    std::optional<PWUndoRecorder> step;
    OpenLaneStep(step, *board, update.kind == UpdateInfo::kElementChanged ? "Change Lane Element" : "Rename Lane");
    const PWStoryMapDisplayBoard::LaneInfo oldLane = lane;
    bool copied = false;
    PWElement* element = nullptr;
    for (PWElement& candidate : script->GetElementList()) {
        if (candidate.GetStyleSheetID().GetStyleID() == update.lane.styleId) {
            element = &candidate;
            break;
        }
    }
    if (element) {
        if (update.newElement || ElementNeedsCopy(*element, update.kind)) {
            element = script->AddElementCopy(*element, update.lane.label);
            copied = element != nullptr;
        }
    }
    if (element) {
        if (HasParagraphStyle(*element)) {
            if (!copied && !update.lane.label.empty())
                element->SetName(update.lane.label);
            if (update.lane.level >= 2 && update.lane.level != element->GetOutlineLevel())
                element->SetOutlineLevel(update.lane.level, true, true);
        }
        lane = update.lane;
        lane.label = element->GetName();
        lane.description = element->GetName();
        lane.styleId = element->GetStyleSheetID().GetStyleID();
        lane.level = element->GetOutlineLevel();
        board->ReplaceLane(oldLane, lane);
        MarkDocumentModified(*script);
    }
    script->ApplyElementDefinitions(false);
    UpdateLanes(OutlineLanesOf(lanes));
    if (copied)
        BeginRenameNewLane(update.laneIndex);
}

void PWStoryMapPanel::UpdateLanes(const std::vector<PWStoryMapDisplayBoard::LaneInfo>& outlineLanes) {
    const auto board = mBoard.lock();
    if (!board)
        return;
    PWBoardToken<std::vector<PWStoryMapDisplayBoard::LaneInfo>> token(*board, board_tokens::kOutlineEditorUpdateLanes,
                                                                     outlineLanes);
    if (!token.IsAccepted())
        return;
    bool changed = !outlineLanes.empty();
    if (changed) {
        if (OutlineLanesOf(board->GetLaneInfos()) == outlineLanes)
            changed = false;
        else
            board->SetLanes(outlineLanes);
    }
    RebuildWithMeasuringGraphics();
    PWScript* script = board->GetScript();
    if (changed && script && script->GetText()) {
        pw::Notifications().PostGenericNotification(notifications::kScriptChanged, script->GetText());
        MarkDocumentModified(*script);
    }
}

void PWStoryMapPanel::MoveLane(int from, int to) {
    if (const auto board = mBoard.lock())
        MoveLane(board->GetLaneInfos(), from, to);
}

void PWStoryMapPanel::MoveLane(std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes, int from, int to) {
    const auto outline = [this](int index) { return index >= 0 && index < mLaneCount; };
    if (!outline(from) || !outline(to) || from >= static_cast<int>(lanes.size()) ||
        to >= static_cast<int>(lanes.size()))
        return;
    if (from != to) {
        PWStoryMapDisplayBoard::LaneInfo moved = std::move(lanes[static_cast<std::size_t>(from)]);
        lanes.erase(lanes.begin() + from);
        lanes.insert(lanes.begin() + to, std::move(moved));
    }
    UpdateLanes(OutlineLanesOf(lanes));
}

void PWStoryMapPanel::BeginLaneDrag(int index) {
    mLaneDrag.reset();
    const auto board = mBoard.lock();
    if (!board || index < 0 || index >= static_cast<int>(board->GetLaneInfos().size()) - 1)
        return;
    mLaneDrag = std::make_unique<LaneDrag>();
    mLaneDrag->lanes = board->GetLaneInfos();
    mLaneDrag->fromIndex = index;
    mLaneDrag->laneId = board->GetLaneInfos()[static_cast<std::size_t>(index)].id;
    // The lanes move while the pointer does; the step that a finished drag makes starts from here.
    if (PWScript* script = board->GetScript())
        mLaneDrag->step = std::make_unique<PWStoryMapLaneUndo>("Move Lane", *board, *script);
}

void PWStoryMapPanel::DragLaneTo(int index) {
    if (!mLaneDrag)
        return;
    mLaneDrag->currentIndex = index;
    MoveLane(mLaneDrag->lanes, mLaneDrag->fromIndex, index);
}

void PWStoryMapPanel::EndLaneDrag(bool cancel) {
    if (!mLaneDrag)
        return;
    mLaneDrag->active = false;
    if (cancel) {
        if (const auto board = mBoard.lock())
            board->SetLanes(OutlineLanesOf(mLaneDrag->lanes));
    } else {
        const auto board = mBoard.lock();
        std::optional<PWUndoRecorder> step;
        if (board && mLaneDrag->step && CanOpenLaneStep(*board))
            step.emplace(*board, std::move(mLaneDrag->step));
        DragLaneTo(mLaneDrag->currentIndex);
    }
    mLaneDrag.reset();
    RebuildWithMeasuringGraphics();
}

bool PWStoryMapPanel::ElementNeedsCopy(const PWElement& element, int kind) const {
    const auto board = mBoard.lock();
    if (!board)
        return true;
    if (kind == UpdateInfo::kLaneEdited) {
        const PWScript* script = board->GetScript();
        if (!script || !script->GetText())
            return false;
        bool used = false;
        script->GetText()->VisitParagraphs(WalkDirection::Forward, PWDocumentRangeSpec(),
                                           [&](const PWRange&, ElementType, const PWElement& paragraph) {
                                               used = paragraph == element;
                                               return used ? PWVisitorStatus::Stop : PWVisitorStatus::Continue;
                                           });
        return used;
    }
    if (!HasParagraphStyle(element))
        return true;
    const int styleId = element.GetStyleSheetID().GetStyleID();
    return std::ranges::any_of(board->GetLaneInfos(), [&](const auto& lane) { return lane.styleId == styleId; });
}

std::pair<std::string, bool> PWStoryMapPanel::MakeUniqueElementName(const std::string& name) const {
    const auto board = mBoard.lock();
    const PWScript* script = board ? board->GetScript() : nullptr;
    if (!script)
        return {name, false};
    const auto unique = PWScriptUtils::MakeUniqueElementName(script->GetElementList(), name);
    return {unique.name, unique.changed};
}

// ---- The lane menu

bool PWStoryMapPanel::InCollaboration(const PWStoryMapDisplayBoard& board) const {
    const PWDisplayBoardCmdDelegate* delegate = board.GetBoardCommandDelegate();
    return delegate && !delegate->IsStandalone();
}

bool PWStoryMapPanel::IsApplyingRemoteEdit(const PWStoryMapDisplayBoard& board) const {
    const PWBoardTokenDelegate* delegate = board.GetCommandDelegate();
    return delegate && delegate->IsApplyingRemoteEdit();
}

bool PWStoryMapPanel::CollaboratorLacksControl(const PWStoryMapDisplayBoard& board) const {
    const PWDisplayBoardCmdDelegate* delegate = board.GetBoardCommandDelegate();
    return delegate && delegate->LacksControl();
}

void PWStoryMapPanel::ShowLaneMenu(const PWGenericPoint<int>& screenPoint, int laneIndex, bool withElements) {
    PWContextMenuItems items;
    BuildLaneMenu(laneIndex, withElements, [&](const std::shared_ptr<PWContextMenuItem>& item) { items.push_back(item); });
    if (items.empty())
        return;
    const PWContextMenuItem chosen = PWContextMenu().Show(items, screenPoint);
    const int id = static_cast<int>(chosen.commandId);
    if (!chosen.title.Empty() && id != 0)
        DoLaneCommand(id, laneIndex);
}

void PWStoryMapPanel::BuildLaneMenu(int laneIndex, bool withElements, const ItemFunction& add) {
    const auto board = mBoard.lock();
    // Outline lanes only: the script lane has no menu.
    if (laneIndex < 0 || !add || !board || laneIndex >= mLaneCount)
        return;
    const PWStoryMapDisplayBoard::LaneInfo* lane = GetLane(laneIndex);
    if (!lane || lane->styleId == 0)
        return;
    const PWStoryMapDisplayBoard::LaneInfo current = *lane;
    withElements = withElements || ElementMenusAlwaysShown();
    if (withElements)
        add(Submenu("Add Lane", BuildElementSubmenu(laneIndex, lane_commands::kAddLane)));
    else
        add(MenuItem("Add Lane", lane_commands::kAddLane));
    if (GetLaneCount() > 1)
        add(MenuItem("Remove Lane", lane_commands::kRemoveLane));
    add(Separator());
    if (current.level > kShallowestLevel)
        add(MenuItem("Indent", lane_commands::kIndent, "d"));
    if (current.level < kDeepestLevel)
        add(MenuItem("Outdent", lane_commands::kOutdent, "e"));
    // A style past the command range would run into the next one: such a lane is neither renamed nor formatted here.
    const bool inRange = FitsCommandRange(current.styleId);
    if (inRange) {
        add(Separator());
        add(MenuItem("Rename", lane_commands::kRename + current.styleId));
    }
    add(Separator());
    if (laneIndex > 0)
        add(MenuItem("Move Lane Up", lane_commands::kMoveLaneUp, "f"));
    if (laneIndex < GetLaneCount() - 1)
        add(MenuItem("Move Lane Down", lane_commands::kMoveLaneDown, "g"));
    if (withElements) {
        add(Separator());
        add(Submenu("Change Element", BuildElementSubmenu(laneIndex, lane_commands::kChangeElement)));
    }
    if (inRange) {
        add(Separator());
        auto format = MenuItem("Format...", lane_commands::kFormat + current.styleId);
        format->enabled = !InCollaboration(*board);
        add(format);
    }
}

PWContextMenuItems PWStoryMapPanel::BuildElementSubmenu(int laneIndex, int commandBase) {
    PWContextMenuItems items;
    const auto board = mBoard.lock();
    const PWScript* script = board ? board->GetScript() : nullptr;
    if (laneIndex < 0 || !script || laneIndex >= static_cast<int>(board->GetLaneInfos().size()) - 1)
        return items;
    const PWElementList& elements = script->GetElementList();
    const int laneStyle = board->GetLaneInfos()[static_cast<std::size_t>(laneIndex)].styleId;
    if (!elements.FindElementByStyleSheetID(PWStyleSheetID(laneStyle)))
        return items;
    std::map<int, int> lanesByStyle;
    for (const PWStoryMapDisplayBoard::LaneInfo& lane : board->GetLaneInfos())
        ++lanesByStyle[lane.styleId];
    int top = 0;
    std::multimap<int, std::shared_ptr<PWContextMenuItem>> byLevel;
    for (const PWElement& element : elements) {
        top = std::max(top, element.GetOutlineLevel());
        const int styleId = element.GetStyleSheetID().GetStyleID();
        if (element.GetElementClass() != ElementType::Outline || element.GetOutlineLevel() <= 1 ||
            !FitsCommandRange(styleId))
            continue;
        std::string title = element.GetName();
        if (lanesByStyle.contains(styleId))
            title += " (New)";
        PWFontDesc font(element.GetFontSpec());
        font.SetBackColorValid(false);
        auto item = MenuItem(title, commandBase + styleId);
        item->title.AddRun({PWGenericRange<int>(0, item->title.GetLength()), font});
        item->enabled = element.GetElementType() != ElementType::SceneHeading;
        byLevel.emplace(element.GetOutlineLevel(), std::move(item));
    }
    // Deepest level number first; of equal levels the later element first.
    for (auto entry = byLevel.rbegin(); entry != byLevel.rend(); ++entry) {
        auto& title = entry->second->title;
        const std::string indent(static_cast<std::size_t>(2 * std::max(top - entry->first, 0)), ' ');
        PWAttributedString indented(indent + title.GetText());
        for (PWAttributedString::Run run : title.GetAttr()) {
            run.first = PWGenericRange<int>(0, indented.GetLength());
            indented.AddRun(run);
        }
        title = std::move(indented);
        items.push_back(entry->second);
    }
    items.push_back(Separator());
    auto create = MenuItem("New Outline Element...", commandBase);
    create->enabled = !InCollaboration(*board);
    items.push_back(create);
    return items;
}

void PWStoryMapPanel::DoLaneCommand(int commandId, int laneIndex) {
    using namespace lane_commands;
    const auto board = mBoard.lock();
    if (!board)
        return;
    std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes = board->GetLaneInfos();
    PWScript* script = board->GetScript();
    // Commands are for the outline lanes alone: the script lane below them has no menu, and a peer's command that
    // names it, or a lane past it, must not copy an element into the script or open a dialog for it.
    if (laneIndex < 0 || laneIndex >= static_cast<int>(OutlineLanesOf(lanes).size()) || !script)
        return;
    PWBoardToken<int, int> token(*board, board_tokens::kOutlineEditorPanelCommand, commandId, laneIndex);
    if (!token.IsAccepted())
        return;
    PWGenericRect<int> view = board->GetBounds();
    const int laneHeight = board->GetLaneRect(laneIndex).height;
    PWStoryMapDisplayBoard::LaneInfo& lane = lanes[static_cast<std::size_t>(laneIndex)];
    const auto inRange = [commandId](int base) { return commandId >= base && commandId < base + kRangeWidth; };
    // One step for the command, the lane updates within it included. A command that asks the writer first opens it
    // once they have answered, so that nothing of the dialog's own is taken back with it; a new element that the
    // writer defines there is the command's, and goes with its undo.
    std::optional<PWUndoRecorder> step;
    const auto chooseElement = [&](int styleId) {
        if (styleId != 0) {
            OpenLaneStep(step, *board, LaneStepName(commandId));
            return styleId;
        }
        const std::set<int> known = StyleIdsOf(script->GetElementList());
        styleId = ChooseNewOutlineElement();
        if (styleId >= 0)
            OpenLaneStep(step, *board, LaneStepName(commandId), known.contains(styleId) ? -1 : styleId);
        return styleId;
    };
    if (!inRange(kAddLane) && !inRange(kChangeElement) && !inRange(kFormat) && !inRange(kRename))
        OpenLaneStep(step, *board, LaneStepName(commandId));

    if (inRange(kAddLane)) {
        const int styleId = chooseElement(commandId - kAddLane);
        if (styleId < 0)
            return;
        PWElementList& elements = script->GetElementList();
        const PWElement* element = elements.FindElementByStyleSheetID(PWStyleSheetID(styleId > 0 ? styleId : lane.styleId));
        if (!element)
            return;
        if (styleId > 0)
            PWAnalytics::TrackEvent("OEAddLane", {});
        const bool needsCopy = styleId <= 0 || ElementNeedsCopy(*element, 1);
        if (needsCopy) {
            element = script->AddElementCopy(*element);
            if (!element)
                return;
        }
        lanes.insert(lanes.begin() + laneIndex + 1, PWStoryMapDisplayBoard::LaneInfo(
                                                        element->GetName(), element->GetStyleSheetID().GetStyleID(),
                                                        element->GetOutlineLevel()));
        view.height += laneHeight;
        UpdateLanes(OutlineLanesOf(lanes));
        if (needsCopy)
            BeginRenameNewLane(laneIndex + 1);
    } else if (inRange(kChangeElement)) {
        const int styleId = chooseElement(commandId - kChangeElement);
        if (styleId < 0)
            return;
        const PWStoryMapDisplayBoard::LaneInfo changed(lane.id, styleId > 0 ? styleId : lane.styleId, -1, {}, {},
                                                       false);
        UpdateLane(UpdateInfo(UpdateInfo::kElementChanged, laneIndex, changed, styleId <= 0));
    } else if (inRange(kFormat)) {
        if (mDelegate && !IsApplyingRemoteEdit(*board)) {
            const PWElement edited = mDelegate->EditElement(*this, commandId - kFormat);
            if (HasParagraphStyle(edited) && edited.GetOutlineLevel() > 2) {
                OpenLaneStep(step, *board, LaneStepName(commandId));
                lane.description = edited.GetName();
                lane.styleId = edited.GetStyleSheetID().GetStyleID();
                lane.level = edited.GetOutlineLevel();
                UpdateLanes(OutlineLanesOf(lanes));
            }
        }
    } else if (inRange(kRename)) {
        if (!CollaboratorLacksControl(*board) && !IsApplyingRemoteEdit(*board) && mDelegate)
            mDelegate->RenameLane(*this, laneIndex);
    } else if (commandId == kOutdent || commandId == kIndent) {
        const int level = lane.level + (commandId == kOutdent ? kLevelStep : -kLevelStep);
        if (level >= kShallowestLevel && level <= kDeepestLevel) {
            lane.level = level;
            UpdateLane(UpdateInfo(UpdateInfo::kLaneEdited, laneIndex, lane, false));
        }
    } else if (commandId == kMoveLaneUp || commandId == kMoveLaneDown) {
        const int other = laneIndex + (commandId == kMoveLaneUp ? -1 : 1);
        if (other >= 0 && other < mLaneCount && laneIndex < mLaneCount) {
            std::swap(lanes[static_cast<std::size_t>(laneIndex)], lanes[static_cast<std::size_t>(other)]);
            UpdateLanes(OutlineLanesOf(lanes));
        }
    } else if (commandId == kRemoveLane) {
        view.height -= laneHeight;
        board->RemoveLane(lane);
        MarkDocumentModified(*script);
        UpdateLanes(OutlineLanesOf(board->GetLaneInfos()));
    } else if (commandId == kSubmenu) {
        return;
    }
    {
        // The board is not held while the panel resizes it.
        const bool held = board->SetHoldFlag(false);
        // The view's rectangle is in board units, which the board stores scaled to the screen.
        board->SetBounds(view.x, view.y, view.width, view.height);
        board->SetHoldFlag(held);
    }
    board->SyncWithList();
    pw::Notifications().PostGenericNotification(notifications::kOutlineViewSizeChanged, script);
}

int PWStoryMapPanel::ChooseNewOutlineElement() {
    const auto board = mBoard.lock();
    PWScript* script = board ? board->GetScript() : nullptr;
    // Another writer's operation asks nobody here.
    if (!script || !mDelegate || IsApplyingRemoteEdit(*board))
        return -1;
    const PWElement* outline = script->GetElementList().FindOutlineElement();
    if (!outline)
        return -1;
    const PWElement prototype = script->MakeElementCopy(*outline, "New Outline Element");
    const PWElement chosen = mDelegate->CreateNewElement(*this, prototype);
    if (chosen == PWElement())
        return -1;
    if (chosen.GetElementClass() == ElementType::Outline && HasParagraphStyle(chosen))
        return chosen.GetStyleSheetID().GetStyleID();
    PWDialogFactory::Message("Invalid Element", "Please select an Outline Element.");
    return -1;
}

void PWStoryMapPanel::BeginRenameNewLane(int laneIndex) {
    const auto board = mBoard.lock();
    if (board && !CollaboratorLacksControl(*board) && !IsApplyingRemoteEdit(*board) && mDelegate)
        mDelegate->RenameNewLane(*this, laneIndex);
}
