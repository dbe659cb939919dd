#pragma once

#include "script/macros/PWMacroObject.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// An index of aliases by their last characters, which tells after a character or two that none is being typed.
class PWMacroParser {
public:
    /// A longer alias is not found here.
    static constexpr std::size_t kIndexedLength = 32;

    struct Result {
        /// Whether an alias may end with the candidate.
        bool canGrow = false;
        /// The macro whose alias it is. It lasts until the index is next rebuilt.
        const PWMacroObject* macro = nullptr;
    };

    /// Indexes a copy of the list, unless that is what it holds.
    void Rebuild(const std::vector<PWMacroObject>& macros);
    [[nodiscard]] Result Match(std::u16string_view candidate) const;
    /// The first macro with that alias, or null.
    [[nodiscard]] static const PWMacroObject* FindByAlias(const std::vector<PWMacroObject>& macros,
                                                          std::string_view text);

private:
    std::vector<PWMacroObject> mMacros;
    /// The characters, as capitals, that stand so many places before the end of some alias.
    std::array<std::u16string, kIndexedLength> mPositions;
};
