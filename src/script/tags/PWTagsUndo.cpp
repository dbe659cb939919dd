#include "script/tags/PWTagsUndo.h"

#include "core/messaging/PWNotificationCenter.h"
#include "script/PWScript.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "text/PWTextUpdateBlocker.h"

#include <algorithm>

using namespace preparekinds;
using Atom = PWTagsUndo::Atom;

namespace {

constexpr std::pair<UndoKind, std::string_view> kNames[] = {
    {undokinds::kAddTagCategory, "Add Tag Category"},
    {undokinds::kEditTagCategory, "Edit Tag Category"},
    {undokinds::kReorderTagCategory, "Reorder Tag Category"},
    {undokinds::kDeleteTagCategory, "Delete Tag Category"},
    {undokinds::kImportTagCategories, "Import Categories From File"},
    {undokinds::kEditTag, "Edit Tag"},
    {undokinds::kDeleteTag, "Delete Tag"},
    {undokinds::kMergeTags, "Merge Tags"},
    {undokinds::kAddTag, "Add Tag"},
    {undokinds::kTagAll, "Tag All"},
    {undokinds::kTagCharacters, "Tag Characters"},
};

std::string_view NameOf(UndoKind kind) {
    const auto* found = std::ranges::find(kNames, kind, &std::pair<UndoKind, std::string_view>::first);
    return found == std::end(kNames) ? std::string_view() : found->second;
}

void Post(std::string_view name) {
    pw::Notifications().PostGenericNotification(name);
}

// Each of these reverses a change, and returns the announcement that doing so amounts to.

Atom Reverse(PWTagManager& tags, PrepareKind kind, const PWTagCategory& category) {
    if (kind == kCategoryRemoved) {
        tags.AddCategoryCopy(category);
        return {kCategoryInserted, category};
    }
    const PWTagCategory* held = tags.FindCategory(category.Id());
    const PWTagCategory present = held ? *held : category;
    if (kind == kCategoryInserted) {
        tags.RemoveCategory(category.Id());
        Post(notifications::kTagItemWasDeleted);
        return {kCategoryRemoved, present};
    }
    if (tags.EditCategory(category.Id(), category.Name(), category.AccessFontDesc(), category.GetSortOrder()))
        Post(notifications::kTagItemWasEdited);
    return {kCategoryEdited, present};
}

Atom Reverse(PWTagManager& tags, PrepareKind kind, const PWTagDefinition& tag) {
    if (kind == kTagRemoved) {
        tags.InsertDefinition(tag);
        return {kTagInserted, tag};
    }
    if (kind == kTagInserted) {
        tags.RemoveDefinition(tag.Id());
        Post(notifications::kTagItemWasDeleted);
        return {kTagRemoved, tag};
    }
    const PWTagDefinition* held = tags.FindDefinition(tag.Id());
    const PWTagDefinition present = held ? *held : tag;
    if (tags.EditDefinition(tag.Label(), tag.Id(), tag.CategoryId(), tag.GetLinks()))
        Post(notifications::kTagItemWasEdited);
    return {kTagEdited, present};
}

Atom Reverse(PWTagManager& tags, PrepareKind kind, const PWTagInElement& entry) {
    if (kind == kTagRemovedFromElement) {
        tags.AddToElement(entry.element, entry.tag);
        return {kTagAppendedToElement, entry};
    }
    tags.RemoveDefinitionFromElementId(entry.tag, entry.element);
    return {kTagRemovedFromElement, entry};
}

Atom Reverse(PWTagManager& tags, PrepareKind kind, TagElementId element) {
    if (kind == kTagElementErased) {
        tags.InsertElement(element);
        return {kTagElementInserted, element};
    }
    tags.EraseElement(element);
    return {kTagElementErased, element};
}

Atom Reverse(PWTagManager& tags, PrepareKind kind, const PWTagLink& link) {
    if (kind == kTagLinkRemoved) {
        tags.AddLink(link.from, link.to);
        return {kTagLinkAdded, link};
    }
    tags.RemoveLink(link.from, link.to);
    return {kTagLinkRemoved, link};
}

Atom Reverse(PWTagManager& tags, PrepareKind kind, const PWTagRun& run) {
    return {kind, tags.SetElementIdOfRun(run)};
}

Atom Reverse(PWTagManager& tags, PrepareKind kind, const PWAltTagRun& run) {
    return {kind, tags.SetElementIdOfAltRun(run)};
}

Atom Reverse(PWTagManager& tags, PrepareKind kind, const PWOmittedTagRun& run) {
    return {kind, tags.SetElementIdOfOmittedRun(run)};
}

Atom Reverse(PWTagManager& tags, PrepareKind kind, const PWScript::TaggedRun& run) {
    return Reverse(tags, kind, PWTagRun{run.tag, run.range});
}

/// Picks the function by the type of the atom's datum.
template <typename Datum, typename... Others>
Atom ReverseAs(PWTagManager& tags, const Atom& atom) {
    if (const Datum* datum = atom.data.Get<Datum>())
        return Reverse(tags, atom.kind, *datum);
    if constexpr (sizeof...(Others) > 0)
        return ReverseAs<Others...>(tags, atom);
    else
        return atom;
}

Atom ReverseAtom(PWTagManager& tags, const Atom& atom) {
    return ReverseAs<PWTagCategory, PWTagDefinition, PWTagInElement, TagElementId, PWTagLink, PWTagRun, PWAltTagRun,
                     PWOmittedTagRun, PWScript::TaggedRun>(tags, atom);
}

} // namespace

PWTagsUndo::PWTagsUndo(UndoKind kind, PWScript& script) : PWScriptUndo(kind, &script), mScript(script) {}

bool PWTagsUndo::IsTagUndoKind(UndoKind kind) {
    return !NameOf(kind).empty();
}

bool PWTagsUndo::IsTableChange(PrepareKind kind) {
    return kind == kCategoryInserted || kind == kCategoryEdited || kind == kCategoryRemoved ||
           (kind >= kTagInserted && kind <= kTagLinkAdded) || kind == kAltRunTag || kind == kOmittedRunTag;
}

std::string PWTagsUndo::GetName() const {
    return std::string(NameOf(GetKind()));
}

void PWTagsUndo::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    if (IsTableChange(kind) || kind == PrepareKind::RunTag)
        mAtoms.push_back({kind, data});
}

std::unique_ptr<PWUndoObject> PWTagsUndo::Undo() {
    auto inverse = std::make_unique<PWTagsUndo>(GetKind(), mScript);
    {
        const PWTextUpdateBlocker blocker(*mScript.GetText());
        for (; !mAtoms.empty(); mAtoms.pop_back())
            inverse->mAtoms.push_back(ReverseAtom(mScript.AccessTagManager(), mAtoms.back()));
    }
    // The windows' lists still hold the tags that were there: the active window's are brought up to date, whichever
    // script it shows.
    mScript.Post(notifications::kTagsUndoApplied);
    return inverse;
}
