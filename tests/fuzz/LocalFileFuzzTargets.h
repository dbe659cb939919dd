#pragma once

#include <string>
#include <string_view>
#include <vector>

// The program's own files in the user's folders, which another version, another program or a damaged disk may have
// left as they please.

/// The settings file: parsed, written and read again, and every stored value read as each kind of setting.
void ReadSettingsFile(std::string_view bytes);
[[nodiscard]] std::vector<std::string> SettingsFileSeeds();
/// SQL run on a new file of each database, which is then opened, brought up to date and read as at start-up.
void ReadDatabases(std::string_view bytes);
[[nodiscard]] std::vector<std::string> DatabaseSeeds();
/// The user dictionary: read, changed and read again, and its words taught to the spelling engine.
void ReadUserDictionary(std::string_view bytes);
[[nodiscard]] std::vector<std::string> UserDictionarySeeds();
