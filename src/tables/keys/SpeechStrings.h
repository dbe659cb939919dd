#pragma once

#include "tables/strings/PWStringID.h"

/// The table read.
namespace strings {

// The default actors, in the order of their voices.
inline constexpr PWStringID kActorMan1{kAdditionalStringsListName, 1};
inline constexpr PWStringID kActorMan2{kAdditionalStringsListName, 2};
inline constexpr PWStringID kActorWoman1{kAdditionalStringsListName, 3};
inline constexpr PWStringID kActorWoman2{kAdditionalStringsListName, 4};
inline constexpr PWStringID kActorBoy1{kAdditionalStringsListName, 5};
inline constexpr PWStringID kActorBoy2{kAdditionalStringsListName, 6};
inline constexpr PWStringID kActorGirl1{kAdditionalStringsListName, 7};
inline constexpr PWStringID kActorGirl2{kAdditionalStringsListName, 8};
inline constexpr PWStringID kActorOldMan{kAdditionalStringsListName, 9};
inline constexpr PWStringID kActorOldWoman{kAdditionalStringsListName, 10};

// Assigning voices.
inline constexpr PWStringID kActor{kPenwickListName, 396};
inline constexpr PWStringID kNewActorName{kAdditionalStringsListName, 257};
inline constexpr PWStringID kCharacterVoicesTitle{kAdditionalStringsListName, 387};

} // namespace strings
