#pragma once

#include "core/PWNoncopyable.h"
#include "core/messaging/PWObserver.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagDefinition.h"
#include "script/tags/TagTypes.h"
#include "text/TextTypes.h"

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class PWSPText;
class PWStyledText;
class PWTagmarkImporter;
class PWTagmarkNode;
class PWUndoData;

/// A script's breakdown: its categories, their tags, and the elements that tie tags to its text.
///
/// Names are kept trimmed, and are unique whatever their case: a category's in the script, a tag's in its category.
/// Every change is first announced to the script's open undo step, which the caller opens. What is refused changes
/// nothing and answers false, nil, null or `kNoTagElement`. A pointer that it gives lasts until that item is removed.
class PWTagManager : private PWObserver, pw::noncopyable {
public:
    using Categories = std::map<PWUUID, PWTagCategory>;
    using Definitions = std::map<PWUUID, PWTagDefinition>;
    using Elements = std::map<TagElementId, std::vector<PWUUID>>;

    /// In place of a sort order or a number: the next that is free.
    static constexpr int kNext = 0;
    static constexpr int kKeepSortOrder = -1;

    /// The text may be null.
    explicit PWTagManager(PWSPText* text);
    ~PWTagManager() override;

    // ---- Tagging mode, which is the whole program's: while it is on, tagged text shows as its category says

    [[nodiscard]] static bool InTagMode();
    /// Does nothing while tags are disabled.
    static void SetInTagMode(bool on);
    static void ToggleTagMode() { SetInTagMode(!InTagMode()); }
    /// Whether tagging mode has gone on since this was last asked.
    [[nodiscard]] static bool TakeTagModeJustOn();
    [[nodiscard]] static bool TagsEnabled();
    static void SetTagsEnabled(bool enabled);

    // ---- Categories

    [[nodiscard]] const Categories& GetCategories() const { return mCategories; }
    [[nodiscard]] const PWTagCategory* FindCategory(const PWUUID& id) const;
    [[nodiscard]] const PWTagCategory* FindCategoryByName(std::string_view name, bool ignoreCase) const;
    [[nodiscard]] bool IsCategoryNameAvailable(std::string_view name, const PWUUID& except = {}) const;
    [[nodiscard]] bool IsCategoryInUse(const PWUUID& id) const;
    [[nodiscard]] const PWTagCategory* GetCastMembersCategory(bool create);

    /// Edits the category that has the identifier already, if one does.
    bool AddCategory(std::string_view name, const PWUUID& id, const PWFontDesc& format, int sortOrder = kNext);
    PWUUID CreateCategory(std::string_view name, const PWFontDesc& format);
    /// As "Props_1" when another is called "Props".
    bool AddCategoryCopy(const PWTagCategory& category);
    void CreateBuiltInCategories();
    bool EditCategory(const PWUUID& id, std::string_view name, const PWFontDesc& format,
                      int sortOrder = kKeepSortOrder);
    bool SwapCategoryOrder(const PWUUID& a, const PWUUID& b);
    /// Leaves its tags alone.
    void RemoveCategory(PWUUID id);
    void RemoveCategoryAndDefinitions(PWUUID id);

    // ---- Tags

    [[nodiscard]] const Definitions& GetDefinitions() const { return mDefinitions; }
    [[nodiscard]] const PWTagDefinition* FindDefinition(const PWUUID& id) const;
    [[nodiscard]] const PWTagDefinition* FindDefinitionByLabel(std::string_view label, const PWUUID& category,
                                                               bool ignoreCase) const;
    /// The tag that keeps another from having the label.
    [[nodiscard]] PWUUID FindDefinitionIdByLabel(std::string_view label, const PWUUID& category,
                                                 const PWUUID& except = {}) const;
    [[nodiscard]] bool IsDefinitionLabelAvailable(std::string_view label, const PWUUID& category,
                                                  const PWUUID& except = {}) const;

    bool AddDefinition(std::string_view label, const PWUUID& id, const PWUUID& category, int number = kNext);
    PWUUID CreateDefinition(std::string_view label, const PWUUID& category);
    /// With its links, but a number of this script's.
    bool AddDefinitionCopy(const PWTagDefinition& tag);
    bool EditDefinition(std::string_view label, const PWUUID& id, const PWUUID& category, PWTagDefinition::Links links);
    /// The tag that is linked to need not exist yet.
    bool AddLink(const PWUUID& from, const PWUUID& to);
    void RemoveLink(PWUUID from, PWUUID to);
    /// The tag goes, and so do the links to it and its marks in the text.
    void DeleteDefinition(PWUUID id);
    /// The second tag takes the place of the first, in the text and in links.
    bool MergeDefinition(PWUUID from, PWUUID into);
    /// Every category, tag and mark.
    void RemoveAll();

    // ---- The tags of the text. With `withLinks`, the tags that a tag leads to come along.

