#pragma once

#include <string>
#include <string_view>

/// Whether the text occurs in the preference that lists the developers' switches, which is read afresh.
[[nodiscard]] bool PWHasDeveloperSwitch(std::string_view token);

namespace PWExperimentalSettings {

/// Deletes what is stored for an experimental setting, so that its built-in default holds.
void RemoveOverride(std::string_view key);
/// The built-in value, which alone applies; the first use of a key in the process removes any value stored under
/// "experimental." + key.
[[nodiscard]] std::string GetDefaultString(std::string_view key, std::string_view builtIn);

} // namespace PWExperimentalSettings
