#include "boards/items/PWStoryMapBeatItem.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/StoryMapDrawing.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWPenSpec.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"

using namespace attributes;
using namespace story_map_drawing;

namespace {

constexpr PWGenericRect<int> kMoveMargins = PWGenericRect<int>::FromSize(0, 0, 240, 93);
constexpr int kTitleSize = 10;
/// The title font; its renderer-specific style bit has no counterpart here.
constexpr char kTitleFont[] = "Arial";

/// The fields that a Story Map entry keeps without showing them.
PWAttributeControlSpec HiddenSpec(int id) {
    using Spec = PWAttributeControlSpec;
    return Spec(Spec::kHidden, {}, id, {}, false, false, "",
                PWFontSpec(PWFontSpec::GetDefaultFontName(), 12, PWStyleBits::Plain, PWColorUtils::GetWindowTextColor(),
                           PWColorUtils::GetWindowColor()),
                Spec::kBody, 1.0F);
}

/// The same beat's card on the script's Beat Board, whose size a drag on the Story Map keeps.
std::optional<PWGenericRect<int>> BeatBoardCardBounds(const PWItem& item) {
    PWScript* script = item.GetScript();
    const PWListItem* listItem = item.GetListItem();
    if (!script || !listItem)
        return std::nullopt;
    std::optional<PWGenericRect<int>> bounds;
    script->VisitDisplayBoards([&](PWScriptBoard& board) {
        if (board.GetListType() != kSubscriberTypeBeatBoard)
            return PWVisitorStatus::Continue;
        bounds = board.GetItemBounds(listItem->GetUUID());
        return PWVisitorStatus::Stop;
    });
    if (bounds)
        bounds = PWGenericRect<int>::FromSize(0, 0, bounds->width, bounds->height);
    return bounds;
}

} // namespace

PWStoryMapBeatItem::PWStoryMapBeatItem() {
    SetType(kItemTypeBeat);
    AddValue(kDragTickCount);
}

void PWStoryMapBeatItem::GetContentRect(PWGenericRect<int>& out, const PWGenericRect<int>& rect) const {
    out = PWGenericRect<int>::FromSize(rect.x, rect.y, rect.width - 1, rect.height);
}

void PWStoryMapBeatItem::DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    const PWListItem* listItem = GetListItem();
    if (!listItem)
        return;
    const PWGraphics::StateScope state(graphics);
    EnsureLayout();
    PWGenericRect<int> content;
    GetContentRect(content, rect);
    const PWColor background = GetBackgroundColor();
    graphics.FrameAndFillRoundRect(
        PWGenericRect<int>::FromSize(content.x + 1, content.y + 1, content.width - 1, content.height - 1), {5, 5},
        PWPenSpec(1, 1, background), PWFillSpec(background));
    const auto* title = listItem->FindValue(kTitle);
    if (!title)
        return;
    const PWFontSpec font(kTitleFont, kTitleSize, PWStyleBits::Plain, PWColorUtils::GetContrastingTextColor(background),
                          background);
    DrawTitle(graphics, content, title->Get(), font);
}

void PWStoryMapBeatItem::DrawFrame(PWGraphics& /*graphics*/, const PWGenericRect<int>& /*rect*/) {}

const PWRegion& PWStoryMapBeatItem::GetShapeRegion() {
    PWRegion& region = AccessShapeRegion();
    if (region.IsEmpty())
        region = PWRegion(GetBounds());
    return region;
}

int PWStoryMapBeatItem::GetMaxFrameWidth() const {
    return 1;
}

int PWStoryMapBeatItem::GetFrameWidth() const {
    return 1;
}

PWColor PWStoryMapBeatItem::GetFrameColor() const {
    if (const auto delegate = GetDelegate(); delegate && delegate->frameColor)
        if (const std::optional<PWColor> color = delegate->frameColor(*this))
            return *color;
    return IsSelected() ? kStoryMapSelectionColor : Darkened(GetBackgroundColor());
}

bool PWStoryMapBeatItem::IsResizable() const {
    return true;
}

PWGenericRect<int> PWStoryMapBeatItem::GetMoveMargins() const {
    return BeatBoardCardBounds(*this).value_or(kMoveMargins);
}

const PWItem::ControlSpecs& PWStoryMapBeatItem::GetControlSpecs() {
    auto& specs = AccessControlSpecs();
    if (specs.empty()) {
        specs.emplace("Color", HiddenSpec(0));
        specs.emplace("IsSelected", HiddenSpec(1));
    }
    return specs;
}

void PWStoryMapBeatItem::ToDragPoint(PWGenericPoint<int>& out, const PWGenericPoint<int>& local) const {
    const auto board = GetBoard();
    if (!board) {
        out = local;
        return;
    }
    PWGenericPoint<int> point;
    PWItem::ToDragPoint(point, local);
    point.y = local.y;
    out = board->SnapPoint(point);
}

void PWStoryMapBeatItem::Visit(PWGenericRect<int> arg, const std::function<void(PWGenericRect<int>)>& visitor) {
    if (!visitor)
        return;
    PWGenericRect<int> content;
    GetContentRect(content, arg);
    visitor(content);
}

bool PWStoryMapBeatItem::WantsItemBox() const {
    return false;
}

