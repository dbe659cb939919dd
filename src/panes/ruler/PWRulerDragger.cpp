#include "panes/ruler/PWRulerDragger.h"

#include "core/PWCoreUtils.h"
#include "core/ranges/RangeSpecs.h"
#include "panes/ruler/PWRulerClient.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <utility>

using pw::textinterface::range::SELECTION;
using Kind = PWRulerMarginMarker::Kind;

namespace {
constexpr double kMinColumnInches = 1;
constexpr double kNowhere = PWRulerObject::kNowhere;
constexpr UndoKind kAddTab = UndoKind::Edit24;
constexpr UndoKind kRemoveTab = UndoKind::Edit25;
constexpr UndoKind kMoveTab = UndoKind::Edit26;
} // namespace

void PWTabDragger::Drag(const PWRulerContext& context, const PWPoint& point) {
    const bool pulledOff = point.y < context.GetBounds().GetTop() || point.y > context.GetBounds().GetBottom();
    mGhost.SetPosition(pulledOff ? kNowhere : context.ClampToPage(context.Snap(point.x)));
}

void PWTabDragger::EndDrag(PWRulerClient& client) const {
    const double end = mGhost.GetPosition();
    if (end == mStart)
        return;
    const UndoKind kind = end == kNowhere ? kRemoveTab : mStart == kNowhere ? kAddTab : kMoveTab;
    const PWUndoRecorder step(client.GetRulerUndoable(), kind);
    if (mStart != kNowhere)
        client.SetTabStop({PWCoreUtils::InchesToPoints(mStart), PWTabType::None, true}, SELECTION);
    if (end != kNowhere)
        client.SetTabStop({PWCoreUtils::InchesToPoints(end), mGhost.GetTabType(), true}, SELECTION);
}

PWMarginMarkerDragger::PWMarginMarkerDragger(const PWRulerMarginMarker& source, PWParagraphDesc format, bool moveBoth)
    : mGhost(source), mStart(source.GetPosition()), mFormat(std::move(format)), mMoveBoth(moveBoth) {}

void PWMarginMarkerDragger::Draw(PWGraphics& graphics, const PWRulerContext& context) const {
    mGhost.Draw(graphics, context);
    if (mMoveBoth) {
        const double firstLine = mGhost.GetPosition() + PWCoreUtils::PointsToInches(mFormat.GetFirstIndent());
        PWRulerMarginMarker(Kind::FirstLine, firstLine).Draw(graphics, context);
    }
}

void PWMarginMarkerDragger::Drag(const PWRulerContext& context, const PWPoint& point) {
    mGhost.SetPosition(context.ClampToPage(KeepApart(context.Snap(point.x))));
}

double PWMarginMarkerDragger::KeepApart(double position) const {
    const double firstLineIndent = PWCoreUtils::PointsToInches(std::max(mFormat.GetFirstIndent(), 0));
    if (mGhost.GetKind() == Kind::Right)
        return std::max(position,
                        PWCoreUtils::PointsToInches(mFormat.GetLeftIndent()) + firstLineIndent + kMinColumnInches);
    const double limit = PWCoreUtils::PointsToInches(mFormat.GetRightIndent()) - kMinColumnInches;
    return std::min(position, mMoveBoth ? limit - firstLineIndent : limit);
}

PWParagraphDesc PWMarginMarkerDragger::MakeIndents() const {
    const int points = PWCoreUtils::InchesToPoints(mGhost.GetPosition());
    const int moved = points - mFormat.GetLeftIndent();
    if (mGhost.GetKind() == Kind::Right)
        return PWParagraphDesc::RightIndent(points);
    if (mGhost.GetKind() == Kind::FirstLine)
        return PWParagraphDesc::FirstIndent(moved);
    PWParagraphDesc indents = PWParagraphDesc::LeftIndent(points);
    indents.SetFirstIndent(mMoveBoth ? mFormat.GetFirstIndent() : mFormat.GetFirstIndent() - moved);
    return indents;
}

void PWMarginMarkerDragger::EndDrag(PWRulerClient& client) const {
    if (mGhost.GetPosition() == mStart)
        return;
    const PWUndoRecorder step(client.GetRulerUndoable(), UndoKind::ParagraphFormat);
    client.SetParagraphDesc(MakeIndents(), SELECTION);
}
