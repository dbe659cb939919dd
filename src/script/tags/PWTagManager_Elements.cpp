// The table of elements, and everything that reads or changes the tags of the text.

#include "script/PWScript.h"
#include "script/alternates/PWAltManager.h"
#include "script/scenes/OmittedScenes.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/tags/PWTagManager.h"
#include "script/tags/PWTagsNavigatorHook.h"
#include "script/tags/TagRuns.h"
#include "script/text/PWSPText.h"
#include "text/PWTextUpdateBlocker.h"

#include <algorithm>
#include <functional>
#include <map>

// ---- Elements

std::vector<PWUUID> PWTagManager::GetElementInstances(TagElementId id) const {
    const auto found = mElements.find(id);
    return found == mElements.end() ? std::vector<PWUUID>() : found->second;
}

bool PWTagManager::ElementHasTag(TagElementId id, const PWUUID& tag) const {
    const auto found = mElements.find(id);
    return found != mElements.end() && std::ranges::count(found->second, tag) > 0;
}

const PWTagCategory* PWTagManager::GetElementCategory(TagElementId id) const {
    const auto rank = [](const PWTagCategory* category) { return static_cast<unsigned>(category->GetSortOrder()); };
    const PWTagCategory* first = nullptr;
    for (const PWUUID& tagId : GetElementInstances(id)) {
        const PWTagDefinition* tag = FindDefinition(tagId);
        const PWTagCategory* category = tag ? FindCategory(tag->CategoryId()) : nullptr;
        if (category && (!first || rank(category) < rank(first)))
            first = category;
    }
    return first;
}

const PWFontDesc* PWTagManager::GetElementFontDesc(TagElementId id) const {
    const PWTagCategory* category = GetElementCategory(id);
    return category ? &category->AccessFontDesc() : nullptr;
}

PWTagManager::Elements PWTagManager::GetElementsInUse() const {
    std::set<TagElementId> used;
    if (mText && !mElements.empty()) {
        CollectElementIds(*mText, used);
        const PWAltManager& alternates = mText->GetAltManager();
        for (const int id : alternates.GetAltIds())
            CollectElementIds(*alternates.Get(id), used);
    }
    Elements elements = mElements;
    std::erase_if(elements, [&](const auto& entry) { return entry.second.empty() || !used.contains(entry.first); });
    return elements;
}

void PWTagManager::RemoveUnusedElements() {
    mElements = GetElementsInUse();
    mFreeElementsFrom = 1;
}

/// Ids are given again only once all have been given, since text that undo brings back may still carry an old one.
TagElementId PWTagManager::TakeElementId() {
    if (IsValidElementId(mLastElementId + 1))
        return ++mLastElementId;
    // The lowest free one, sought from where the last search ended: nothing below it has been freed since.
    int id = mFreeElementsFrom;
    for (auto taken = mElements.lower_bound(mFreeElementsFrom); taken != mElements.end() && taken->first == id; ++taken)
        ++id;
    if (!IsValidElementId(id))
        return kNoTagElement;
    mFreeElementsFrom = static_cast<TagElementId>(id);
    return mFreeElementsFrom;
}

/// Depth first, and the tag itself last.
std::vector<PWUUID> PWTagManager::WithLinkedTags(const PWUUID& tag) const {
    std::vector<PWUUID> tags;
    std::set<PWUUID> visited;
    for (std::vector<PWUUID> pending{tag}; !pending.empty();) {
        const PWUUID next = pending.back();
        pending.pop_back();
        if (!visited.insert(next).second)
            continue;
        tags.push_back(next);
        if (const PWTagDefinition* held = FindDefinition(next))
            pending.insert(pending.end(), held->GetLinks().rbegin(), held->GetLinks().rend());
    }
    std::ranges::rotate(tags, tags.begin() + 1);
    return tags;
}

bool PWTagManager::AddToElement(TagElementId id, const PWUUID& tag, bool withLinks) {
    if (id == kNoTagElement)
        return CreateElement(tag, withLinks) != kNoTagElement;
    InsertElement(id);
    for (const PWUUID& added : withLinks ? WithLinkedTags(tag) : std::vector{tag})
        AddDefinitionToElementId(added, id);
    return true;
}

TagElementId PWTagManager::CreateElement(const PWUUID& tag, bool withLinks) {
    const TagElementId id = TakeElementId();
    if (id != kNoTagElement)
        AddToElement(id, tag, withLinks);
    return id;
}

TagElementId PWTagManager::CloneElement(TagElementId id) {
    const TagElementId clone = mElements.contains(id) ? TakeElementId() : kNoTagElement;
    if (clone != kNoTagElement) {
        for (const PWUUID& tag : GetElementInstances(id))
            AddToElement(clone, tag);
    }
    return clone;
}

