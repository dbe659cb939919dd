#pragma once

#include "tables/strings/PWStringID.h"

/// The names of print jobs, and what printouts add to a page.
namespace strings {

inline constexpr PWStringID kPrintJobScript{kPenwickListName, 16};
inline constexpr PWStringID kPrintJobIndexCards{kPenwickListName, 20};
inline constexpr PWStringID kPrintJobOutline{kPenwickListName, 21};
inline constexpr PWStringID kPrintJobDocument{kPenwickListName, 50};
inline constexpr PWStringID kPrintedPagePrefix{kPenwickListName, 19};

} // namespace strings
