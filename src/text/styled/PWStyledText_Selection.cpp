#include "text/PWStyledText.h"

#include "core/input/PWMouseEvent.h"
#include "core/messaging/PWNotificationNames.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/engine/PWEngineConversions.h"
#include "text/engine/PWParagraphRunWalk.h"
#include "text/input/PWEngineMouseListener.h"
#include "textengine/TextRecord.h"
#include "textengine/objects/Embeds.h"
#include "textengine/selection/Keys.h"
#include "textengine/selection/Selection.h"
#include "textengine/view/Coordinates.h"

using textengine::Activation;
using textengine::CaretMotion;
using textengine::Modifier;
using textengine::MousePhase;

namespace {

textengine::Modifiers ExtendIf(bool extend) {
    return extend ? Modifier::Extend : textengine::Modifiers();
}

CaretMotion MotionOf(SelectionUnit unit, bool forward) {
    switch (unit) {
    case SelectionUnit::Word:
        return forward ? CaretMotion::NextWord : CaretMotion::PreviousWord;
    case SelectionUnit::LineEnd:
        return forward ? CaretMotion::LineEnd : CaretMotion::LineStart;
    default:
        return forward ? CaretMotion::TextEnd : CaretMotion::TextStart;
    }
}

/// The selection with its end moved on, or its start moved back, by one character.
PWRange StepByCharacter(const PWStyledText& text, bool forward, bool extend) {
    const PWRange selection = text.GetSelectionOffsets();
    const PWRange character = forward ? text.GetAdjacentCharacterRange(selection.end, WalkDirection::Forward)
                                      : text.GetAdjacentCharacterRange(selection.start, WalkDirection::Backward);
    if (extend || character.IsEmpty())
        return selection.Union(character);
    const int caret = forward ? character.end : character.start;
    return {caret, caret};
}

} // namespace

void PWStyledText::SetSelection(const PWRangeSpec& range, bool redraw) {
    if (const PWRange offsets = GetRangeOffsets(range); !offsets.IsNull())
        textengine::SetSelectionRange(EngineRef(), offsets.start, offsets.end, {}, redraw && !IsUpdateSuspended());
}

void PWStyledText::SetEngineSelection(const PWRangeSpec& range, bool redraw) {
    const PWDrawPrepScope drawing(mDrawContext);
    const PWRange former = GetSelectionOffsets();
    const PWRange wanted = GetRangeOffsets(range);
    if (wanted.IsNull() || (wanted == former && !wanted.IsEmpty()))
        return;
    if (wanted.end == former.end && wanted.start < former.start)
        textengine::SetSelectionRange(EngineRef(), wanted.end, wanted.start, {}, redraw && !IsUpdateSuspended());
    else
        SetSelection(wanted, redraw);
    Post(notifications::kSelectionChanged);
}

bool PWStyledText::MoveSelection(SelectionUnit unit, bool forward, bool extend) {
    const PWRange former = GetSelectionOffsets();
    const bool redraw = !IsUpdateSuspended();
    if (unit == SelectionUnit::Character)
        SetSelection(StepByCharacter(*this, forward, extend));
    else if (unit == SelectionUnit::Line)
        textengine::MoveCaretVertically(EngineRef(), forward ? 1 : -1, ExtendIf(extend), redraw);
    else
        textengine::MoveCaret(EngineRef(), MotionOf(unit, forward), extend, redraw);
    return GetSelectionOffsets() != former;
}

void PWStyledText::SetCaretOffset(int distance, bool extend) {
    textengine::SetSelection(EngineRef(), distance, ExtendIf(extend) | Modifier::KeepAnchor, !IsUpdateSuspended());
}

void PWStyledText::ReapplyCaret() {
    if (const PWRange selection = GetSelectionOffsets(); selection.IsEmpty())
        SetEngineSelection(selection, false);
}

void PWStyledText::SetMarkedRanges(const std::vector<PWRange>& ranges) {
    std::vector<textengine::OffsetRange> marked;
    for (const PWRange& range : ranges) {
        if (!range.IsNull())
            marked.push_back(PWRangeToEngineRange(GetRangeOffsets(range)));
    }
    textengine::SetSelectionList(EngineRef(), marked, 0, !IsUpdateSuspended());
}

int PWStyledText::GetCaretOffset() const {
    const PWRange selection = GetSelectionOffsets();
    const PWRange visible = GetVisibleRange();
    if (selection.start <= visible.end && visible.start <= selection.end)
        return selection.start;
    return OffsetAtPoint({0, GetViewRect().GetCenter().y});
}

void PWStyledText::RedrawHilite() {
    if (!IsUpdateSuspended())
        textengine::ShowSelection(EngineRef());
}

void PWStyledText::SetActive(bool active) {
    const Activation state = active ? Activation::Active : Activation::Inactive;
    textengine::SetActivateState(EngineRef(), state, state, !IsUpdateSuspended());
}

bool PWStyledText::IsActive() const {
    return textengine::GetActivateState(EngineRef()).hilite == Activation::Active;
}

void PWStyledText::OnSelectionChanged() {
    if (IsActive() && mDrawContext)
        textengine::BlinkCaret(EngineRef());
}

PWStyledText::Hit PWStyledText::HitTest(const PWPoint& point) const {
    using textengine::PointPlace;
    textengine::TextRecord& text = EngineRef();
    const textengine::Point at = PWPointToEnginePoint(point);
    if (!GetViewRect().Contains(point) ||
        !textengine::ConvertDevicePoint(text, at).HasAll(PointPlace::InVisibleArea | PointPlace::OnText))
        return Hit::Nothing;
    // The character under the point tells, at a cost that does not grow with the selection.
    if (GetSelectionOffsets().Contains(textengine::HitTestPoint(text, at, true)))
        return Hit::Selection;
    return textengine::FindEmbedAt(text, at) ? Hit::EmbeddedObject : Hit::Text;
}

void PWStyledText::TrackMouse(const PWMouseEvent& event, MousePhase phase) {
    textengine::Modifiers modifiers = PWMouseEventToEngineModifiers(event);
    modifiers.Set(Modifier::KeepAnchor, phase == MousePhase::Moved);
    textengine::TrackMouseSelection(EngineRef(), PWPointToEnginePoint(event.GetPoint()), phase, modifiers, true);
    PWMoveCaretBeforeMarkedRuns(*this);
}

void PWStyledText::ClickAt(const PWPoint& point) {
    for (const MousePhase phase : {MousePhase::Down, MousePhase::Up})
        textengine::TrackMouseSelection(EngineRef(), PWPointToEnginePoint(point), phase);
    PWMoveCaretBeforeMarkedRuns(*this);
}

PWEngineMouseListener* PWStyledText::GetEngineMouseListener() const {
    return dynamic_cast<PWEngineMouseListener*>(mMouseListener);
}
