#include "text/scrolling/PWStyledTextScroller.h"

#include "text/display/ViewScale.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/RangeSpecs.h"
#include "platform/prefs/PWPreference.h"
#include "text/PWStyledText.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/Text.h"
#include "textengine/view/Coordinates.h"
#include "textengine/view/Scrolling.h"

#include <algorithm>
#include <cmath>

using textengine::TextAttribute2;

namespace {

constexpr std::string_view kTypewriterKey = "typewriter.scroll";

// Fractions of the view, as divisors.
constexpr int kSideMarginShare = 4;
constexpr int kEndMarginShare = 8;
constexpr int kThird = 3;
constexpr int kSixth = 6;

constexpr int kUnzoomed = 100;

bool IsTypewriterOn() {
    const std::string setting = PWPreference().GetCached(kTypewriterKey, std::string("disabled"));
    return setting == "type" || setting == "all";
}

int ToScrollUnit(ScrollPart part) {
    using namespace textengine::scrollunit;
    switch (part) {
    case ScrollPart::LineForward:
        return -kLine;
    case ScrollPart::LineBack:
        return kLine;
    case ScrollPart::PageForward:
        return -kPage;
    case ScrollPart::PageBack:
        return kPage;
    case ScrollPart::Start:
        return kToStart;
    case ScrollPart::End:
        return kWholeWay;
    default:
        return 0;
    }
}

/// The least move that brings a stretch between two limits, or as far as its start.
int DistanceInto(int start, int end, int low, int high) {
    return std::max(low - start, std::min(0, high - end));
}

/// How far the content has to move for `target` to lie where the mode says.
PWPoint GetRevealDistance(RevealMode mode, const PWRect& target, const PWRect& view) {
    const bool withinWidth = view.x < target.x && target.GetRight() < view.GetRight();
    const PWRect area = view.Inflated(withinWidth ? 0 : -view.width / kSideMarginShare, -view.height / kEndMarginShare);
    switch (mode) {
    case RevealMode::UpperThird:
        return {0, area.y + area.height / kThird - target.y};
    case RevealMode::Nearest:
        return {DistanceInto(target.x, target.GetRight(), area.x, area.GetRight()),
                DistanceInto(target.y, target.GetBottom(), area.y, area.GetBottom())};
    case RevealMode::NearTop:
        return {0, area.y - target.y};
    case RevealMode::Typewriter:
        return {0, area.y + static_cast<int>(std::lround(1.0 * area.height / kSixth)) - target.y};
    default:
        return {0, view.y - target.y};
    }
}

/// How far a line has to move to lie in the larger of the spaces above and below an obstacle.
int GetDistanceClearOf(const PWRect& obstacle, const PWRect& line, const PWRect& view) {
    const int above = std::max(obstacle.y - view.y, 0);
    const int below = std::max(view.GetBottom() - obstacle.GetBottom(), 0);
    const int top = below < above ? view.y : obstacle.GetBottom();
    const int room = std::max(above, below);
    const bool isClear = top < line.y && line.y < top + room - room / kSixth;
    return isClear ? 0 : top + room / kSixth - line.y;
}

PWRect ToSurface(const PWStyledText& text, const PWRect& rect) {
    return rect - rect.GetTopLeft() + text.ConvertToSurfacePoint(rect.GetTopLeft());
}

void SetAttribute(textengine::TextRecord& text, TextAttribute2 attribute, bool on) {
    textengine::TextAttributes2 attributes = textengine::GetAttributes2(text);
    attributes.Set(attribute, on);
    textengine::SetAttributes2(text, attributes);
}

} // namespace

PWStyledTextScroller::PWStyledTextScroller(PWStyledText& text, bool observe) : mText(text) {
    if (observe)
        pw::Notifications().AddObserver(this, notifications::kCheckMaxScroll, &text);
}

void PWStyledTextScroller::Notify(const PWNotification&) {
    if (textengine::ClampScrollPosition(mText.EngineRef(), mText.GetEffectiveDrawMode()))
        PostScrolled();
}

void PWStyledTextScroller::PostScrolled() {
    mText.Post(notifications::kScrollPositionChanged);
}

void PWStyledTextScroller::UpdateScrollPosition() {
    // A text that no window shows yet has an empty view, and bringing the caret into that would scroll it past the
    // top margin; its window reveals the selection once it knows how much it shows.
    textengine::TextRecord& engine = mText.EngineRef();
    if (PWEngineRectToRect(textengine::GetVisibleTextRect(engine)).IsEmpty())
        return;
    textengine::ScrollToOffset(engine, mText.GetSelectionOffsets().start, 0, 0, false, mText.GetEffectiveDrawMode());
}

