#pragma once

#include <span>
#include <string>

/// Of the user's short date formats, in the order offered, the first that writes the year in two digits, or else
/// the first of all. Empty when none is offered.
[[nodiscard]] std::string ChooseShortDateFormat(std::span<const std::string> formats);
