#include "script/cast/PWTraitManager.h"

#include "core/strings/PWStringUtils.h"

#include <boost/uuid/name_generator_sha1.hpp>

#include <algorithm>
#include <set>

namespace {

constexpr std::string_view kTrimmed = "\t\r ";
constexpr std::string_view kTraitColumnType = "TraitColumnType";

/// The namespace of the built-in traits' ids, so that every script gives them the same ones.
constexpr PWUUID::Bytes kBuiltInTraitNamespace{0x5b, 0x1f, 0x3c, 0x9e, 0x2a, 0x47, 0x4d, 0x11,
                                               0x9c, 0x62, 0x0e, 0x8b, 0x71, 0xd4, 0xa3, 0x05};

bool LessNoCase(const std::string& a, const std::string& b) {
    return PWStringUtils::CompareNoCase(a, b) < 0;
}

} // namespace

PWTraitAttribute::PWTraitAttribute(std::string_view text) : mText(text) {
    PWStringUtils::Trim(mText, kTrimmed);
}

bool PWTraitAttribute::operator==(const PWTraitAttribute& other) const {
    return mText.size() == other.mText.size() && PWStringUtils::CompareNoCase(mText, other.mText) == 0;
}

const std::vector<std::string>& PWTraitManager::GetBuiltInTraitNames() {
    static const std::vector<std::string> names{"Role",       "Gender", "Ethnicity", "Orientation",
                                                "Disability", "Age",    "Occupation"};
    return names;
}

PWUUID PWTraitManager::GetBuiltInTraitID(std::string_view name) {
    boost::uuids::uuid space{};
    std::ranges::copy(kBuiltInTraitNamespace, space.begin());
    const boost::uuids::uuid id = boost::uuids::name_generator_sha1(space)(name.data(), name.size());
    PWUUID::Bytes bytes{};
    std::copy(id.begin(), id.end(), bytes.begin());
    return PWUUID(bytes);
}

std::vector<std::string> PWTraitManager::GetTraitNames() const {
    std::vector<std::string> names;
    for (const Trait& trait : mTraits)
        names.push_back(trait.name);
    return names;
}

PWTraitManager::Trait* PWTraitManager::FindTraitByName(std::string_view name) {
    const auto found = std::ranges::find_if(mTraits, [&](const Trait& trait) {
        return trait.name.size() == name.size() && PWStringUtils::CompareNoCase(trait.name, name) == 0;
    });
    return found == mTraits.end() ? nullptr : &*found;
}

PWTraitManager::Trait* PWTraitManager::FindTraitByID(const PWUUID& id) {
    const auto found = std::ranges::find(mTraits, id, &Trait::id);
    return found == mTraits.end() ? nullptr : &*found;
}

const PWTraitManager::Trait* PWTraitManager::FindTrait(const std::string& name) const {
    return const_cast<PWTraitManager*>(this)->FindTraitByName(name);
}

void PWTraitManager::SortTraits() {
    std::ranges::stable_sort(mTraits, LessNoCase, &Trait::name);
}

bool PWTraitManager::AddTrait(const std::string& name) {
    if (name.empty() || FindTraitByName(name))
        return false;
    mTraits.push_back({name, PWUUIDTools::CreateUUID(), {}});
    SortTraits();
    return true;
}

void PWTraitManager::AddTrait(const std::string& name, const PWUUID& id) {
    if (name.empty())
        return;
    if (Trait* existing = FindTraitByName(name)) {
        if (existing->id != id)
            mTraitIdMap[id] = existing->id;
        return;
    }
    // An id that another trait holds, or none, gets one of our own.
    const PWUUID ownID = id.IsNil() || FindTraitByID(id) ? PWUUIDTools::CreateUUID() : id;
    if (ownID != id)
        mTraitIdMap[id] = ownID;
    mTraits.push_back({name, ownID, {}});
    SortTraits();
}

void PWTraitManager::AddTraitAttribute(const PWTraitAttribute& attribute, const PWUUID& id,
                                       const std::string& traitName) {
    Trait* trait = FindTraitByName(traitName);
    if (!trait || attribute.IsEmpty())
        return;
    const auto same = std::ranges::find(trait->attributes, attribute, &Attribute::value);
    if (same != trait->attributes.end()) {
        if (same->id != id)
            mAttributeIdMap[id] = same->id;
        return;
    }
    const bool taken = id.IsNil() || std::ranges::any_of(mTraits, [&](const Trait& each) {
                           return std::ranges::find(each.attributes, id, &Attribute::id) != each.attributes.end();
                       });
    const PWUUID ownID = taken ? PWUUIDTools::CreateUUID() : id;
    if (ownID != id)
        mAttributeIdMap[id] = ownID;
    trait->attributes.push_back({ownID, attribute});
    std::ranges::sort(trait->attributes, {}, &Attribute::id);
}

void PWTraitManager::AssignHolderAttribute(const PWUUID& attributeID, const std::string& holderName) {
    const auto mapped = mAttributeIdMap.find(attributeID);
    const PWUUID id = mapped == mAttributeIdMap.end() ? attributeID : mapped->second;
    for (const Trait& trait : mTraits) {
        if (std::ranges::find(trait.attributes, id, &Attribute::id) != trait.attributes.end()) {
            mHolders[holderName].try_emplace(trait.id, id);
            return;
        }
    }
}

