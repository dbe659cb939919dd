#pragma once

#include "tables/strings/PWStringID.h"

/// The names of the standard elements.
namespace strings {

// Tab finds its element by these texts, so they must equal the names that scripts store.
inline constexpr PWStringID kElementGeneral{kAdditionalStringsListName, 22};
inline constexpr PWStringID kElementSceneHeading{kAdditionalStringsListName, 23};
inline constexpr PWStringID kElementAction{kAdditionalStringsListName, 24};
inline constexpr PWStringID kElementCharacter{kAdditionalStringsListName, 25};
inline constexpr PWStringID kElementParenthetical{kAdditionalStringsListName, 26};
inline constexpr PWStringID kElementDialogue{kAdditionalStringsListName, 27};
inline constexpr PWStringID kElementTransition{kAdditionalStringsListName, 28};

// In capitals: imported style names are compared with them.
inline constexpr PWStringID kTypeLabelSceneHeading{kAdditionalStringsListName, 33};
inline constexpr PWStringID kTypeLabelAction{kAdditionalStringsListName, 34};
inline constexpr PWStringID kTypeLabelCharacter{kAdditionalStringsListName, 35};
inline constexpr PWStringID kTypeLabelParenthetical{kAdditionalStringsListName, 36};
inline constexpr PWStringID kTypeLabelDialogue{kAdditionalStringsListName, 37};
inline constexpr PWStringID kTypeLabelTransition{kAdditionalStringsListName, 38};

} // namespace strings
