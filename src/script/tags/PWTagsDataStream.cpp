#include "script/tags/PWTagsDataStream.h"

#include "core/PWDataID.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "script/PWScript.h"
#include "script/scenes/OmittedScenes.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/tags/PWTagManager.h"
#include "script/tags/TagRuns.h"
#include "script/text/PWSPText.h"
#include "text/PWTextUpdateBlocker.h"

#include <algorithm>

namespace {

enum Field : std::int32_t { kCategory = 0, kPair = 1, kDefinition = 2 };

template <typename Item>
void ReadInto(PWIStream& stream, std::map<PWUUID, Item>& items) {
    Item item;
    stream.ReadObject(item);
    if (!item.Id().IsNil())
        items.emplace(item.Id(), item);
}

} // namespace

PWTagsDataStream::PWTagsDataStream() {
    SetDataType(pw::FourCharCode("pTaD"));
}

PWTagsDataStream::PWTagsDataStream(const PWTagManager& manager, PWStyledText& text, const PWRange& range)
    : PWTagsDataStream() {
    if (manager.ElementCount() == 0)
        return;
    std::set<TagElementId> elements;
    for (const PWTagRun& run : GetTagRuns(text, range))
        elements.insert(run.element);
    ForEachOmittedScene(text, range,
                        [&](const PWEmbeddedOmittedScene& scene) { CollectElementIds(*scene.GetText(), elements); });
    for (const TagElementId element : elements) {
        for (const PWUUID& tag : manager.GetElementInstances(element))
            AddElement(manager, element, tag);
    }
}

void PWTagsDataStream::AddElement(const PWTagManager& manager, TagElementId element, const PWUUID& tag) {
    const PWTagDefinition* definition = manager.FindDefinition(tag);
    if (!definition)
        return;
    AddPair({element, tag});
    mDefinitions.emplace(tag, *definition);
    if (const PWTagCategory* category = manager.FindCategory(definition->CategoryId())) {
        // Its place among the categories of another script is the last.
        mCategories.try_emplace(category->Id(), category->Name(), category->Id(), category->AccessFontDesc(),
                                PWTagManager::kNext);
    }
}

void PWTagsDataStream::AddPair(const PWTagInElement& pair) {
    std::vector<PWUUID>& tags = mElements[pair.element];
    if (std::ranges::count(tags, pair.tag) == 0)
        tags.push_back(pair.tag);
}

std::map<PWUUID, PWUUID> PWTagsDataStream::AddMissingTags(PWTagManager& target) const {
    for (const auto& [id, category] : mCategories) {
        if (!target.FindCategory(id))
            target.AddCategoryCopy(category);
    }
    std::map<PWUUID, PWUUID> known;
    for (const auto& [id, tag] : mDefinitions) {
        if (target.FindDefinition(id) || target.AddDefinitionCopy(tag))
            known[id] = id;
        else if (const PWUUID namesake = target.FindDefinitionIdByLabel(tag.Label(), tag.CategoryId());
                 !namesake.IsNil())
            known[id] = namesake;
    }
    return known;
}

void PWTagsDataStream::RemapPastedTags(const PWRange& range, PWStyledText& text) const {
    const auto* scriptText = dynamic_cast<PWSPText*>(&text);
    if (!scriptText || !scriptText->GetScript())
        return;
    PWTagManager& target = scriptText->GetScript()->AccessTagManager();
    const PWTextUpdateBlocker blocker(text);
    const std::map<PWUUID, PWUUID> known = AddMissingTags(target);

    const auto makeElementLike = [&](TagElementId copied) {
        TagElementId made = kNoTagElement;
        if (!mElements.contains(copied))
            return made;
        for (const PWUUID& tag : mElements.at(copied)) {
            if (!known.contains(tag))
                continue;
            if (made == kNoTagElement)
                made = target.CreateElement(known.at(tag), false);
            else
                target.AddToElement(made, known.at(tag));
        }
        return made;
    };
    for (const PWTagRun& run : GetTagRuns(text, range)) {
        if (run.element != kNoTagElement)
            target.SetElementIdOfRun({makeElementLike(run.element), run.range, run.column});
    }
    ChangeOmittedScenes(text, range, [&](const PWEmbeddedOmittedScene& scene) {
        PWStyledText& hidden = *scene.GetText();
        for (const PWTagRun& run : GetTagRuns(hidden, hidden.GetWholeRange())) {
            if (run.element != kNoTagElement)
                WriteTagRun(hidden, {makeElementLike(run.element), run.range, run.column});
        }
    });
}

PWStructuredStream::FieldReaders PWTagsDataStream::GetFieldReaders() {
    const auto readPair = [this](PWIStream& in) {
        PWTagInElement pair;
        in >> pair.element >> pair.tag;
        AddPair(pair);
    };
    return {{kCategory, [this](PWIStream& in) { ReadInto(in, mCategories); }},
            {kPair, readPair},
            {kDefinition, [this](PWIStream& in) { ReadInto(in, mDefinitions); }}};
}

PWStructuredStream::FieldWriters PWTagsDataStream::GetFieldWriters() const {
    const auto nested = [](const PWStreamObject& object) {
        return [&object](PWOStream& out) { out.WriteObject(object); };
    };
    FieldWriters fields;
    for (const auto& [id, category] : mCategories)
        fields.push_back({kCategory, nested(category)});
    for (const auto& [element, tags] : mElements) {
        for (const PWUUID& tag : tags) {
            const PWTagInElement pair{element, tag};
            fields.push_back({kPair, [pair](PWOStream& out) { out << pair.element << pair.tag; }});
            if (mDefinitions.contains(tag))
                fields.push_back({kDefinition, nested(mDefinitions.at(tag))});
        }
    }
    return fields;
}
