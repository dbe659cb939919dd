#pragma once

#include <optional>
#include <string>
#include <vector>

/// Asks on which of the pages the current paragraph is to go. Nothing when the user cancels, or there is none.
[[nodiscard]] std::optional<int> RunAdjustLockedPageDialog(const std::vector<std::string>& labels);