const std::vector<int>& PWStoryMapBeatItem::GetResizableEdges() const {
    static const std::vector<int> edges{resize_edges::kLeft, resize_edges::kRight, resize_edges::kNone};
    return edges;
}

PWStoryMapStructurePointItem::PWStoryMapStructurePointItem() {
    SetType(kItemTypeStructurePoint);
}

const PWRegion& PWStoryMapStructurePointItem::GetShapeRegion() {
    PWRegion& region = AccessShapeRegion();
    const int w = GetBounds().width;
    const int h = GetBounds().height;
    if (region.IsEmpty() && w > 0 && h > 0) {
        region = PWRegion(PWGenericRect<int>::FromSize(w / 2 - 1, w, 2, h - w + 2));
        region.Union(PWGenericRect<int>::FromSize(1, 1, w - 2, w - 2));
    }
    return region;
}

PWRegion PWStoryMapStructurePointItem::GetLocalRegion() const {
    return PWRegion(PWGenericRect<int>::FromSize(0, 0, GetBounds().width, GetBounds().width));
}

PWRegion PWStoryMapStructurePointItem::GetBoundsRegion() const {
    const PWGenericRect<int> bounds = GetBounds();
    return PWRegion(PWGenericRect<int>::FromSize(bounds.x, bounds.y, bounds.width, bounds.width));
}

void PWStoryMapStructurePointItem::DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& /*rect*/) {
    const auto board = GetBoard();
    if (!board || !board->IsStoryMapBoard() || !GetListItem())
        return;
    graphics.FrameAndFillRegion(GetShapeRegion(), PWPenSpec(PWColor::kBlack), PWFillSpec(PWColor::kBlack));
    PWGenericRect<int> head = GetLocalRegion().GetBounds();
    head = PWGenericRect<int>::FromSize(head.x + 1, head.y + 1, head.width - 2, head.height - 2);
    EnsureLayout();
    const PWColor background = GetBackgroundColor();
    graphics.FrameAndFillRect(head, PWPenSpec(background), PWFillSpec(background));
}

void PWStoryMapStructurePointItem::DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    if (!GetListItem())
        return;
    const PWGenericRect<int> requested = GetRequestedBounds();
    const int width = GetFrameWidth();
    graphics.FrameAndFillRect(PWGenericRect<int>::FromSize(rect.x + 1, rect.y + 1,
                                                           requested.x + requested.width - rect.x - 2,
                                                           requested.y + requested.height - rect.y - 2),
                              PWPenSpec(width, width, GetFrameColor()), PWFillSpec::None());
}

int PWStoryMapStructurePointItem::GetMaxFrameWidth() const {
    return 2;
}

int PWStoryMapStructurePointItem::GetFrameWidth() const {
    return IsSelected() ? 2 : 1;
}

PWColor PWStoryMapStructurePointItem::GetFrameColor() const {
    return IsSelected() ? kStoryMapSelectionColor : Darkened(GetBackgroundColor());
}

bool PWStoryMapStructurePointItem::IsResizable() const {
    return false;
}

PWGenericRect<int> PWStoryMapStructurePointItem::GetMoveMargins() const {
    return BeatBoardCardBounds(*this).value_or(kMoveMargins);
}

const PWItem::ControlSpecs& PWStoryMapStructurePointItem::GetControlSpecs() {
    auto& specs = AccessControlSpecs();
    if (specs.empty())
        specs.emplace("Color", HiddenSpec(0));
    return specs;
}

void PWStoryMapStructurePointItem::ToDragPoint(PWGenericPoint<int>& out, const PWGenericPoint<int>& local) const {
    // On the timeline a structure point stands where one made at that eighth would.
    if (const auto map = std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(GetBoard())) {
        out = map->GetNewItemRect(kItemTypeStructurePoint, map->XToEighth(local.x)).GetTopLeft();
        return;
    }
    PWItem::ToDragPoint(out, local);
}

PWStoryMapScriptLocationItem::PWStoryMapScriptLocationItem() {
    SetType(kItemTypeScriptLocation);
}

void PWStoryMapScriptLocationItem::DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    const PWGraphics::StateScope state(graphics);
    graphics.DrawLine({rect.x, rect.y}, {rect.x, rect.y + rect.height}, PWPenSpec(kLineColor));
}

void PWStoryMapScriptLocationItem::DrawFrame(PWGraphics& /*graphics*/, const PWGenericRect<int>& /*rect*/) {}

const PWRegion& PWStoryMapScriptLocationItem::GetShapeRegion() {
    return AccessShapeRegion() = PWRegion(GetLocalBounds());
}

PWRegion PWStoryMapScriptLocationItem::GetLocalRegion() const {
    return {};
}

PWRegion PWStoryMapScriptLocationItem::GetBoundsRegion() const {
    return {};
}

int PWStoryMapScriptLocationItem::GetFrameWidth() const {
    return 0;
}

bool PWStoryMapScriptLocationItem::WantsMouseEvents() const {
    return false;
}

bool PWStoryMapScriptLocationItem::IsResizable() const {
    return false;
}

bool PWStoryMapScriptLocationItem::CanDrag() const {
    return false;
}

bool PWStoryMapScriptLocationItem::WantsItemBox() const {
    return false;
}
