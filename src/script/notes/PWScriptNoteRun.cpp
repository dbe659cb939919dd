#include "script/notes/PWScriptNoteRun.h"

#include "core/color/PWColorUtils.h"
#include "core/fonts/FontNames.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWPenSpec.h"
#include "script/notes/PWScriptNoteDialogs.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"
#include "text/engine/PWEngineConversions.h"

#include <algorithm>

namespace {

constexpr int kMarkerSize = 13;
constexpr int kMarkerInset = 26; ///< Of its left edge from the page's right edge.
constexpr int kLeastLineHeight = 12;
constexpr int kHighlightGrowth = 2; ///< On every side.
constexpr int kHighestCount = 99;
/// Digits have no descenders, and would look too high.
constexpr int kCountDrop = 1;
constexpr int kHighlightedCountDrop = 2;
constexpr int kCountSize = 9;
constexpr int kHighlightedCountSize = 10;

/// A speech bubble, whose bottom left corner points at the text.
void DrawBubble(PWGraphics& graphics, const PWRect& rect, const PWColor& color) {
    const int half = rect.height / 2;
    graphics.FrameAndFillRoundRect(rect, {half + 2, half + 2}, PWPenSpec::None(), PWFillSpec(color));
    graphics.FillRect(PWRect::FromSize(rect.x, rect.GetBottom() - half, half, half), color);
}

void DrawCentred(PWGraphics& graphics, std::string_view text, const PWRect& rect, const PWFontSpec& font, int drop) {
    const int height = graphics.GetTextExtent(text, font).y;
    const int top = rect.GetCenter().y + drop - height / 2;
    graphics.DrawString(text, PWRect::FromSize(rect.x, top, rect.width, height), PWTextAlign::Center, font);
}

bool ShowsMarkers(const PWSPText& text) {
    const PWScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    return !notes.AreNotesHidden() && !notes.IsHidingNotes();
}

} // namespace

PWScriptNoteRun::PWScriptNoteRun(const PWRange& range, int noteId, std::weak_ptr<PWScriptNoteMgr> notes)
    : mNotes(std::move(notes)), mNoteId(noteId), mRange(range) {}

std::shared_ptr<PWScriptNote> PWScriptNoteRun::GetNote() const {
    const auto notes = mNotes.lock();
    return notes ? notes->GetNote(mNoteId) : nullptr;
}

std::shared_ptr<PWScriptNote> PWScriptNoteRun::GetNoteInText(const PWSPText& text) const {
    return text.GetScriptNoteMgr()->GetNote(mNoteId);
}

// ---- Following edits

void PWScriptNoteRun::OnTextDeleted(int begin, int end) {
    const auto follow = [&](int offset) { return offset <= begin ? offset : std::max(begin, offset - (end - begin)); };
    mRange = {follow(mRange.start), follow(mRange.end)};
}

void PWScriptNoteRun::OnTextInserted(int position, int length) {
    if (mRange.end <= position)
        return;
    if (mRange.start >= position)
        mRange.start += length;
    mRange.end += length;
}

void PWScriptNoteRun::AdjustForEdit(int position, int delta) {
    if (delta > 0)
        OnTextInserted(position, delta);
    else
        OnTextDeleted(position, position - delta);
}

void PWScriptNoteRun::MoveTo(int start) {
    mRange.end = start + mRange.GetLength();
    mRange.start = start;
}

void PWScriptNoteRun::SelectInText(PWSPText& text) const {
    if (IsPlaced())
        text.SetEngineSelection(mRange);
}

// ---- The marker

PWRect PWScriptNoteRun::ComputeMarkerRect(const PWSPText& text, const PWRect& line) const {
    const int left = text.GetPageAreaRect().GetRight() - text.GetScrollPosition().x - kMarkerInset;
    const int top = line.GetTop() + std::max(line.GetHeight(), kLeastLineHeight) - kMarkerSize;
    const int growth = mHighlighted ? kHighlightGrowth : 0;
    return PWRect::FromSize(left, top, kMarkerSize, kMarkerSize).Inflated(growth, growth);
}

void PWScriptNoteRun::DrawMarker(PWGraphics& graphics, const PWSPText& text, const PWRect& line, int count) const {
    const auto note = GetNoteInText(text);
    if (!note || !ShowsMarkers(text))
        return;
    const PWRect rect = ComputeMarkerRect(text, line);
    const PWColor color = note->GetColor() == PWColor::kUnset
                              ? PWColorUtils::GetContrastingTextColor(text.GetPageColor())
                              : note->GetColor();
    DrawBubble(graphics, rect, color);
    if (count > 1) {
        const PWFontSpec font(fontnames::kCourier, mHighlighted ? kHighlightedCountSize : kCountSize,
                              PWStyleBits::Plain, PWColorUtils::GetContrastingTextColor(color));
        DrawCentred(graphics, GetCountText(count), rect, font, mHighlighted ? kHighlightedCountDrop : kCountDrop);
    }
}

PWRect PWScriptNoteRun::GetMarkerBounds(const PWSPText& text) const {
    return ShowsMarkers(text) ? GetMarkerPlace(text) : PWRect();
}

PWRect PWScriptNoteRun::GetMarkerPlace(const PWSPText& text) const {
    if (!IsPlaced() || !GetNoteInText(text))
        return {};
    const PWRect line = text.GetLineRectAt(text.GetParagraphRange(mRange.start).start, true, false);
    return PWScaleRectToEngine(text.EngineRef(), ComputeMarkerRect(text, line));
}

bool PWScriptNoteRun::HitTest(const PWSPText& text, const PWPoint& point, int clickCount) {
    const bool hit = GetMarkerBounds(text).Contains(point);
    if (hit && clickCount > 0) {
        mHighlighted = false;
        OpenNoteDialog(text);
    }
    return hit;
}

void PWScriptNoteRun::OpenNoteDialog(const PWSPText& text) const {
    const std::shared_ptr<PWScriptNote> note = GetNoteInText(text);
    const std::shared_ptr<PWScriptNoteMgr>& notes = text.GetScriptNoteMgr();
    if (const auto dialogs = note && notes ? notes->GetDialogsMgr() : nullptr)
        dialogs->ShowNoteDialog(note);
}

void PWScriptNoteRun::SetHighlighted(PWSPText& text, bool highlighted) {
    // Measured while it is large, so that all of it is painted again either way.
    mHighlighted = true;
    const PWRect bounds = GetMarkerBounds(text);
    mHighlighted = highlighted;
    text.InvalidateArea(bounds.Inflated(kHighlightGrowth, kHighlightGrowth));
}

std::string PWScriptNoteRun::GetCountText(int count) {
    return count <= kHighestCount ? std::to_string(count) : "+";
}
