#include "navigator/delegates/PWSceneRows.h"

#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/elements/ElementType.h"
#include "script/elements/PWElement.h"
#include "script/text/PWSPText.h"

#include <algorithm>

namespace {

using Kind = PWNavigatorParagraph::Kind;

/// The kind of row that a paragraph of that element makes, if any.
std::optional<Kind> KindOf(const PWElement& element, bool includeOutline) {
    if (element.GetElementClass() == ElementType::Outline) {
        if (includeOutline && element.GetOutlineLevel() > 1)
            return Kind::Outline;
        return std::nullopt;
    }
    switch (element.GetElementType()) {
    case ElementType::SceneHeading:
        return Kind::Scene;
    case ElementType::NewAct:
        return Kind::NewAct;
    case ElementType::Sequence:
        return Kind::Sequence;
    case ElementType::EndOfAct:
        return Kind::EndOfAct;
    default:
        return std::nullopt;
    }
}

/// Where an offset of the text before an edit stands after it.
int Shifted(int position, int offset, int delta) {
    if (position <= offset)
        return position;
    return delta >= 0 ? position + delta : std::max(offset, position + delta);
}

int CountParagraphsBetween(const PWSPText& text, int from, int to) {
    int count = 0;
    const PWParagraphIterator end = text.GetParagraphEndIterator();
    for (PWParagraphIterator paragraph = text.GetParagraphIteratorAt(PWTextPosition(from));
         paragraph != end && (*paragraph).start < to; ++paragraph)
        ++count;
    return count;
}

} // namespace

PWSceneRows::PWSceneRows(PWScript& script) : mScript(script) {
    mScript.AddEditListener(this);
    pw::Notifications().AddObserver(this, notifications::kScriptDestroyed, &mScript);
}

PWSceneRows::~PWSceneRows() {
    pw::Notifications().RemoveObserver(this);
    if (mAttached)
        mScript.RemoveEditListener(this);
}

void PWSceneRows::Notify(const PWNotification& notification) {
    if (notification.GetMessageName() == notifications::kScriptDestroyed && notification.GetSender() == &mScript) {
        mScript.RemoveEditListener(this);
        mAttached = false;
        mEntries.clear();
        mPendingShift = 0;
        mValueCount = 0;
    }
}

const std::vector<PWSceneRows::Entry>& PWSceneRows::GetEntries() const {
    ApplyPendingShift();
    return mEntries;
}

const PWSceneRows::Entry& PWSceneRows::At(int index) const {
    ApplyPendingShift();
    return mEntries.at(static_cast<std::size_t>(index));
}

int PWSceneRows::FindByKey(std::string_view key) const {
    const auto found = std::ranges::find(mEntries, key, [](const Entry& entry) { return entry.record.identifier; });
    return found == mEntries.end() ? -1 : static_cast<int>(found - mEntries.begin());
}

int PWSceneRows::FindAtOrBefore(int offset) const {
    ApplyPendingShift();
    const auto after =
        std::ranges::upper_bound(mEntries, offset, {}, [](const Entry& entry) { return entry.record.range.start; });
    return static_cast<int>(after - mEntries.begin()) - 1;
}

void PWSceneRows::ForgetAllValues() {
    for (Entry& entry : mEntries) {
        entry.values.reset();
        entry.searched = {};
    }
    mValueCount = 0;
}

void PWSceneRows::SetValues(int index, Row values) {
    Entry& entry = mEntries.at(static_cast<std::size_t>(index));
    mValueCount += entry.values ? 0 : 1;
    entry.values = std::make_shared<const Row>(std::move(values));
}

void PWSceneRows::SetValues(int index, Row values, SearchTexts searched) {
    SetValues(index, std::move(values));
    mEntries[static_cast<std::size_t>(index)].searched = std::move(searched);
}

void PWSceneRows::ForgetValues(int index) {
    Entry& entry = mEntries.at(static_cast<std::size_t>(index));
    mValueCount -= entry.values ? 1 : 0;
    entry.values.reset();
    entry.searched = {};
}

void PWSceneRows::CountValues() {
    mValueCount =
        static_cast<int>(std::ranges::count_if(mEntries, [](const Entry& entry) { return entry.values != nullptr; }));
}

// ---- Following the edits

void PWSceneRows::TextChanged(int offset, int delta) {
    if (mKnownLength >= 0)
        mKnownLength += delta;
    if (mAllStale)
        return;
    ShiftRanges(offset, delta);
    PWRange edited(offset, offset + std::max(delta, 0));
    if (mStale)
        edited = {std::min(edited.start, Shifted(mStale->start, offset, delta)),
                  std::max(edited.end, Shifted(mStale->end, offset, delta))};
    mStale = edited;
}

