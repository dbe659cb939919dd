#pragma once

#include <string>
#include <string_view>
#include <vector>

class PWFileSpec;

/// Small helpers of the application.
namespace PWAppUtils {

/// Compares dotted versions part by part as numbers; a missing part counts as 0.
[[nodiscard]] bool IsVersionLess(std::string_view a, std::string_view b);
/// Sorts the list and gives its greatest version below the given one; empty when there is none.
[[nodiscard]] std::string FindPreviousVersion(std::vector<std::string>& versions, std::string_view version);

struct KeyValue {
    int key = 0;
    int value = 0;
};

/// Sets a value in a table that ends with the key 0. Returns the entry, or the last one if the key is not there.
KeyValue* SetValueForKey(KeyValue* table, int key, int value);

/// True for kind 1, and for kind 0 without the flag.
[[nodiscard]] constexpr bool CheckKindAndFlag(int kind, bool flag) {
    return kind == 1 || (kind == 0 && !flag);
}

/// The name of the index-th file, in name order, that has the extension (without its dot, in any case); else empty.
[[nodiscard]] std::string FindFileName(const std::string& folder, std::string_view extension, int index);

/// Tells the user when the number of backups is out of bounds.
[[nodiscard]] bool CheckBackupCount(int count, int minimum, int maximum);

} // namespace PWAppUtils

namespace PWStringUtils {

/// Replaces the file safely; an empty text does nothing. A failure, a read-only file included, throws PWFileException.
void WriteStringToFile(std::string_view text, const PWFileSpec& file);

} // namespace PWStringUtils
