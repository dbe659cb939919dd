#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace textengine {

/// Leaves room for two offsets to be added.
inline constexpr std::int32_t kMaxTextSize = 0x3FFFFFFF;

/// Where the characters of a block lie in the file that its text loads from on demand.
struct BlockSource {
    std::int32_t position = 0;
    std::int32_t byteCount = 0;
    bool wide = true; ///< UTF-16 units, not single bytes
};

/// A few thousand units of a text, so that an edit moves no more than that.
struct TextBlock {
    std::u16string characters;
    bool loaded = true;                ///< false while the characters are only on file
    std::optional<BlockSource> source; ///< set while the file's characters are still the block's
};

} // namespace textengine