void PWSceneRows::ShiftRanges(int offset, int delta) {
    const auto startOf = [this](std::size_t index) {
        return mEntries[index].record.range.start + (index >= mShiftFrom ? mPendingShift : 0);
    };
    // The first row that starts after the edit: the rows before it keep their starts.
    std::size_t first = 0;
    for (std::size_t after = mEntries.size(); first < after;) {
        const std::size_t middle = first + (after - first) / 2;
        if (startOf(middle) > offset)
            after = middle;
        else
            first = middle + 1;
    }
    // Rows do not overlap, so only the rows just before it can reach past the edit, and only their ends move.
    for (std::size_t index = first; index > 0; --index) {
        if (index - 1 >= mShiftFrom)
            ApplyPendingShift();
        PWGenericRange<int>& range = mEntries[index - 1].record.range;
        if (range.end <= offset)
            break;
        range.end = Shifted(range.end, offset, delta);
    }
    if (first == mEntries.size())
        return;
    // The rows after it move alike, unless a deletion reaches into the first of them, which it clips.
    if (delta < 0 && startOf(first) + delta < offset) {
        ApplyPendingShift();
        for (std::size_t index = first; index < mEntries.size(); ++index) {
            PWGenericRange<int>& range = mEntries[index].record.range;
            range.start = Shifted(range.start, offset, delta);
            range.end = Shifted(range.end, offset, delta);
        }
        return;
    }
    if (mPendingShift != 0 && mShiftFrom != first)
        ApplyPendingShift();
    mShiftFrom = first;
    mPendingShift += delta;
}

void PWSceneRows::ApplyPendingShift() const {
    if (mPendingShift == 0)
        return;
    for (std::size_t index = mShiftFrom; index < mEntries.size(); ++index) {
        PWGenericRange<int>& range = mEntries[index].record.range;
        range.start += mPendingShift;
        range.end += mPendingShift;
    }
    mPendingShift = 0;
}

void PWSceneRows::FormatsChanged(const PWRange& range) {
    if (mAllStale || range.IsNull())
        return;
    mStale = mStale ? PWRange(std::min(mStale->start, range.start), std::max(mStale->end, range.end)) : range;
}

PWSceneRows::Changes PWSceneRows::Update() {
    Changes changes;
    if (!mAttached)
        return changes;
    ApplyPendingShift();
    const PWSPText* text = mScript.GetText();
    const bool includesOutline = text && !text->ShowsHiddenText();
    if (!text || mAllStale || includesOutline != mIncludesOutline || mKnownLength != text->GetLength()) {
        for (const Entry& entry : mEntries)
            changes.removed.push_back(entry.record.identifier);
        Rebuild();
        changes.rebuilt = true;
    } else if (mStale) {
        UpdateStale(changes);
    } else {
        changes.renumberedFrom = GetCount();
    }
    return changes;
}

void PWSceneRows::Rebuild() {
    mEntries.clear();
    mPendingShift = 0;
    mValueCount = 0;
    mStale.reset();
    mAllStale = false;
    const PWSPText* text = mScript.GetText();
    mKnownLength = text ? text->GetLength() : -1;
    mIncludesOutline = text && !text->ShowsHiddenText();
    if (text)
        mEntries = Scan(0, text->GetLength(), 0, 0);
}

std::vector<PWSceneRows::Entry> PWSceneRows::Scan(int from, int to, int paragraph, int scene) {
    std::vector<Entry> found;
    const PWSPText& text = *mScript.GetText();
    const PWParagraphIterator end = text.GetParagraphEndIterator();
    for (PWParagraphIterator at = text.GetParagraphIteratorAt(PWTextPosition(from)); at != end && (*at).start < to;
         ++at, ++paragraph) {
        const PWRange range = *at;
        const PWElement& element = text.GetElement(range.start);
        mDeepestOutlineLevel = std::max(mDeepestOutlineLevel, element.GetOutlineLevel());
        const std::optional<Kind> kind = KindOf(element, mIncludesOutline);
        if (!kind)
            continue;
        Entry entry;
        entry.record.kind = *kind;
        entry.record.index = *kind == Kind::Scene ? scene++ : paragraph;
        entry.record.range = {range.start, range.end};
        entry.record.identifier = NewKey();
        entry.paragraph = paragraph;
        entry.outlineLevel = element.GetOutlineLevel();
        found.push_back(std::move(entry));
    }
    return found;
}