void PWTagManager::InsertElement(TagElementId id) {
    if (id == kNoTagElement || mElements.contains(id))
        return;
    Announce(preparekinds::kTagElementInserted, id);
    mElements.try_emplace(id);
    mLastElementId = std::max(mLastElementId, id);
    // The writer has just started tagging: the scenes beside the script show where the tags go.
    if (TakeTagModeJustOn()) {
        if (PWTagsNavigatorHook* navigator = PWTagsNavigatorHook::GetInstance())
            navigator->ShowScenesPanel();
    }
}

void PWTagManager::EraseElement(TagElementId id) {
    if (!mElements.contains(id))
        return;
    // From the last, so that undo appends them in their order.
    for (const std::vector<PWUUID>& tags = mElements.at(id); !tags.empty();)
        RemoveDefinitionFromElementId(tags.back(), id);
    Announce(preparekinds::kTagElementErased, id);
    mElements.erase(id);
    mFreeElementsFrom = std::min(mFreeElementsFrom, id);
}

void PWTagManager::AddDefinitionToElementId(const PWUUID& tag, TagElementId id) {
    if (!mElements.contains(id) || ElementHasTag(id, tag))
        return;
    Announce(preparekinds::kTagAppendedToElement, PWTagInElement{id, tag});
    mElements.at(id).push_back(tag);
}

void PWTagManager::RemoveDefinitionFromElementId(PWUUID tag, TagElementId id) {
    if (!ElementHasTag(id, tag))
        return;
    Announce(preparekinds::kTagRemovedFromElement, PWTagInElement{id, tag});
    std::erase(mElements.at(id), tag);
}

std::set<TagElementId> PWTagManager::RemoveDefinitionFromElements(const PWUUID& tag,
                                                                  const std::set<TagElementId>& ids) {
    std::set<TagElementId> erased;
    for (const TagElementId id : ids) {
        if (!ElementHasTag(id, tag))
            continue;
        RemoveDefinitionFromElementId(tag, id);
        if (mElements.at(id).empty()) {
            EraseElement(id);
            erased.insert(id);
        }
    }
    return erased;
}

std::set<TagElementId> PWTagManager::FindElementsWith(const PWUUID& tag) const {
    std::set<TagElementId> ids;
    for (const auto& [id, tags] : mElements) {
        if (std::ranges::count(tags, tag) > 0)
            ids.insert(id);
    }
    return ids;
}

// ---- Removing and merging tags

void PWTagManager::DeleteDefinition(PWUUID id) {
    EraseDefinition(id);
    ClearElementIds(RemoveDefinitionFromElements(id, FindElementsWith(id)));
}

void PWTagManager::RemoveCategoryAndDefinitions(PWUUID id) {
    RemoveCategory(id);
    std::set<TagElementId> erased;
    for (const auto& [tagId, tag] : Definitions(mDefinitions)) {
        if (tag.CategoryId() == id) {
            EraseDefinition(tagId);
            erased.merge(RemoveDefinitionFromElements(tagId, FindElementsWith(tagId)));
        }
    }
    ClearElementIds(erased);
}

bool PWTagManager::MergeDefinition(PWUUID from, PWUUID into) {
    if (from == into || !FindDefinition(from) || !FindDefinition(into))
        return false;
    for (const TagElementId id : FindElementsWith(from))
        AddToElement(id, into);
    for (const auto& [id, tag] : mDefinitions) {
        if (id != into && tag.GetLinks().contains(from))
            AddLink(id, into);
    }
    for (const PWUUID& link : FindDefinition(from)->GetLinks()) {
        if (link != into)
            AddLink(into, link);
    }
    DeleteDefinition(from);
    return true;
}

void PWTagManager::RemoveAll() {
    std::set<TagElementId> erased;
    while (!mElements.empty())
        EraseElement(*erased.insert(mElements.begin()->first).first);
    ClearElementIds(erased);
    while (!mDefinitions.empty())
        RemoveDefinition(mDefinitions.begin()->first);
    while (!mCategories.empty())
        RemoveCategory(mCategories.begin()->first);
}

// ---- The text

PWTagRun PWTagManager::SetElementIdOfRun(const PWTagRun& run) {
    PWTagRun before = run;
    if (mText) {
        before.element = WriteTagRun(*mText, run);
        Announce(PrepareKind::RunTag, before);
    }
    return before;
}

