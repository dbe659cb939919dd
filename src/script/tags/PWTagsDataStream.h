#pragma once

#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagDefinition.h"
#include "script/tags/TagTypes.h"
#include "text/TextTypes.h"

#include <map>
#include <vector>

class PWStyledText;
class PWTagManager;

/// What the element ids of copied text stand for, so that the text keeps its tags in any script.
/// A value: it holds copies, and changes no script until it is pasted.
class PWTagsDataStream : public PWStructuredStream {
public:
    PWTagsDataStream();
    /// For a range of a text whose tags the manager keeps.
    PWTagsDataStream(const PWTagManager& manager, PWStyledText& text, const PWRange& range);

    [[nodiscard]] bool IsEmpty() const { return mElements.empty(); }
    /// Takes in one of the manager's tags, with its category.
    void AddElement(const PWTagManager& manager, TagElementId element, const PWUUID& tag);

    /// After the text has been pasted into a script, in the same undo step: gives it elements of that script, which
    /// gets the categories and tags that it lacks and keeps those that it has.
    void RemapPastedTags(const PWRange& range, PWStyledText& text) const;

    [[nodiscard]] FieldReaders GetFieldReaders() override;
    [[nodiscard]] FieldWriters GetFieldWriters() const override;

private:
    /// Returns what the target knows each tag by.
    [[nodiscard]] std::map<PWUUID, PWUUID> AddMissingTags(PWTagManager& target) const;
    void AddPair(const PWTagInElement& pair);

    std::map<PWUUID, PWTagCategory> mCategories;
    std::map<PWUUID, PWTagDefinition> mDefinitions;
    std::map<TagElementId, std::vector<PWUUID>> mElements;
};
