#pragma once

// What the reader and the writer agree on.

#include "core/styles/PWFontSpec.h"
#include "core/styles/PWParagraphSpec.h"

#include <string_view>

namespace pw::rtf {

inline constexpr int kTwipsPerPoint = 20;
inline constexpr int kSizeUnitsPerPoint = 2;
/// What "\sl" says for single spacing, when it counts in lines.
inline constexpr int kSingleSpacing = 240;

template <typename Value>
struct Word {
    std::string_view name;
    Value value;
};

inline constexpr Word<std::int64_t> kStyleWords[] = {
    {"b", PWStyleBits::Bold},           {"i", PWStyleBits::Italic},     {"ul", PWStyleBits::Underline},
    {"strike", PWStyleBits::Strikeout}, {"caps", PWStyleBits::AllCaps}, {"super", PWStyleBits::SuperScript},
    {"sub", PWStyleBits::SubScript},
};

inline constexpr Word<PWAlignment> kAlignmentWords[] = {
    {"ql", PWAlignment::Left}, {"qc", PWAlignment::Center}, {"qr", PWAlignment::Right}, {"qj", PWAlignment::Full}};

} // namespace pw::rtf