PWAltTagRun PWTagManager::SetElementIdOfAltRun(const PWAltTagRun& run) {
    PWAltTagRun before = run;
    if (PWStyledText* alternate = mText ? mText->GetAltManager().FindAltText(run.alternate) : nullptr) {
        before.run.element = WriteTagRun(*alternate, run.run);
        Announce(preparekinds::kAltRunTag, before);
    }
    return before;
}

namespace {

/// The runs of the omitted scenes' hidden texts that carry one of the elements.
std::vector<PWOmittedTagRun> FindOmittedRuns(const PWStyledText& text, const std::set<TagElementId>& ids) {
    std::vector<PWOmittedTagRun> found;
    text.ForEachEmbeddedRef(WalkDirection::Forward, text.GetWholeRange(), [&](const PWEmbeddedRef& object, int offset) {
        if (object.GetKind() != EmbedKind::OmittedScene)
            return;
        const PWEmbeddedOmittedScene scene(object.GetEngineRecord());
        const PWStyledText& hidden = *scene.GetText();
        for (const PWTagRun& run : GetTagRuns(hidden, hidden.GetWholeRange())) {
            if (ids.contains(run.element))
                found.push_back({offset, run});
        }
    });
    return found;
}

} // namespace

PWOmittedTagRun PWTagManager::SetElementIdOfOmittedRun(const PWOmittedTagRun& run) {
    PWOmittedTagRun before = run;
    if (!mText)
        return before;
    bool found = false;
    ChangeOmittedScenes(*mText, {run.sceneOffset, run.sceneOffset + 1}, [&](const PWEmbeddedOmittedScene& scene) {
        before.run.element = WriteTagRun(*scene.GetText(), run.run);
        found = true;
    });
    if (found)
        Announce(preparekinds::kOmittedRunTag, before);
    return before;
}

// An alternate line made from a tagged line carries the same ids, and the hidden words of an omitted scene may share
// them with the words around it: each loses the marks with the text, undoably, since an id that the table no longer
// holds would be dropped from it once the file is opened again.
void PWTagManager::ClearElementIds(const std::set<TagElementId>& ids) {
    if (!mText || ids.empty())
        return;
    const PWTextUpdateBlocker blocker(*mText);
    for (const PWTagRun& run : GetTagRuns(*mText, mText->GetWholeRange())) {
        if (ids.contains(run.element))
            SetElementIdOfRun({kNoTagElement, run.range, run.column});
    }
    for (const PWTagRun& run : GetObjectTagRuns(*mText, mText->GetWholeRange())) {
        if (ids.contains(run.element))
            SetElementIdOfRun({kNoTagElement, run.range});
    }
    const PWAltManager& alternates = mText->GetAltManager();
    for (const int id : alternates.GetAltIds()) {
        const PWStyledText& alternate = *alternates.Get(id);
        for (const PWTagRun& run : GetTagRuns(alternate, alternate.GetWholeRange())) {
            if (ids.contains(run.element))
                SetElementIdOfAltRun({id, {kNoTagElement, run.range, run.column}});
        }
    }
    for (PWOmittedTagRun run : FindOmittedRuns(*mText, ids)) {
        run.run.element = kNoTagElement;
        SetElementIdOfOmittedRun(run);
    }
}

// Such an id would otherwise be handed out again, and the text that carries it would take the new element's tags.
void PWTagManager::ClearUnknownElementIds() {
    if (!mText)
        return;
    const auto clearIn = [this](PWStyledText& text) {
        for (PWTagRun run : GetTagRuns(text, text.GetWholeRange())) {
            if (run.element != kNoTagElement && !mElements.contains(run.element)) {
                run.element = kNoTagElement;
                WriteTagRun(text, run);
            }
        }
    };
    const PWTextUpdateBlocker blocker(*mText);
    clearIn(*mText);
    ChangeOmittedScenes(*mText, mText->GetWholeRange(),
                        [&](const PWEmbeddedOmittedScene& scene) { clearIn(*scene.GetText()); });
    const PWAltManager& alternates = mText->GetAltManager();
    for (const int id : alternates.GetAltIds())
        clearIn(*alternates.Get(id));
}

TagElementId PWTagManager::TagRange(const PWUUID& tag, const PWRange& range, bool withLinks) {
    return mText ? TagRangeOfText(*mText, tag, range, withLinks) : kNoTagElement;
}

TagElementId PWTagManager::TagRangeOfText(PWStyledText& text, const PWUUID& tag, const PWRange& range, bool withLinks) {
    const PWTextUpdateBlocker blocker(text);
    TagElementId last = kNoTagElement;
    for (PWTagRun run : GetTagRuns(text, text.GetRangeOffsets(range))) {
        last = mElements.contains(run.element) ? CloneElement(run.element) : TakeElementId();
        if (last == kNoTagElement)
            break;
        AddToElement(last, tag, withLinks);
        run.element = last;
        if (&text == mText)
            SetElementIdOfRun(run);
        else
            WriteTagRun(text, run);
    }
    return last;
}

