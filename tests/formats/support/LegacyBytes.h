#pragma once

#include "formats/legacy/P4PackObjects.h"
#include "textengine/file/FileKeys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PWElementList;
namespace textengine {
struct TextRecord;
}

/// The pieces of an old binary document that the tests and the benchmarks write alike, with no test framework behind
/// them, so that a benchmark can make the same file.
namespace legacy_bytes {

inline constexpr std::uint32_t kPlatform = textengine::kWindowsPlatform;

/// One record behind the text: its key and what `Pack` made of it.
struct Record {
    std::uint16_t key = 0;
    std::vector<std::uint8_t> payload;
};

/// The elements as the old program stored them, under its names for two of them.
[[nodiscard]] Record PackElements(const PWElementList& elements);

/// The text in the engine's own format with the records behind it in order, then the text's objects, and the 20-byte
/// header in front; nothing when the engine could not write one of them.
[[nodiscard]] std::optional<std::string> Write(textengine::TextRecord& text, const std::vector<Record>& records);

} // namespace legacy_bytes
