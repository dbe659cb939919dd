#include "boards/items/PWItem.h"

#include "boards/board/PWDisplayBoard.h"
#include "core/attributes/PWAttributeValue.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWPenSpec.h"
#include "platform/themes/PWThemes.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "text/PWStyledText.h"

using namespace attributes;

namespace {

constexpr char kTitleName[] = "Title";
constexpr char kContentName[] = "Content";
/// The field of a card's body.
constexpr int kBodyControlId = 2;

[[nodiscard]] bool Holds(const PWGenericRect<int>& rect, const PWGenericPoint<int>& point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

[[nodiscard]] bool HasKeyNamed(const PWItem::KeySet& keys, std::string_view name) {
    return std::ranges::any_of(keys, [name](const PWKeyBase* key) { return key->GetName() == name; });
}

} // namespace

void PWItem::DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    EnsureLayout();
    graphics.FillRect(rect, GetBackgroundColor());
}

void PWItem::DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    EnsureLayout();
    const int width = GetFrameWidth();
    PWGenericRect<int> frame = rect;
    if (width > 1) {
        const int inset = width / 2;
        frame = PWGenericRect<int>::FromSize(rect.x + inset, rect.y + inset, rect.width - 2 * inset,
                                             rect.height - 2 * inset);
    }
    if (width != 0)
        graphics.FrameAndFillRect(frame, PWPenSpec(width, width, GetFrameColor()), PWFillSpec::None());
}

PWUUID PWItem::GetUUID() const {
    return mListItem ? mListItem->GetUUID() : GetOwnUUID();
}

PWColor PWItem::GetBackgroundColor() const {
    const auto* color = mListItem ? mListItem->FindValue(kColor) : nullptr;
    if (!color)
        return PWDisplayData::GetBackgroundColor();
    return color->Get() == PWColor::kUnset ? GetDefaultBackgroundColor() : color->Get();
}

PWGenericRect<int> PWItem::SetBounds(const PWGenericRect<int>& rect) {
    const PWGenericRect<int> bounds = PWDisplayData::SetBounds(rect);
    InvalidateLayout();
    return bounds;
}

PWAttributeValue<bool>* PWItem::FindStoredSelection(const PWListItem& listItem) {
    // Only a proxy has a principal, and its principal can change under it.
    if (listItem.GetListItemType() == kListItemTypeBeatProxy)
        return listItem.FindValue(kIsSelected);
    if (mStoredSelection.owner != &listItem || mStoredSelection.ownerId != listItem.GetUUID() ||
        mStoredSelection.type != listItem.GetListItemType())
        mStoredSelection = {&listItem, listItem.GetUUID(), listItem.GetListItemType(),
                            listItem.FindSharedValue(kIsSelected)};
    return mStoredSelection.value.get();
}

void PWItem::Layout() {
    if (const auto* selected = mListItem ? FindStoredSelection(*mListItem) : nullptr)
        SetSelected(selected->Get());
    PWDisplayData::Layout();
}

const PWItem::ControlSpecs& PWItem::GetControlSpecs() {
    return mControlSpecs;
}

const PWAttributeControlSpec* PWItem::FindControlSpecById(int id) const {
    for (const auto& [name, spec] : mControlSpecs) {
        if (spec.controlId == id)
            return &spec;
    }
    return nullptr;
}

const PWAttributeControlSpec* PWItem::FindControlSpec(const std::string& name) const {
    const auto found = mControlSpecs.find(name);
    return found == mControlSpecs.end() ? nullptr : &found->second;
}

const PWAttributeControlSpec* PWItem::FindControlSpecAt(const PWGenericPoint<int>& local) const {
    for (const auto& [name, spec] : mControlSpecs) {
        if (Holds(spec.rect, local))
            return &spec;
    }
    return nullptr;
}

int PWItem::GetControlIdAt(const PWGenericPoint<int>& local) const {
    const auto* spec = FindControlSpecAt(local);
    return spec ? spec->controlId : -1;
}

void PWItem::SetEditControlId(int id) {
    if (id == mEditControlId)
        return;
    mEditControlId = id;
    if (id != -1) {
        mLastEditSelection = {};
        mLastEditControlId = id;
    }
    if (id == kBodyControlId)
        PWAnalytics::TrackEvent("EditBeatBody", "BeatBoard");
}

void PWItem::BeginEditing() {
    SetEditControlId(0);
}

void PWItem::EditNextControl() {
    StepEditControl(+1);
}

void PWItem::EditPreviousControl() {
    StepEditControl(-1);
}

void PWItem::StepEditControl(int step) {
    const int count = static_cast<int>(mControlSpecs.size());
    int candidate = mEditControlId;
    for (int tried = 0; tried < count; ++tried) {
        candidate = (candidate + count + step) % count;
        if (candidate == mEditControlId)
            return;
        const auto* spec = FindControlSpecById(candidate);
        if (!spec)
            return;
        if (spec->IsEditable()) {
            SetEditControlId(candidate);
            return;
        }
    }
}

void PWItem::ToDragPoint(PWGenericPoint<int>& out, const PWGenericPoint<int>& local) const {
    const auto board = GetBoard();
    out = board ? local + GetBounds().GetTopLeft() - board->GetMouseDownPoint() : local;
}

bool PWItem::IsDefaultBackground() const {
    return GetBackgroundColor() == GetDefaultBackgroundColor();
}

