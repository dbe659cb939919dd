#pragma once

#include "core/PWTableTypes.h"
#include "core/values/PWUUID.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// A value of a character trait: text with tabs, carriage returns and spaces trimmed from both ends. Two are equal
/// when their texts are, ignoring letter case.
class PWTraitAttribute {
public:
    PWTraitAttribute() = default;
    explicit PWTraitAttribute(std::string_view text);

    [[nodiscard]] const std::string& GetText() const { return mText; }
    [[nodiscard]] bool IsEmpty() const { return mText.empty(); }
    bool operator==(const PWTraitAttribute& other) const;

private:
    std::string mText;
};

/// The character traits of a script (Role, Gender and the like): each trait has an id and the values defined for
/// it; each character, a holder, holds at most one value of each trait. Names of traits compare ignoring case.
/// Copyable: writers work on a copy.
///
/// While a file is read, ids from it that collide with the manager's own are translated; `ResetIdMaps` starts
/// another file.
class PWTraitManager {
public:
    struct Attribute {
        PWUUID id;
        PWTraitAttribute value;
    };
    struct Trait {
        std::string name;
        PWUUID id;
        std::vector<Attribute> attributes; ///< In id order.
    };
    /// A character's values: trait id → attribute id.
    using Holding = std::map<PWUUID, PWUUID>;

    /// The traits that every new script offers, with the ids that every script gives them.
    [[nodiscard]] static const std::vector<std::string>& GetBuiltInTraitNames();
    [[nodiscard]] static PWUUID GetBuiltInTraitID(std::string_view name);

    /// In name order.
    [[nodiscard]] const std::vector<Trait>& GetTraits() const { return mTraits; }
    [[nodiscard]] std::vector<std::string> GetTraitNames() const;
    /// Holders by character name, in name order.
    [[nodiscard]] const std::map<std::string, Holding>& GetHolders() const { return mHolders; }
    [[nodiscard]] bool IsEmpty() const { return mTraits.empty(); }

    /// False for an empty name or one in use; the trait gets a new id.
    bool AddTrait(const std::string& name);
    /// A trait read from a file. When one of that name exists under another id, the file's id is translated to it.
    void AddTrait(const std::string& name, const PWUUID& id);
    /// An attribute read from a file, for the trait of that name. An id that another attribute has is replaced by
    /// a new one, and translated.
    void AddTraitAttribute(const PWTraitAttribute& attribute, const PWUUID& id, const std::string& traitName);
    /// Gives the character the attribute (through the translation) for its trait, unless it holds one already.
    void AssignHolderAttribute(const PWUUID& attributeID, const std::string& holderName);
    void ResetIdMaps();
    /// One trait for each column of the kind "TraitColumnType"; built-in names get their fixed ids.
    void AddDefaultTraits(const std::vector<PWTableTypes::ColumnInfo>& columns);

    /// False when there is no such trait. Takes its values from every character.
    bool RemoveTrait(const std::string& name);
    /// False when the old trait does not exist or the new name is another trait's. Keeps id and values.
    bool RenameTrait(const std::string& oldName, const std::string& newName);
    [[nodiscard]] bool HasTrait(const std::string& name) const;
    /// The stored spelling of the trait; "" when none.
    [[nodiscard]] std::string GetTraitName(const std::string& name) const;
    [[nodiscard]] const Trait* FindTrait(const std::string& name) const;

    /// "" when the character holds no value of it.
    [[nodiscard]] std::string GetTraitValue(const std::string& characterName, const std::string& traitName) const;
    /// An empty value takes the character's value away. A value not yet defined for the trait is added to it.
    void SetTraitValue(const PWTraitAttribute& value, const std::string& traitName, const std::string& characterName);
    /// The values defined for the trait, sorted ignoring case, each once; empty for an unknown trait.
    [[nodiscard]] std::vector<PWTraitAttribute> GetTraitAttributes(const std::string& traitName) const;
    /// The distinct values that characters hold of it.
    [[nodiscard]] std::vector<PWTraitAttribute> GetAttributesOfTrait(const std::string& traitName) const;
    /// Takes in another script's traits, values and holders, as a file of them would be read.
    void Merge(const PWTraitManager& other);
    /// When the script renames a character.
    void RenameCharacter(const std::string& oldName, const std::string& newName);

    bool operator==(const PWTraitManager&) const = default;

private:
    [[nodiscard]] Trait* FindTraitByName(std::string_view name);
    [[nodiscard]] Trait* FindTraitByID(const PWUUID& id);
    void SortTraits();

    std::vector<Trait> mTraits;
    std::map<std::string, Holding> mHolders;
    std::map<PWUUID, PWUUID> mTraitIdMap;     ///< A file's trait id → ours.
    std::map<PWUUID, PWUUID> mAttributeIdMap; ///< A file's attribute id → ours.
};

inline bool operator==(const PWTraitManager::Attribute& a, const PWTraitManager::Attribute& b) {
    return a.id == b.id && a.value.GetText() == b.value.GetText();
}
inline bool operator==(const PWTraitManager::Trait& a, const PWTraitManager::Trait& b) {
    return a.name == b.name && a.id == b.id && a.attributes == b.attributes;
}
