#pragma once

#include "tables/strings/PWStringID.h"

/// Typewise and macros.
namespace strings {

inline constexpr PWStringID kTypewise{kAdditionalStringsListName, 143};
inline constexpr PWStringID kTypewiseOptionsTitle{kAdditionalStringsListName, 380};
inline constexpr PWStringID kTypewisePopupTitle{kPenwickListName, 155};
inline constexpr PWStringID kElementChooserTitle{kPenwickListName, 532};

// The list that applies at the caret.
inline constexpr PWStringID kListSceneIntro{kAdditionalStringsListName, 121};
inline constexpr PWStringID kListLocation{kAdditionalStringsListName, 122};
inline constexpr PWStringID kListTimeOfDay{kAdditionalStringsListName, 123};
inline constexpr PWStringID kListCharacter{kAdditionalStringsListName, 124};
inline constexpr PWStringID kListExtension{kAdditionalStringsListName, 125};

// New entries of lists 1, 2, 4, 5 and 6.
inline constexpr PWStringID kNewCharacterEntry{kPenwickListName, 507};
inline constexpr PWStringID kNewExtensionEntry{kPenwickListName, 510};
inline constexpr PWStringID kNewLocationEntry{kPenwickListName, 508};
inline constexpr PWStringID kNewTimeEntry{kPenwickListName, 511};
inline constexpr PWStringID kNewTransitionEntry{kPenwickListName, 509};
inline constexpr PWStringID kNeverListedLocation{kPenwickListName, 560};

// Macros.
inline constexpr PWStringID kNewMacroName{kPenwickListName, 402};
/// Stored with macros: changing it orphans them.
inline constexpr PWStringID kMacroNoElement{kAdditionalStringsListName, 403};

} // namespace strings
