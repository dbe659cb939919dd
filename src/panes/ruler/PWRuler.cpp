#include "panes/ruler/PWRuler.h"

#include "core/PWCoreUtils.h"
#include "core/commands/ZoomCommands.h"
#include "core/input/PWMouseEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "panes/ruler/PWRulerDragger.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/themes/PWThemes.h"

#include <algorithm>
#include <array>

using namespace notifications;
using namespace pw::textinterface::range;
using Kind = PWRulerMarginMarker::Kind;

namespace {

constexpr int kDoubleClick = 2;
constexpr std::array kFromClient{kSelectionChanged,      kScrollPositionChanged,   kAppearanceChanged,
                                 kParagraphStyleChanged, kParagraphStyleIdChanged, kUndoOccurred};

RulerPart GetPartOf(const PWRulerObject* object) {
    if (!object)
        return RulerPart::Nothing;
    return dynamic_cast<const PWRulerTab*>(object) ? RulerPart::Tab : RulerPart::Indent;
}

} // namespace

PWRuler::PWRuler() = default;

PWRuler::~PWRuler() = default;

// ---- Following the text

void PWRuler::SetClient(PWRulerClient* client, bool withTabs) {
    PWNotificationCenter& center = pw::Notifications();
    center.RemoveObserver(this);
    mClient = client;
    mTabsEnabled = withTabs;
    mDragger.reset();
    mFormat.reset();
    mObjects.clear();
    if (!client)
        return;
    for (const std::string_view name : kFromClient)
        center.AddObserver(this, name, &client->GetRulerSubject());
    center.AddObserver(this, kThemeChanged);
    SyncWithClient();
}

void PWRuler::Notify(const PWNotification& notification) {
    if (!IsVisible())
        return;
    SyncWithClient();
    if (notification.GetMessageName() != kSelectionChanged)
        Update();
}

void PWRuler::SyncWithClient() {
    if (!mClient || mDragger)
        return;
    PWParagraphDesc format = mClient->GetParagraphDesc(SELECTION);
    std::vector<PWTabStop> stops = mClient->GetTabStops(SELECTION_START);
    if (mFormat == format && mTabStops == stops)
        return;
    mFormat = std::move(format);
    mTabStops = std::move(stops);
    RebuildObjects();
    Update();
}

void PWRuler::RebuildObjects() {
    const auto addMarker = [this](Kind kind, int points) {
        mObjects.push_back(std::make_unique<PWRulerMarginMarker>(kind, PWCoreUtils::PointsToInches(points)));
    };
    mObjects.clear();
    if (mTabsEnabled)
        mObjects.push_back(std::make_unique<PWRulerTabWell>(mNewTabType));
    addMarker(Kind::FirstLine, mFormat->GetLeftIndent() + mFormat->GetFirstIndent());
    addMarker(Kind::Left, mFormat->GetLeftIndent());
    addMarker(Kind::Right, mFormat->GetRightIndent());
    for (const PWTabStop& stop : mTabStops)
        mObjects.push_back(
            std::make_unique<PWRulerTab>(stop.GetType(), PWCoreUtils::PointsToInches(stop.GetPosition())));
}

PWRulerContext PWRuler::GetContext() const {
    const double scale = static_cast<double>(std::max(mClient->GetScale(), 1)) / kActualSizePercent;
    return {GetBounds() - GetOrigin(), scale * PWCoreUtils::kPointsPerInch, mClient->GetPageRect().width};
}

// ---- Drawing

void PWRuler::Paint(PWGraphics& graphics) const {
    DrawBackground(graphics);
    if (!mClient)
        return;
    const PWGraphics::StateScope state(graphics);
    const PWRulerContext context = GetContext();
    graphics.Translate(GetOrigin().x, GetOrigin().y);
    context.DrawScale(graphics);
    DrawDefaultTabs(graphics, context);
    for (const auto& object : mObjects)
        object->Draw(graphics, context);
    if (mDragger)
        mDragger->Draw(graphics, context);
}

void PWRuler::DrawBackground(PWGraphics& graphics) const {
    graphics.FillRect(GetBounds(), PWThemes::GetInstance().GetColor(themes::kRulerBkgColor));
}

