#pragma once

#include "script/elements/ElementType.h"

#include <array>
#include <cstdint>
#include <string_view>

/// A file-converter file: the signature, the header's numbers, and then records of a tag, a length and that many
/// bytes. Numbers have 32 bits and are big-endian.
namespace fileconverter {

inline constexpr std::string_view kSignature = "FCF2";
inline constexpr std::array<std::int32_t, 4> kHeaderNumbers{1, 0, 0, 0};
/// Its record holds an element's code, and the paragraph in UTF-8 with its carriage return.
inline constexpr std::string_view kParagraphTag = "FTXT";
inline constexpr std::size_t kNumberSize = sizeof(std::int32_t);

/// By their codes. Any other element is written as the first, and any other code is read as it.
inline constexpr std::array kElements{ElementType::General,    ElementType::SceneHeading,  ElementType::Action,
                                      ElementType::Character,  ElementType::Parenthetical, ElementType::Dialogue,
                                      ElementType::Transition, ElementType::CastList,      ElementType::Act};

} // namespace fileconverter