PWColor PWItem::GetDefaultBackgroundColor() const {
    return PWThemes::GetInstance().GetColor(GetThemeColorKey());
}

bool PWItem::UsesDefaultColorAttribute() const {
    const auto* color = mListItem ? mListItem->FindValue(kColor) : nullptr;
    if (!color)
        return false;
    return color->Get() == GetDefaultBackgroundColor() &&
           color->Get() != PWThemes::GetInstance().GetColor(GetThemeColorKey());
}

std::string PWItem::GetThemeColorKey() const {
    return "BeatBkgColor";
}

void PWItem::Visit(PWGenericRect<int> arg, const std::function<void(PWGenericRect<int>)>& visitor) {
    if (visitor)
        visitor(arg);
}

int PWItem::GetResizeEdgesAt(const PWGenericPoint<int>& local) const {
    const PWGenericRect<int> bounds = GetBounds();
    if (local.x < 0 || local.x >= bounds.width || local.y < 0 || local.y >= bounds.height)
        return 0;
    const int margin = resize_edges::kMargin;
    const PWGenericRect<int> inner =
        PWGenericRect<int>::FromSize(margin, margin, bounds.width - 2 * margin, bounds.height - 2 * margin);
    const auto& edges = GetResizableEdges();
    const auto allows = [&edges](int edge) { return std::ranges::find(edges, edge) != edges.end(); };
    int flags = 0;
    if (local.y < inner.y && allows(resize_edges::kTop))
        flags |= hit_flags::kTopEdge;
    else if (local.y > inner.y + inner.height && allows(resize_edges::kBottom))
        flags |= hit_flags::kBottomEdge;
    if (local.x > inner.x + inner.width && allows(resize_edges::kRight))
        flags |= hit_flags::kRightEdge;
    else if (local.x < inner.x && allows(resize_edges::kLeft))
        flags |= hit_flags::kLeftEdge;
    return flags;
}

int PWItem::GetHitFlags(const PWGenericPoint<int>& local) {
    int flags = 0;
    if (IsResizable()) {
        flags = GetResizeEdgesAt(local);
        if (flags != 0)
            return flags;
    }
    if (IsEditing()) {
        if (const auto* spec = FindControlSpecAt(local); spec && spec->IsEditable()) {
            // A link in the text being edited takes the pointer, so that it can be followed.
            if (spec->kind == PWAttributeControlSpec::kStyledText && mListItem &&
                kSummary.GetName() == std::string_view(FindControlSpecName(*spec))) {
                if (const auto* text = mListItem->FindValue(kSummary); text && text->Get()) {
                    const PWGenericPoint<int> inField = local - spec->rect.GetTopLeft();
                    if (text->Get()->GetEmbeddedRefAtPoint(inField).IsValid())
                        return flags;
                }
            }
            return flags | hit_flags::kText;
        }
    }
    if (IsGroupMember())
        flags |= hit_flags::kGroupMove;
    if (CanDrag())
        flags |= hit_flags::kDrag;
    return flags;
}

bool PWItem::IsEditable() const {
    const auto board = GetBoard();
    if (!board)
        return true;
    if (!board->IsEnabled())
        return false;
    // A beat that the Beat Board holds is that board's card as well: edited on any other board, it changes there.
    const PWScript* script = board->GetScript();
    if (!mListItem || !script || !PWDisplayBoard::IsBeatBoardReadOnly(*script))
        return true;
    const auto beatBoard = script->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0);
    return !beatBoard || !beatBoard->ContainsItem(mListItem->GetUUID());
}

bool PWItem::WantsItemBox() const {
    return true;
}

const std::vector<int>& PWItem::GetResizableEdges() const {
    static const std::vector<int> edges{resize_edges::kLeft, resize_edges::kRight, resize_edges::kBottom,
                                        resize_edges::kTop, resize_edges::kNone};
    return edges;
}

void PWItem::EnsureLayout() {
    if (IsLayoutValid())
        return;
    Layout();
    mVisibleAttributesChanged = false;
}

void PWItem::SetEditSelection(const EditSelection& selection) {
    mEditSelection = selection;
    if (!selection.IsNone() && !(selection.start == 0 && selection.end == 0))
        mLastEditSelection = selection;
}

void PWItem::ClearLastEdit() {
    mLastEditSelection = {};
    mLastEditControlId = -1;
}

void PWItem::SetVisibleAttributes(KeySet attributes) {
    mVisibleAttributes.swap(attributes);
    mVisibleAttributesChanged = true;
}

bool PWItem::IsAttributeHidden(const std::string& name) const {
    if (!mControlSpecs.contains(name))
        return true;
    const bool showsAll = mVisibleAttributes.empty();
    if (name == kTitleName)
        return !showsAll && !HasKeyNamed(mVisibleAttributes, kTitleName);
    if (name == kContentName) {
        if (!showsAll && !HasKeyNamed(mVisibleAttributes, kContentName))
            return true;
        if (!showsAll && !HasKeyNamed(mVisibleAttributes, kTitleName))
            return false;
        // Under a title, the body shows only on a card taller than a grid step.
        const auto board = GetBoard();
        return !board || GetBounds().height <= board->GetGridSize();
    }
    return false;
}

std::string_view PWItem::FindControlSpecName(const PWAttributeControlSpec& spec) const {
    for (const auto& [name, candidate] : mControlSpecs) {
        if (&candidate == &spec)
            return name;
    }
    return {};
}