/// From the last of the paragraph's own stops up to its right indent.
void PWRuler::DrawDefaultTabs(PWGraphics& graphics, const PWRulerContext& context) const {
    constexpr int kBelowTicks = 2;
    const double interval = mClient->GetDefaultTabInterval(SELECTION);
    if (!mTabsEnabled || !mFormat || context.InchesToPixels(interval) < 1)
        return;
    int last = mFormat->GetLeftIndent();
    for (const PWTabStop& stop : mTabStops)
        last = std::max(last, stop.GetPosition());

    const double right = std::min(PWCoreUtils::PointsToInches(mFormat->GetRightIndent()),
                                  context.PixelsToInches(context.GetScaleBand().GetRight()));
    for (double position = interval; position < right; position += interval) {
        const int x = context.InchesToPixels(position);
        const PWRect tick(x, context.GetScaleBand().GetBottom() + 1, x + 1,
                          context.GetBounds().GetBottom() - kBelowTicks);
        if (position > PWCoreUtils::PointsToInches(last))
            graphics.FillRect(tick, PWThemes::GetInstance().GetColor(themes::kPageColor));
    }
}

// ---- The mouse

bool PWRuler::HandleMouseDown(const PWMouseEvent& event) {
    HandleMouseUp();
    if (!mClient || mClient->IsSuspended())
        return false;
    SyncWithClient();
    const PWRulerContext context = GetContext();
    const PWPoint point = event.GetPoint() - GetOrigin();
    PWRulerObject* object = RaiseObjectAt(context, point);

    if (auto* well = dynamic_cast<PWRulerTabWell*>(object)) {
        well->ChooseNextType();
        mNewTabType = well->GetTabType();
    } else if (event.GetClickCount() == kDoubleClick) {
        mClient->RulerDoubleClicked(GetPartOf(object));
    } else if (object) {
        BeginDrag(*object, context, point);
    } else if (TakesNewTabAt(context, point)) {
        mDragger = std::make_unique<PWTabDragger>(PWRulerTab(mNewTabType, PWRulerObject::kNowhere));
        mDragger->Drag(context, point);
    }
    if (mDragger)
        UpdateGuideLine();
    Update();
    return mDragger != nullptr;
}

/// What was hit comes to be painted on top.
PWRulerObject* PWRuler::RaiseObjectAt(const PWRulerContext& context, const PWPoint& point) {
    const auto hit =
        std::ranges::find_if(mObjects, [&](const auto& object) { return object->GetRect(context).Contains(point); });
    if (hit == mObjects.end())
        return nullptr;
    std::rotate(hit, std::next(hit), mObjects.end());
    return mObjects.back().get();
}

bool PWRuler::TakesNewTabAt(const PWRulerContext& context, const PWPoint& point) const {
    return mTabsEnabled && mTabStops.size() < kMaxTabStops && point.y > context.GetScaleBand().GetCenter().y;
}

void PWRuler::BeginDrag(PWRulerObject& object, const PWRulerContext& context, const PWPoint& point) {
    if (const auto* marker = dynamic_cast<const PWRulerMarginMarker*>(&object))
        mDragger = std::make_unique<PWMarginMarkerDragger>(*marker, *mFormat, marker->IsOnBox(context, point));
    else
        mDragger = std::make_unique<PWTabDragger>(dynamic_cast<const PWRulerTab&>(object));
    object.SetDragging(true);
}

void PWRuler::HandleMouseDrag(const PWMouseEvent& event) {
    if (!mDragger)
        return;
    mDragger->Drag(GetContext(), event.GetPoint() - GetOrigin());
    UpdateGuideLine();
    Update();
}

void PWRuler::UpdateGuideLine() {
    const double position = mDragger->GetGhost().GetPosition();
    if (position == PWRulerObject::kNowhere)
        mClient->HideGuideLine();
    else
        mClient->ShowGuideLine(ToWindowX(GetContext().InchesToPixels(position) + GetOrigin().x));
}

void PWRuler::HandleMouseUp() {
    const std::unique_ptr<PWRulerDragger> dragger = std::move(mDragger);
    if (!dragger)
        return;
    mFormat.reset();
    mClient->HideGuideLine();
    dragger->EndDrag(*mClient);
    SyncWithClient();
}