void PWTraitManager::ResetIdMaps() {
    mTraitIdMap.clear();
    mAttributeIdMap.clear();
}

void PWTraitManager::AddDefaultTraits(const std::vector<PWTableTypes::ColumnInfo>& columns) {
    const auto& builtIn = GetBuiltInTraitNames();
    for (const PWTableTypes::ColumnInfo& column : columns) {
        if (column.userType != kTraitColumnType || column.title.empty() || FindTraitByName(column.title))
            continue;
        const bool isBuiltIn = std::ranges::find(builtIn, column.title) != builtIn.end();
        mTraits.push_back({column.title, isBuiltIn ? GetBuiltInTraitID(column.title) : PWUUIDTools::CreateUUID(), {}});
    }
    SortTraits();
}

bool PWTraitManager::RemoveTrait(const std::string& name) {
    const Trait* trait = FindTraitByName(name);
    if (!trait)
        return false;
    const PWUUID id = trait->id;
    for (auto& [character, holding] : mHolders)
        holding.erase(id);
    std::erase_if(mHolders, [](const auto& holder) { return holder.second.empty(); });
    std::erase_if(mTraits, [&](const Trait& each) { return each.id == id; });
    return true;
}

bool PWTraitManager::RenameTrait(const std::string& oldName, const std::string& newName) {
    Trait* trait = FindTraitByName(oldName);
    if (!trait || newName.empty())
        return false;
    if (const Trait* other = FindTraitByName(newName); other && other != trait)
        return false;
    trait->name = newName;
    SortTraits();
    return true;
}

bool PWTraitManager::HasTrait(const std::string& name) const {
    return FindTrait(name) != nullptr;
}

std::string PWTraitManager::GetTraitName(const std::string& name) const {
    const Trait* trait = FindTrait(name);
    return trait ? trait->name : std::string();
}

std::string PWTraitManager::GetTraitValue(const std::string& characterName, const std::string& traitName) const {
    const Trait* trait = FindTrait(traitName);
    const auto holder = mHolders.find(characterName);
    if (!trait || holder == mHolders.end())
        return {};
    const auto held = holder->second.find(trait->id);
    if (held == holder->second.end())
        return {};
    const auto attribute = std::ranges::find(trait->attributes, held->second, &Attribute::id);
    return attribute == trait->attributes.end() ? std::string() : attribute->value.GetText();
}

void PWTraitManager::SetTraitValue(const PWTraitAttribute& value, const std::string& traitName,
                                   const std::string& characterName) {
    Trait* trait = FindTraitByName(traitName);
    if (!trait || characterName.empty())
        return;
    if (value.IsEmpty()) {
        if (const auto holder = mHolders.find(characterName); holder != mHolders.end()) {
            holder->second.erase(trait->id);
            if (holder->second.empty())
                mHolders.erase(holder);
        }
        return;
    }
    auto attribute = std::ranges::find(trait->attributes, value, &Attribute::value);
    if (attribute == trait->attributes.end()) {
        trait->attributes.push_back({PWUUIDTools::CreateUUID(), value});
        std::ranges::sort(trait->attributes, {}, &Attribute::id);
        attribute = std::ranges::find(trait->attributes, value, &Attribute::value);
    }
    mHolders[characterName].insert_or_assign(trait->id, attribute->id);
}

std::vector<PWTraitAttribute> PWTraitManager::GetTraitAttributes(const std::string& traitName) const {
    const Trait* trait = FindTrait(traitName);
    if (!trait)
        return {};
    std::vector<PWTraitAttribute> values;
    for (const Attribute& attribute : trait->attributes)
        if (std::ranges::find(values, attribute.value) == values.end())
            values.push_back(attribute.value);
    std::ranges::sort(values, [](const PWTraitAttribute& a, const PWTraitAttribute& b) {
        return PWStringUtils::CompareNoCase(a.GetText(), b.GetText()) < 0;
    });
    return values;
}

std::vector<PWTraitAttribute> PWTraitManager::GetAttributesOfTrait(const std::string& traitName) const {
    std::vector<PWTraitAttribute> values;
    for (const auto& [character, holding] : mHolders) {
        PWTraitAttribute value(GetTraitValue(character, traitName));
        if (!value.IsEmpty() && std::ranges::find(values, value) == values.end())
            values.push_back(std::move(value));
    }
    return values;
}

void PWTraitManager::RenameCharacter(const std::string& oldName, const std::string& newName) {
    auto holder = mHolders.extract(oldName);
    if (holder.empty() || oldName == newName)
        return;
    // A character that holds values already keeps its own for each trait.
    Holding& target = mHolders[newName];
    for (const auto& [trait, attribute] : holder.mapped())
        target.try_emplace(trait, attribute);
}

void PWTraitManager::Merge(const PWTraitManager& other) {
    ResetIdMaps();
    for (const Trait& trait : other.mTraits) {
        AddTrait(trait.name, trait.id);
        for (const Attribute& attribute : trait.attributes)
            AddTraitAttribute(attribute.value, attribute.id, trait.name);
    }
    for (const auto& [name, holding] : other.mHolders)
        for (const auto& [trait, attribute] : holding)
            AssignHolderAttribute(attribute, name);
    ResetIdMaps();
}