void PWStyledTextScroller::FollowCaret() {
    if (!CanScrollVertically() || mText.GetViewRect().IsEmpty())
        return;
    const PWAnchoredRangeSpec caret(SelectionEnd::Active);
    if (IsTypewriterOn())
        ScrollRangeIntoView(RevealMode::Typewriter, caret);

    const PWPoint previous = GetScrollPosition();
    if (textengine::ScrollToOffset(mText.EngineRef(), mText.GetRange(caret).start, 0, 0, false,
                                   mText.GetEffectiveDrawMode())) {
        mText.OnScrolled(previous);
        PostScrolled();
    }
}

bool PWStyledTextScroller::CanScrollHorizontally() const {
    return !textengine::GetAttributes2(mText.EngineRef()).Has(TextAttribute2::NoHorizontalScroll);
}

void PWStyledTextScroller::SetCanScrollHorizontally(bool can) {
    SetAttribute(mText.EngineRef(), TextAttribute2::NoHorizontalScroll, !can);
}

bool PWStyledTextScroller::CanScrollVertically() const {
    return !textengine::GetAttributes2(mText.EngineRef()).Has(TextAttribute2::NoVerticalScroll);
}

void PWStyledTextScroller::SetCanScrollVertically(bool can) {
    SetAttribute(mText.EngineRef(), TextAttribute2::NoVerticalScroll, !can);
}

void PWStyledTextScroller::ScrollBy(int dx, int dy) {
    textengine::ScrollByDeltas(mText.EngineRef(), dx, dy, mText.GetEffectiveDrawMode());
    mText.HandleScrollRequest(TextUpdate::Scrolled);
}

void PWStyledTextScroller::ScrollByParts(ScrollPart horizontal, ScrollPart vertical) {
    const int across = horizontal == ScrollPart::End ? -textengine::scrollunit::kWholeWay : ToScrollUnit(horizontal);
    textengine::ScrollInUnits(mText.EngineRef(), across, ToScrollUnit(vertical), mText.GetEffectiveDrawMode());
}

void PWStyledTextScroller::ScrollRangeIntoView(RevealMode mode, const PWRangeSpec& range) {
    textengine::TextRecord& engine = mText.EngineRef();
    const PWRange offsets = mText.GetRangeOffsets(range);
    const PWRect view = PWEngineRectToRect(textengine::GetVisibleTextRect(engine));
    if (offsets.IsNull() || view.IsEmpty())
        return;
    if (mode == RevealMode::UpperThird && IsTypewriterOn())
        mode = RevealMode::Typewriter;

    const PWRect target = PWEngineRectToRect(textengine::OffsetToRect(engine, offsets.start));
    if (mode == RevealMode::Nearest && view.Contains(target))
        return;
    if (mode != RevealMode::WithMargin) {
        const PWPoint distance = GetRevealDistance(mode, target, view);
        textengine::ScrollByDeltas(engine, distance.x, distance.y, mText.GetEffectiveDrawMode());
    } else if (!view.Contains(target)) {
        textengine::ScrollToOffset(engine, offsets.start, view.width / kThird, view.height / kThird, false,
                                   mText.GetEffectiveDrawMode());
    }
    PostScrolled();
}

void PWStyledTextScroller::KeepCaretClearOfRect(const PWRect& rect, const PWRangeSpec& range) {
    const PWRect view = ToSurface(mText, mText.GetViewRect());
    const PWRect line = ToSurface(mText, mText.GetLineRectAt(mText.GetRangeOffsets(range).start));
    if (view.y <= line.y && line.GetBottom() <= view.GetBottom() && !line.Intersects(rect))
        return;
    const int distance = GetDistanceClearOf(rect, line, view);
    ScrollBy(0, distance * kUnzoomed / GetViewScale(mText));
}

PWPoint PWStyledTextScroller::GetScrollPosition() const {
    return PWEnginePointToPoint(textengine::GetScrollPosition(mText.EngineRef()));
}

void PWStyledTextScroller::SetScrollPosition(const PWPoint& position) {
    ScrollToPosition(position.x, position.y);
    mText.HandleScrollRequest(TextUpdate::Scrolled);
    PostScrolled();
}

void PWStyledTextScroller::ScrollToPosition(int horizontal, int vertical) {
    textengine::SetScrollValues(mText.EngineRef(), horizontal, vertical, false, mText.GetEffectiveDrawMode());
}

PWPoint PWStyledTextScroller::GetScrollMaximum() const {
    return PWEnginePointToPoint(textengine::GetScrollValues(mText.EngineRef()).maximum);
}

int PWStyledTextScroller::GetScrollParam2() const {
    return textengine::GetScrollParams(mText.EngineRef()).verticalUnit;
}

int PWStyledTextScroller::GetScrollParam1() const {
    return textengine::GetScrollParams(mText.EngineRef()).horizontalUnit;
}