void PWTagManager::UntagRange(const PWRange& range, PWUUID tag) {
    if (!mText || range.IsEmpty())
        return;
    std::set<TagElementId> ids;
    for (const PWTagRun& run : GetTagRuns(*mText, range))
        ids.insert(run.element);
    ClearElementIds(RemoveDefinitionFromElements(tag, ids));

    // Elements that tagging has since replaced with others keep the tag too, but do not count as uses of it.
    const auto hasTag = [&](const auto& entry) { return ElementHasTag(entry.first, tag); };
    if (std::ranges::none_of(GetElementsInUse(), hasTag))
        DeleteDefinition(tag);
}

void PWTagManager::UntagScene(int sceneIndex, const PWUUID& tag) {
    if (mText && mText->GetScript())
        UntagRange(mText->GetScript()->GetSceneRange(sceneIndex), tag);
}

namespace {

/// The stretches of each tag, in text order; a piece that starts where the last ended lengthens it.
using Stretches = std::map<PWUUID, std::vector<PWRange>>;

/// A piece of the range's stretches that reaches its edge may run on beyond it: walks the runs outwards from the edge,
/// in windows that double, for as long as a run that follows on without a gap carries the tag. An object's run, dual
/// dialogue among them, is such a gap.
class StretchExtender {
public:
    StretchExtender(const PWStyledText& text, const std::function<std::vector<PWUUID>(TagElementId)>& instances)
        : mText(text), mInstances(instances) {}

    void Backward(Stretches& stretches, int edge) const { Extend(stretches, edge, false); }
    void Forward(Stretches& stretches, int edge) const { Extend(stretches, edge, true); }

private:
    static constexpr int kFirstWindow = 256;

    void Extend(Stretches& stretches, int edge, bool forward) const {
        std::vector<std::pair<PWUUID, PWRange*>> open;
        for (auto& [tag, pieces] : stretches) {
            PWRange& piece = forward ? pieces.back() : pieces.front();
            if ((forward ? piece.end : piece.start) == edge)
                open.emplace_back(tag, &piece);
        }
        const int length = mText.GetLength();
        int position = edge;
        for (int window = kFirstWindow; !open.empty() && (forward ? position < length : position > 0); window *= 2) {
            const int far = forward ? std::min(length, position + window) : std::max(0, position - window);
            std::vector<PWTagRun> runs = GetTagRuns(mText, forward ? PWRange(position, far) : PWRange(far, position));
            std::erase_if(runs, [](const PWTagRun& run) { return run.column.has_value(); });
            if (!forward)
                std::ranges::reverse(runs);
            for (const PWTagRun& run : runs) {
                if ((forward ? run.range.start : run.range.end) != position || open.empty())
                    break;
                const std::vector<PWUUID> tags = mInstances(run.element);
                std::erase_if(open, [&](const auto& entry) { return std::ranges::count(tags, entry.first) == 0; });
                for (auto& [tag, piece] : open)
                    (forward ? piece->end : piece->start) = forward ? run.range.end : run.range.start;
                position = forward ? run.range.end : run.range.start;
            }
            if (position != far)
                break;
        }
    }

    const PWStyledText& mText;
    const std::function<std::vector<PWUUID>(TagElementId)>& mInstances;
};

} // namespace

std::set<PWTaggedRange> PWTagManager::GetTaggedRanges(const PWRange& range) const {
    if (!mText || range.IsEmpty())
        return {};
    // Only the runs of the range are read, and beyond it only as far as a tag of the range runs on.
    Stretches stretches;
    for (const PWTagRun& run : GetTagRuns(*mText, range)) {
        if (run.column)
            continue;
        for (const PWUUID& tag : GetElementInstances(run.element)) {
            std::vector<PWRange>& ofTag = stretches[tag];
            if (!ofTag.empty() && ofTag.back().end == run.range.start)
                ofTag.back().end = run.range.end;
            else
                ofTag.push_back(run.range);
        }
    }
    const std::function<std::vector<PWUUID>(TagElementId)> instances = [this](TagElementId id) {
        return GetElementInstances(id);
    };
    const StretchExtender extender(*mText, instances);
    extender.Backward(stretches, range.start);
    extender.Forward(stretches, range.end);

    std::set<PWTaggedRange> found;
    for (const auto& [tag, ofTag] : stretches) {
        for (const PWRange& stretch : ofTag)
            found.insert({stretch, tag});
    }
    return found;
}
