#pragma once

#include "core/PWTableTypes.h"

#include <string_view>
#include <vector>

class PWScript;
class PWTraitManager;
class PWXML;

namespace pw::xml::v5 {

/// "Characters": the characters table's settings, the character traits with who holds which value, and the filter
/// sets of the characters chart. The version-5 form also gives a file without it the characters table's layout.
class PWXMLCharactersNode {
public:
    PWXMLCharactersNode(PWXML& xml, PWScript& script) : mXML(xml), mScript(script) {}
    virtual ~PWXMLCharactersNode() = default;

    /// The columns that a characters table shows in a file that says nothing of them.
    [[nodiscard]] static const std::vector<PWTableTypes::ColumnInfo>& DefaultCharacterColumns();

    /// What a file without the element gets.
    virtual void ApplyDefaults();
    /// False when the current element has no "Characters" child.
    bool ReadNode();
    void WriteNode();
    /// Of a document combined into the script: its tables' columns and its traits, not its filter sets.
    bool ReadForCombine();

protected:
    virtual void ReadColumnSettings();

    PWXML& mXML;
    PWScript& mScript;

private:
    bool ReadTraitData();
    void ReadTraits();
    void ReadHolders();
    bool WriteTraits(const PWTraitManager& traits);
    void WriteHolders(const PWTraitManager& traits);
    void ReadFilterSets(std::string_view identifier);
    void WriteFilterSets(std::string_view identifier);
};

} // namespace pw::xml::v5

namespace pw::xml::v6 {

class PWXMLCharactersNode : public v5::PWXMLCharactersNode {
public:
    using v5::PWXMLCharactersNode::PWXMLCharactersNode;

    void ApplyDefaults() override;

protected:
    void ReadColumnSettings() override;
};

} // namespace pw::xml::v6