void PWSceneRows::UpdateStale(Changes& changes) {
    const PWSPText& text = *mScript.GetText();
    const int length = text.GetLength();
    const PWRange stale(std::clamp(mStale->start, 0, length), std::clamp(mStale->end, 0, length));
    mStale.reset();

    // Whole paragraphs, from the one that the first edit is in to the one that the last reaches into.
    const int scanStart = (*text.GetParagraphIteratorAt(PWTextPosition(stale.start))).start;
    const int scanEnd = stale.end >= length ? length : (*text.GetParagraphIteratorAt(PWTextPosition(stale.end))).end;

    const auto startOf = [](const Entry& entry) { return entry.record.range.start; };
    const int first = static_cast<int>(std::ranges::lower_bound(mEntries, scanStart, {}, startOf) - mEntries.begin());
    const int last = static_cast<int>(std::ranges::lower_bound(mEntries, scanEnd, {}, startOf) - mEntries.begin());

    // The counts to go on from, taken from the rows before.
    int paragraph = 0;
    int scene = 0;
    if (first > 0) {
        const Entry& previous = mEntries[static_cast<std::size_t>(first - 1)];
        paragraph = previous.paragraph + CountParagraphsBetween(text, previous.record.range.start, scanStart);
    } else {
        paragraph = CountParagraphsBetween(text, 0, scanStart);
    }
    for (int index = first - 1; index >= 0; --index) {
        if (const Record& record = mEntries[static_cast<std::size_t>(index)].record; record.kind == Kind::Scene) {
            scene = record.index + 1;
            break;
        }
    }

    const int deepest = mDeepestOutlineLevel;
    std::vector<Entry> scanned = Scan(scanStart, scanEnd, paragraph, scene);
    const int oldScenes =
        static_cast<int>(std::count_if(mEntries.begin() + first, mEntries.begin() + last,
                                       [](const Entry& entry) { return entry.record.kind == Kind::Scene; }));
    const int newScenes = static_cast<int>(
        std::ranges::count_if(scanned, [](const Entry& entry) { return entry.record.kind == Kind::Scene; }));

    // A row that is still where it was, and of the same kind, keeps its key, so that a table replaces it in place.
    for (Entry& entry : scanned) {
        const auto old = std::find_if(mEntries.begin() + first, mEntries.begin() + last, [&](const Entry& previous) {
            return previous.record.range.start == entry.record.range.start && previous.record.kind == entry.record.kind;
        });
        if (old != mEntries.begin() + last)
            entry.record.identifier = std::exchange(old->record.identifier, {});
    }
    for (int index = first; index < last; ++index) {
        if (const std::string& key = mEntries[static_cast<std::size_t>(index)].record.identifier; !key.empty())
            changes.removed.push_back(key);
    }

    // The rows after the edits renumber: their paragraphs by how many the edited stretch gained or lost.
    int paragraphShift = 0;
    if (last < GetCount()) {
        const Entry& next = mEntries[static_cast<std::size_t>(last)];
        const int scannedParagraphs = CountParagraphsBetween(text, scanStart, scanEnd);
        paragraphShift = paragraph + scannedParagraphs +
                         CountParagraphsBetween(text, scanEnd, next.record.range.start) - next.paragraph;
    }
    const int sceneShift = newScenes - oldScenes;
    for (int index = last; index < GetCount(); ++index) {
        Entry& entry = mEntries[static_cast<std::size_t>(index)];
        entry.paragraph += paragraphShift;
        if (entry.record.kind == Kind::Scene)
            entry.record.index += sceneShift;
        else
            entry.record.index = entry.paragraph;
    }
    const bool countChanged = static_cast<int>(scanned.size()) != last - first;
    mEntries.erase(mEntries.begin() + first, mEntries.begin() + last);
    mEntries.insert(mEntries.begin() + first, std::make_move_iterator(scanned.begin()),
                    std::make_move_iterator(scanned.end()));

    // The row before the edits owns the paragraphs up to the first edited one, whose changes it shows.
    const int scannedEnd = first + static_cast<int>(scanned.size());
    for (int index = std::max(first - 1, 0); index < scannedEnd; ++index) {
        mEntries[static_cast<std::size_t>(index)].values.reset();
        mEntries[static_cast<std::size_t>(index)].searched = {};
        changes.remade.push_back(index);
    }
    changes.renumberedFrom = countChanged ? scannedEnd : GetCount();
    if (mDeepestOutlineLevel != deepest) {
        // Every row's script text is indented by it.
        ForgetAllValues();
        changes.remade.clear();
        for (int index = 0; index < GetCount(); ++index)
            changes.remade.push_back(index);
    }
    CountValues();
    mKnownLength = length;
}
