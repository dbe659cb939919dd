#pragma once

#include "script/typewise/PWTypewiseListItem.h"

#include <vector>

class PWElementList;

/// A row for each element, with a letter that no earlier row has: the digit of an outline element's shortcut, else
/// an initial, else a consonant, else any character of its name.
[[nodiscard]] std::vector<PWTypewiseListItem> BuildElementsMenu(const PWElementList& elements);
