#include "script/pagination/PWPageMarksWatch.h"

#include "script/PWScript.h"
#include "script/pagination/PWPageMarks.h"
#include "script/text/PWSPText.h"

#include <algorithm>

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
    // The acts still stand where they were before the edit, as do the characters that it took out.
    if (mayReshape && delta < 0 && JoinsAnAct(offset, -delta))
        mActsMayHaveMoved = true;
    // Only the acts that end after the edit's place move.
    const auto moved = std::ranges::partition_point(mActs, [&](const PWRange& act) { return act.end <= offset; });
    for (PWRange& act : std::ranges::subrange(moved, mActs.end()))
        act = PWRange(FollowEdit(act.start, offset, delta), FollowEdit(act.end, offset, delta));
    if (mLength)
        *mLength += delta;
    if (mFirstHeading && *mFirstHeading)
        **mFirstHeading = FollowEdit(**mFirstHeading, offset, delta);
    if (mTouched)
        mTouched = PWRange(FollowEdit(mTouched->start, offset, delta), FollowEdit(mTouched->end, offset, delta));
    if (delta < 0) {
        // An act taken out whole has shrunk to nothing; that it went was seen above.
        std::erase_if(mActs, [](const PWRange& act) { return act.end <= act.start; });
    }
    if (mayReshape)
        Touch({offset, offset + std::max(delta, 0)});
}

void PWPageMarksWatch::FormatsChanged(const PWRange& range) {
    // An element changed to or from an act is seen when the acts of the touched paragraphs are gathered again.
    Touch(range);
}

void PWPageMarksWatch::Touch(const PWRange& range) {
    mTouched = mTouched ? PWRange(std::min(mTouched->start, range.start), std::max(mTouched->end, range.end)) : range;
}

bool PWPageMarksWatch::JoinsAnAct(int offset, int count) const {
    const auto isRemoved = [&](int position) { return position >= offset && position < offset + count; };
    const auto first = std::ranges::partition_point(mActs, [&](const PWRange& act) { return act.end <= offset; });
    for (const PWRange& act : std::ranges::subrange(first, mActs.end())) {
        if (act.start - 1 >= offset + count)
            break;
        // The break before the act, or its own.
        if (isRemoved(act.start - 1) || isRemoved(act.end - 1))
            return true;
    }
    return false;
}

bool PWPageMarksWatch::GatherActs() {
    const int length = mText.GetLength();
    if (std::exchange(mLength, length) != length) {
        mActs = FindActs(0, length);
        return false;
    }
    if (!mTouched)
        return false;
    const int from = mText.GetParagraphRange(std::clamp(mTouched->start, 0, length)).start;
    const int to = std::max(mText.GetParagraphRange(std::clamp(mTouched->end, 0, length)).end, from);
    const auto first = std::ranges::partition_point(mActs, [&](const PWRange& act) { return act.end <= from; });
    const auto last = std::find_if(first, mActs.end(), [&](const PWRange& act) { return act.start >= to; });
    const std::vector<PWRange> found = FindActs(from, to);
    const bool changed =
        !std::ranges::equal(first, last, found.begin(), found.end(),
                            [](const PWRange& a, const PWRange& b) { return a.start == b.start && a.end == b.end; });
    mActs.insert(mActs.erase(first, last), found.begin(), found.end());
    return changed;
}

std::vector<PWRange> PWPageMarksWatch::FindActs(int from, int to) const {
    std::vector<PWRange> acts;
    for (int start = from; start < to;) {
        const PWRange paragraph = mText.GetParagraphRange(start);
        if (PWIsActBreak(mText.GetElementType(paragraph.start)))
            acts.push_back(paragraph);
        if (paragraph.end <= start)
            break;
        start = paragraph.end;
    }
    return acts;
}

void PWPageMarksWatch::Reconcile() {
    const bool actsChanged = GatherActs();
    if (const std::optional<PWRange> touched = std::exchange(mTouched, std::nullopt)) {
        const int end = std::clamp(touched->end, 0, mText.GetLength());
        RelayoutSpeechAfter(end);
        if (std::exchange(mActsMayHaveMoved, false) || actsChanged)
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
