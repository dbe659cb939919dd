// The manager's life, tagging mode, and the tables of categories and tags.

#include "script/tags/PWTagManager.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/tags/BuiltInTagCategories.h"
#include "script/tags/PWTagmarkImporter.h"
#include "script/text/PWSPText.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

using PWStringUtils::Trimmed;

namespace {

bool gInTagMode = false;
bool gTagsEnabled = true;
/// Set as tagging mode goes on, and taken by the first tag made after it.
bool gTagModeJustOn = false;

bool Matches(std::string_view a, std::string_view b, bool ignoreCase) {
    return ignoreCase ? PWStringUtils::CompareNoCase(a, b) == 0 : a == b;
}

/// Counters never go down, so the number of something that was removed is not given again.
int TakeFromCounter(int& counter, int requested) {
    if (requested == PWTagManager::kNext)
        return counter < std::numeric_limits<int>::max() ? ++counter : counter;
    counter = std::max(counter, requested);
    return requested;
}

template <typename Table>
auto* FindIn(Table& table, const PWUUID& id) {
    const auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

template <typename Table, typename Predicate>
const typename Table::mapped_type* FindFirst(const Table& table, Predicate predicate) {
    const auto found = std::ranges::find_if(table, predicate, &Table::value_type::second);
    return found == table.end() ? nullptr : &found->second;
}

} // namespace

PWTagManager::PWTagManager(PWSPText* text) : mText(text) {
    if (mText)
        pw::Notifications().AddObserver(this, notifications::kTagModeChanged);
}

PWTagManager::~PWTagManager() = default;

void PWTagManager::Announce(PrepareKind kind, const PWUndoData& data) const {
    if (mText && mText->GetScript())
        mText->GetScript()->PrepareUndo(kind, data);
}

void PWTagManager::PostDocModified() const {
    pw::Notifications().PostGenericNotification(notifications::kDocModified, mText);
}

// ---- Tagging mode

bool PWTagManager::InTagMode() {
    return gInTagMode;
}

void PWTagManager::SetInTagMode(bool on) {
    if (!gTagsEnabled)
        return;
    gInTagMode = on;
    gTagModeJustOn = on;
    pw::Notifications().PostGenericNotification(notifications::kTagModeChanged);
}

bool PWTagManager::TakeTagModeJustOn() {
    return std::exchange(gTagModeJustOn, false);
}

bool PWTagManager::TagsEnabled() {
    return gTagsEnabled;
}

void PWTagManager::SetTagsEnabled(bool enabled) {
    gTagsEnabled = enabled;
    gInTagMode = gInTagMode && enabled;
    pw::Notifications().PostGenericNotification(notifications::kTagModeChanged);
}

void PWTagManager::Notify(const PWNotification&) {
    if (!mElements.empty())
        mText->InvalidateAll();
}

// ---- Categories

const PWTagCategory* PWTagManager::FindCategory(const PWUUID& id) const {
    return FindIn(mCategories, id);
}

const PWTagCategory* PWTagManager::FindCategoryByName(std::string_view name, bool ignoreCase) const {
    return FindFirst(mCategories,
                     [&](const PWTagCategory& category) { return Matches(category.Name(), name, ignoreCase); });
}

bool PWTagManager::IsCategoryNameAvailable(std::string_view name, const PWUUID& except) const {
    const std::string trimmed = Trimmed(name);
    return !trimmed.empty() && !FindFirst(mCategories, [&](const PWTagCategory& category) {
        return category.Id() != except && PWStringUtils::EqualsNoCase(category.Name(), trimmed);
    });
}

bool PWTagManager::IsCategoryInUse(const PWUUID& id) const {
    return FindFirst(mDefinitions, [&](const PWTagDefinition& tag) { return tag.CategoryId() == id; }) != nullptr;
}

const PWTagCategory* PWTagManager::GetCastMembersCategory(bool create) {
    const PWTagCategory* category = FindCategoryByName(kCastMembersCategory.name, true);
    if (category || !create)
        return category;
    return FindCategory(CreateCategory(kCastMembersCategory.name, kCastMembersCategory.GetFormat()));
}

bool PWTagManager::AddCategory(std::string_view name, const PWUUID& id, const PWFontDesc& format, int sortOrder) {
    if (mCategories.contains(id))
        return EditCategory(id, name, format);
    if (!IsCategoryNameAvailable(name))
        return false;
    InsertCategory({Trimmed(name), id, format, TakeFromCounter(mLastSortOrder, sortOrder)});
    return true;
}

PWUUID PWTagManager::CreateCategory(std::string_view name, const PWFontDesc& format) {
    const PWUUID id = PWUUIDTools::CreateTrackedUUID();
    return AddCategory(name, id, format) ? id : kNilUUID;
}

bool PWTagManager::AddCategoryCopy(const PWTagCategory& category) {
    const auto isAnothers = [&](const std::string& name) {
        const PWTagCategory* holder = FindCategoryByName(name, true);
        return holder && holder->Id() != category.Id();
    };
    std::string name = category.Name();
    for (int suffix = 1; isAnothers(name); ++suffix)
        name = fmt::format("{}_{}", category.Name(), suffix);
    return AddCategory(name, category.Id(), category.AccessFontDesc(), category.GetSortOrder());
}

void PWTagManager::CreateBuiltInCategories() {
    for (const PWBuiltInTagCategory& row : kBuiltInTagCategories)
        AddCategory(row.name, PWUUID(row.uuidText), row.GetFormat());
}

bool PWTagManager::EditCategory(const PWUUID& id, std::string_view name, const PWFontDesc& format, int sortOrder) {
    PWTagCategory* category = FindIn(mCategories, id);
    if (!category || !IsCategoryNameAvailable(name, id))
        return false;
    Announce(preparekinds::kCategoryEdited, *category);
    *category = {Trimmed(name), id, format, sortOrder < 0 ? category->GetSortOrder() : sortOrder};
    return true;
}

bool PWTagManager::SwapCategoryOrder(const PWUUID& a, const PWUUID& b) {
    const PWTagCategory* first = FindCategory(a);
    const PWTagCategory* second = FindCategory(b);
    if (!first || !second)
        return false;
    const int firstOrder = first->GetSortOrder();
    EditCategory(a, first->Name(), first->AccessFontDesc(), second->GetSortOrder());
    EditCategory(b, second->Name(), second->AccessFontDesc(), firstOrder);
    return true;
}

void PWTagManager::InsertCategory(const PWTagCategory& category) {
    if (mCategories.contains(category.Id()))
        return;
    Announce(preparekinds::kCategoryInserted, category);
    mCategories.emplace(category.Id(), category);
}

void PWTagManager::RemoveCategory(PWUUID id) {
    if (const PWTagCategory* category = FindCategory(id)) {
        Announce(preparekinds::kCategoryRemoved, *category);
        mCategories.erase(id);
    }
}

// ---- Tags

const PWTagDefinition* PWTagManager::FindDefinition(const PWUUID& id) const {
    return FindIn(mDefinitions, id);
}

const PWTagDefinition* PWTagManager::FindDefinitionByLabel(std::string_view label, const PWUUID& category,
                                                           bool ignoreCase) const {
    return FindFirst(mDefinitions, [&](const PWTagDefinition& tag) {
        return tag.CategoryId() == category && Matches(tag.Label(), label, ignoreCase);
    });
}

PWUUID PWTagManager::FindDefinitionIdByLabel(std::string_view label, const PWUUID& category,
                                             const PWUUID& except) const {
    const std::string trimmed = Trimmed(label);
    const PWTagDefinition* found = FindFirst(mDefinitions, [&](const PWTagDefinition& tag) {
        return tag.CategoryId() == category && tag.Id() != except && PWStringUtils::EqualsNoCase(tag.Label(), trimmed);
    });
    return found ? found->Id() : kNilUUID;
}

bool PWTagManager::IsDefinitionLabelAvailable(std::string_view label, const PWUUID& category,
                                              const PWUUID& except) const {
    return !Trimmed(label).empty() && FindDefinitionIdByLabel(label, category, except).IsNil();
}

bool PWTagManager::AddDefinition(std::string_view label, const PWUUID& id, const PWUUID& category, int number) {
    if (id.IsNil() || category.IsNil() || mDefinitions.contains(id) || !IsDefinitionLabelAvailable(label, category))
        return false;
    InsertDefinition({Trimmed(label), id, category, TakeFromCounter(mLastDefinitionNumber, number)});
    return true;
}

PWUUID PWTagManager::CreateDefinition(std::string_view label, const PWUUID& category) {
    const PWUUID id = PWUUIDTools::CreateTrackedUUID();
    return AddDefinition(label, id, category) ? id : kNilUUID;
}

bool PWTagManager::AddDefinitionCopy(const PWTagDefinition& tag) {
    if (!AddDefinition(tag.Label(), tag.Id(), tag.CategoryId()))
        return false;
    for (const PWUUID& link : tag.GetLinks())
        AddLink(tag.Id(), link);
    return true;
}

bool PWTagManager::EditDefinition(std::string_view label, const PWUUID& id, const PWUUID& category,
                                  PWTagDefinition::Links links) {
    PWTagDefinition* tag = FindIn(mDefinitions, id);
    if (!tag || !IsDefinitionLabelAvailable(label, category, id))
        return false;
    Announce(preparekinds::kTagEdited, *tag);
    *tag = {Trimmed(label), id, category, tag->GetNumber()};
    tag->SetLinks(std::move(links));
    return true;
}

void PWTagManager::InsertDefinition(const PWTagDefinition& tag) {
    if (mDefinitions.contains(tag.Id()))
        return;
    Announce(preparekinds::kTagInserted, tag);
    mDefinitions.emplace(tag.Id(), tag);
}

void PWTagManager::RemoveDefinition(PWUUID id) {
    if (const PWTagDefinition* tag = FindDefinition(id)) {
        Announce(preparekinds::kTagRemoved, *tag);
        mDefinitions.erase(id);
    }
}

void PWTagManager::EraseDefinition(PWUUID id) {
    RemoveDefinition(id);
    for (const auto& [other, tag] : mDefinitions)
        RemoveLink(other, id);
}

bool PWTagManager::AddLink(const PWUUID& from, const PWUUID& to) {
    PWTagDefinition* tag = FindIn(mDefinitions, from);
    if (tag && !tag->GetLinks().contains(to)) {
        Announce(preparekinds::kTagLinkAdded, PWTagLink{from, to});
        tag->AddLink(to);
    }
    return tag != nullptr;
}

void PWTagManager::RemoveLink(PWUUID from, PWUUID to) {
    PWTagDefinition* tag = FindIn(mDefinitions, from);
    if (tag && tag->GetLinks().contains(to)) {
        Announce(preparekinds::kTagLinkRemoved, PWTagLink{from, to});
        tag->RemoveLink(to);
    }
}

// ---- Reading a document

PWTagmarkImporter& PWTagManager::GetImporter() {
    if (!mImporter)
        mImporter = std::make_unique<PWTagmarkImporter>(*this);
    return *mImporter;
}

void PWTagManager::ImportTagmarkDocumentData(const PWTagmarkNode& userData) {
    GetImporter().ReadDocumentData(userData);
}

void PWTagManager::ImportTagmarkParagraphData(const PWTagmarkNode& userData, const PWRange& paragraph) {
    GetImporter().ReadParagraphData(userData, paragraph);
}

void PWTagManager::FinishReading() {
    ClearUnknownElementIds();
    mImportedOnReading = false;
    if (const auto importer = std::move(mImporter); importer && importer->Commit()) {
        mImportedOnReading = true;
        RemoveUnusedElements();
        PostDocModified();
    }
    if (mCategories.empty())
        CreateBuiltInCategories();
}
