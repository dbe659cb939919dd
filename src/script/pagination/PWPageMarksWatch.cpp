#include "script/pagination/PWPageMarksWatch.h"

#include "script/PWScript.h"
#include "script/text/PWSPText.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// Where an offset after the edit's place moves to; one inside a deletion goes to its start.
int FollowEdit(int position, int offset, int delta) {
    return position > offset ? std::max(position + delta, offset) : position;
}

bool IsSpoken(ElementType type) {
    return type == ElementType::Dialogue || type == ElementType::Parenthetical;
}

} // namespace

void PWPageMarksWatch::TextEdited(int offset, int delta, bool mayReshape) {
    if (mFirstHeading && *mFirstHeading)
        **mFirstHeading = FollowEdit(**mFirstHeading, offset, delta);
    if (mTouched)
        mTouched = PWRange(FollowEdit(mTouched->start, offset, delta), FollowEdit(mTouched->end, offset, delta));
    if (mayReshape)
        Touch({offset, offset + std::max(delta, 0)});
    // Only more than one character can bring in or take out a whole paragraph, and with it an act.
    mActsMayHaveMoved = mActsMayHaveMoved || (mayReshape && std::abs(delta) > 1);
}

void PWPageMarksWatch::FormatsChanged(const PWRange& range) {
    Touch(range);
    mActsMayHaveMoved = true;
}

void PWPageMarksWatch::Touch(const PWRange& range) {
    mTouched = mTouched ? PWRange(std::min(mTouched->start, range.start), std::max(mTouched->end, range.end)) : range;
}

void PWPageMarksWatch::Reconcile() {
    if (const std::optional<PWRange> touched = std::exchange(mTouched, std::nullopt)) {
        const int end = std::clamp(touched->end, 0, mText.GetLength());
        RelayoutSpeechAfter(end);
        if (std::exchange(mActsMayHaveMoved, false))
            RelayoutSceneAfter(end);
    }
    RelayoutAroundFirstHeading();
}

void PWPageMarksWatch::RelayoutSceneAfter(int offset) {
    // An act ends the scene before it, so whether the pages up to the next heading go on with a scene may have
    // changed with an act that came or went.
    const PWScript& script = *mText.GetScript();
    const int next = script.GetSceneStart(script.GetSceneIndexAt(offset) + 1);
    const int end = next == PWStyledText::kNotFound ? mText.GetLength() : next;
    if (end > offset)
        mText.RelayoutRange(PWRangeSpec(offset, end));
}

void PWPageMarksWatch::RelayoutSpeechAfter(int offset) {
    // A page that starts in a speech names the cue that the speech has now, which may be an edit away, so every page
    // that starts in the speech after the edit is laid out again; the engine has taken care of the edit's own page.
    PWRange paragraph = mText.GetParagraphRange(offset);
    const ElementType type = mText.GetElement(paragraph.start).GetElementClass();
    const int from = IsSpoken(type) || type == ElementType::Character ? offset : paragraph.end;
    int end = from;
    if (from == offset)
        end = paragraph.end;
    while (end < mText.GetLength()) {
        paragraph = mText.GetParagraphRange(end);
        if (paragraph.end <= end || !IsSpoken(mText.GetElement(paragraph.start).GetElementClass()))
            break;
        end = paragraph.end;
    }
    if (end > from)
        mText.RelayoutRange(PWRangeSpec(from, end));
}

void PWPageMarksWatch::RelayoutAroundFirstHeading() {
    const PWScript& script = *mText.GetScript();
    const std::optional<int> heading =
        script.GetSceneCount() > 0 ? std::optional(script.GetSceneStart(0)) : std::nullopt;
    const std::optional<std::optional<int>> before = std::exchange(mFirstHeading, heading);
    if (!before || *before == heading)
        return;
    // Up to the first heading no page goes on with a scene, and from it on every page may.
    const int length = mText.GetLength();
    const int was = std::min(before->value_or(length), length);
    const int now = heading.value_or(length);
    mText.RelayoutRange(PWRangeSpec(std::min(was, now), std::max(was, now)));
}
