#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "textengine/Types.h"
#include "textengine/hooks/Procedures.h"
#include "textengine/model/FieldMask.h"

namespace textengine {

/// The attribute words of a character style, numbered as in files. Zero is off.
enum class StyleAttribute : std::uint8_t {
    Bold = 0,
    Italic = 1,
    Underline = 2,
    Outline = 3,
    Shadow = 4,
    Condensed = 5,
    Extended = 6,
    DoubleUnderline = 7,
    WordUnderline = 8,
    DottedUnderline = 9,
    Hidden = 10,
    Strikeout = 11,
    Superscript = 12, ///< how far the text is raised
    Subscript = 13,   ///< how far the text is lowered
    Rotation = 14,
    AllCaps = 15,
    AllLower = 16,
    SmallCaps = 17, ///< the size of the small letters in percent; -1 is 75
    Overline = 18,
    Boxed = 19,
    RelativeSize = 20, ///< in twelfths of the point size
    AppliedSheet = 21, ///< not an attribute: a sheet that is merged in when the style is used
    Revision = 22,
    SizeVariant = 23,
    Blink = 24,
    CustomStyle = 28,
    Adornment = 29,
    Tag = 30,
    TrackedAddition = 31,
    TrackedDeletion = 32,
    Picture = 33, ///< hidden together with pictures
};
inline constexpr int kStyleAttributeCount = 34;

enum class StyleFlag : std::uint32_t {
    ExtraHilite = 0x1,
    BreakAnywhere = 0x2,
    TracksMouse = 0x4,
    KeepTogether = 0x8, ///< selected and wrapped as one piece
    /// Hidden, and taking no room, while the text hides its pictures, yet still text: a paragraph break keeps
    /// ending its paragraph. The owner marks what a hidden picture would leave standing, such as its empty line.
    HiddenWithPictures = 0x10,
    Invisible = 0x20,
    ConfinesDrag = 0x40,
    NotText = 0x100, ///< its paragraph breaks end no paragraph
    HasExtras = 0x200,
    WideCharacters = 0x400,
    HasActivate = 0x800,
    NoUnderlineGaps = 0x1000,
    Object = 0x2000,
    RightToLeft = 0x4000,
    NotSaved = 0x80000,
    ObjectMeasured = 0x100000,
    ObjectLinked = 0x200000,
    ObjectFromRange = 0x400000,
};
template <>
inline constexpr bool kIsFlagEnum<StyleFlag> = true;
using StyleFlags = Flags<StyleFlag>;

/// The unit of the superscript and subscript attributes.
enum class ShiftUnit : std::int16_t { Points = 0, PercentOfLine = 1 };

/// A character format. Each is stored once in a text, and runs name it by index.
struct StyleRecord {
    static constexpr std::int32_t kDefaultPointSize = 12 << 16;

    RecordIndex fontIndex = 0;
    std::array<std::int16_t, kStyleAttributeCount> attributes{};
    std::int16_t extraUnits = 0; ///< the units that make one character, minus one
    std::int16_t maxWidth = 0;

    // Set by the `initialize` procedure.
    std::int16_t ascent = 0;
    std::int16_t descent = 0;
    std::int16_t leading = 0;
    std::int32_t overhang = 0;

    ShiftUnit shiftUnit = ShiftUnit::Points;
    Color textColor = kBlack;
    Color backColor = kWhite;
    StyleFlags flags;
    SheetId sheetId = 0;
    std::int32_t namedStyleIndex = 0;
    RecordIndex companionIndex = 0; ///< the style of the small letters, when `SmallCaps` is set
    std::int32_t charWidth = 0;     ///< 16.16; 0 is the font's own
    std::int32_t pointSize = kDefaultPointSize; ///< 16.16; 0 counts as 12 points
    std::int32_t extraTop = 0;
    std::int32_t extraBottom = 0;
    std::int32_t spaceExtra = 0;
    std::int32_t charSpacing = 0; ///< 16.16, added after every character

    // The owner's values; the engine only keeps them.
    std::int32_t marker = 0;
    std::int32_t additionTime = 0;
    std::int32_t deletionTime = 0;
    std::u16string typo;

    EmbedRef embed;
    std::int32_t embedValue = 0; ///< handed to the object's handler
    std::int32_t embedId = 0;
    std::int32_t embedSequence = 0; ///< tells neighbouring objects apart

    StyleProcs procs{};
    bool isSheet = false;

    [[nodiscard]] std::int16_t& operator[](StyleAttribute which) { return attributes[static_cast<std::size_t>(which)]; }
    [[nodiscard]] std::int16_t operator[](StyleAttribute which) const {
        return attributes[static_cast<std::size_t>(which)];
    }
    [[nodiscard]] bool Has(StyleAttribute which) const { return (*this)[which] != 0; }
    [[nodiscard]] int UnitsPerCharacter() const { return extraUnits + 1; }

    friend bool operator==(const StyleRecord&, const StyleRecord&) = default;
};

/// The fields of a style. The attribute words come first: see `FieldOf`.
enum class StyleField : std::uint8_t {
    FontIndex = kStyleAttributeCount,
    ExtraUnits,
    MaxWidth,
    Ascent,
    Descent,
    Leading,
    Overhang,
    ShiftUnit,
    TextColor,
    BackColor,
    Flags,
    SheetId,
    NamedStyleIndex,
    CompanionIndex,
    CharWidth,
    PointSize,
    ExtraTop,
    ExtraBottom,
    SpaceExtra,
    CharSpacing,
    Marker,
    AdditionTime,
    DeletionTime,
    Typo,
    Embed,
    EmbedValue,
    EmbedId,
    EmbedSequence,
    Procs,
    Count
};
using StyleMask = FieldMask<StyleField>;

[[nodiscard]] constexpr StyleField FieldOf(StyleAttribute attribute) {
    return static_cast<StyleField>(attribute);
}

/// The fields in which the two agree.
[[nodiscard]] StyleMask BuildRecordMask(const StyleRecord& a, const StyleRecord& b);
/// Copies the masked fields; true when a value changed.
bool CopyMaskedFields(StyleRecord& destination, const StyleRecord& source, const StyleMask& mask);
[[nodiscard]] bool MatchRecord(const StyleRecord& record, const StyleRecord& pattern, const StyleMask& mask);
[[nodiscard]] std::size_t HashRecord(const StyleRecord& style);

/// Bit i is set when attribute i is, for the first 32 attributes.
[[nodiscard]] std::uint32_t PackStyleMask(const StyleRecord& style);
[[nodiscard]] std::uint32_t PackStyleMask(const StyleMask& mask);
/// Sets attribute i to -1 or 0 after bit i. The last two attributes always become 0.
void UnpackStyleMask(std::uint64_t bits, StyleRecord& style);
/// Selects attribute i for every bit i, of the first 32.
[[nodiscard]] StyleMask AttributeMask(std::uint64_t bits);

/// The 16.16 size that the style is set in, its relative size taken into account.
[[nodiscard]] std::int32_t EffectivePointSize(const StyleRecord& style);
/// The same in whole points.
[[nodiscard]] int StylePointSize(const StyleRecord& style);

} // namespace textengine
