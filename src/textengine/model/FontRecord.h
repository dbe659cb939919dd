#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "textengine/Types.h"
#include "textengine/model/FieldMask.h"

namespace textengine {

enum class FontFlag : std::uint16_t {
    NameTerminated = 0x1, ///< in files only: the name ends with a zero instead of starting with its length
    Missing = 0x2,
    Installed = 0x4,
    BestGuess = 0x8,
    UseAlternate = 0x20,
    AlternateTerminated = 0x40, ///< in files only
    ForeignPlatform = 0x100,
};
template <>
inline constexpr bool kIsFlagEnum<FontFlag> = true;
using FontFlags = Flags<FontFlag>;

/// A typeface. A text keeps one record for each pair of names.
struct FontRecord {
    static constexpr std::size_t kMaxNameLength = 63;
    static constexpr std::int32_t kDefaultLanguage = 257;

    std::u16string name;
    std::u16string alternateName;
    FontFlags flags;
    std::uint16_t kind = 0; ///< worked out from the name; not stored
    std::int16_t family = 0;
    std::int16_t charType = 0;
    std::int16_t charSet = 0;
    std::int32_t codePage = 0;
    std::int32_t info = 0;
    std::int32_t alternateInfo = 0;
    std::int32_t language = kDefaultLanguage;
    std::array<std::int32_t, 10> platformValues{}; ///< carried from file to file

    /// The name to ask the system for.
    [[nodiscard]] const std::u16string& Face() const { return flags.Has(FontFlag::UseAlternate) ? alternateName : name; }

    friend bool operator==(const FontRecord&, const FontRecord&) = default;
};

enum class FontField : std::uint8_t {
    Name,
    AlternateName,
    Flags,
    Kind,
    Family,
    CharType,
    CharSet,
    CodePage,
    Info,
    AlternateInfo,
    Language,
    PlatformValues,
    Count
};
using FontMask = FieldMask<FontField>;

/// The fields in which the two agree.
[[nodiscard]] FontMask BuildRecordMask(const FontRecord& a, const FontRecord& b);
/// Copies the masked fields; true when a value changed.
bool CopyMaskedFields(FontRecord& destination, const FontRecord& source, const FontMask& mask);
/// Whether both names are the same, which makes two records one font.
[[nodiscard]] bool FontNamesEqual(const FontRecord& a, const FontRecord& b);

} // namespace textengine