    /// Gives each run of the range a new element, with the tag after those it had. Returns the last of them.
    TagElementId TagRange(const PWUUID& tag, const PWRange& range, bool withLinks);
    /// The same for a text that is to become part of the script; its marks are not undone.
    TagElementId TagRangeOfText(PWStyledText& text, const PWUUID& tag, const PWRange& range, bool withLinks);
    /// Takes the tag from the elements that occur in the range. A tag that this leaves unused is deleted.
    void UntagRange(const PWRange& range, PWUUID tag);
    void UntagScene(int sceneIndex, const PWUUID& tag);
    /// For each tag in the range, how far it reaches without a gap, even beyond the range.
    [[nodiscard]] std::set<PWTaggedRange> GetTaggedRanges(const PWRange& range) const;
    /// Both return the run as it was.
    PWTagRun SetElementIdOfRange(TagElementId id, const PWRange& range) { return SetElementIdOfRun({id, range}); }
    PWTagRun SetElementIdOfRun(const PWTagRun& run);
    /// The same in one of the text's alternate lines; nothing changes when the script has no such line.
    PWAltTagRun SetElementIdOfAltRun(const PWAltTagRun& run);
    /// The same in the omitted scene whose object is at the offset; nothing changes when there is none.
    PWOmittedTagRun SetElementIdOfOmittedRun(const PWOmittedTagRun& run);

    // ---- Elements

    [[nodiscard]] static constexpr bool IsValidElementId(int value) {
        return value > 0 && value <= std::numeric_limits<TagElementId>::max();
    }
    [[nodiscard]] static constexpr bool IsElementIdSet(int value) { return static_cast<TagElementId>(value) != 0; }
    [[nodiscard]] const Elements& GetElements() const { return mElements; }
    [[nodiscard]] int ElementCount() const { return static_cast<int>(mElements.size()); }
    [[nodiscard]] std::vector<PWUUID> GetElementInstances(TagElementId id) const;
    /// The category that decides the look of an element's text, and that look.
    [[nodiscard]] const PWTagCategory* GetElementCategory(TagElementId id) const;
    [[nodiscard]] const PWFontDesc* GetElementFontDesc(TagElementId id) const;
    /// What a file needs: those in the text, its dual dialogue, its omitted scenes and its alternate lines.
    /// The others are still of use to undo.
    [[nodiscard]] Elements GetElementsInUse() const;
    /// Only for a script that has no undo history yet.
    void RemoveUnusedElements();

    /// Makes the element if need be; for `kNoTagElement`, a new one.
    bool AddToElement(TagElementId id, const PWUUID& tag, bool withLinks = false);
    TagElementId CreateElement(const PWUUID& tag, bool withLinks);
    TagElementId CloneElement(TagElementId id);

    // ---- Single changes to the tables, which check nothing and entail nothing: what undo is made of

    void InsertCategory(const PWTagCategory& category);
    void InsertDefinition(const PWTagDefinition& tag);
    void RemoveDefinition(PWUUID id);
    void InsertElement(TagElementId id);
    void EraseElement(TagElementId id);
    void AddDefinitionToElementId(const PWUUID& tag, TagElementId id);
    void RemoveDefinitionFromElementId(PWUUID tag, TagElementId id);

    // ---- Reading a document. The nodes are the parents of "UserDocumentData" and "UserParagraphData".

    void ImportTagmarkDocumentData(const PWTagmarkNode& userData);
    void ImportTagmarkParagraphData(const PWTagmarkNode& userData, const PWRange& paragraph);
    /// Takes over what Tagmark left, and gives a script without categories the built-in ones.
    void FinishReading();
    /// Whether the last reading took over a Tagmark breakdown, and so changed what its file holds.
    [[nodiscard]] bool ImportedOnReading() const { return mImportedOnReading; }
    void PostDocModified() const;

private:
    void Notify(const PWNotification& notification) override;
    void Announce(PrepareKind kind, const PWUndoData& data) const;
    [[nodiscard]] PWTagmarkImporter& GetImporter();
    [[nodiscard]] TagElementId TakeElementId();
    [[nodiscard]] bool ElementHasTag(TagElementId id, const PWUUID& tag) const;
    [[nodiscard]] std::vector<PWUUID> WithLinkedTags(const PWUUID& tag) const;
    void EraseDefinition(PWUUID id);
    /// Returns those of the elements that this empties, and so erases.
    std::set<TagElementId> RemoveDefinitionFromElements(const PWUUID& tag, const std::set<TagElementId>& ids);
    [[nodiscard]] std::set<TagElementId> FindElementsWith(const PWUUID& tag) const;
    void ClearElementIds(const std::set<TagElementId>& ids);
    /// Untags, without undo, text whose element the table does not hold, as a file may leave it.
    void ClearUnknownElementIds();

    PWSPText* mText;
    Categories mCategories;
    Definitions mDefinitions;
    Elements mElements;
    TagElementId mLastElementId = kNoTagElement;
    /// Once every id has been given, no id below this one is free.
    TagElementId mFreeElementsFrom = 1;
    int mLastSortOrder = 0;
    int mLastDefinitionNumber = 0;
    std::unique_ptr<PWTagmarkImporter> mImporter;
    bool mImportedOnReading = false;
};
