#pragma once

#include <array>
#include <memory>

#include "textengine/Types.h"
#include "textengine/memory/MemRef.h"
#include "textengine/objects/EmbedHandler.h"

namespace textengine {

struct Picture;

/// The values are stored in files. Kinds without a name here are drawn by their handlers alone.
enum class EmbedKind : std::uint16_t {
    Rectangle = 0,
    Oval = 1,
    RoundRectangle = 2,
    Control = 4,
    Bitmap = 5,
    Polygon = 6,
    Value = 7,
    MacPicture = 8,
    Metafile = 9,
    Picture = 10,
    String = 11,
    Data = 12, ///< the owner's bytes
    DynamicString = 13,
    Box = 14,
    Image = 15,
    QuickDrawImage = 20,
    FirstExternal = 21,
    FirstInlineExternal = 23,
    SecondInlineExternal = 24,
    LastExternal = 26,
    Field = 27,
    FieldString = 28,
    FieldName = 29,
    FieldStart = 30,
    FieldEnd = 31,
    LastSelectable = 32,
    Date = 35,
    List = 36,
    Custom = 1024,
};

enum class EmbedFlag : std::uint32_t {
    LineHeight = 0x10000, ///< the box is as high as its line
    TrailingBlanks = 0x20000,
    Counted = 0x40000,
    CopyRecord = 0x80000, ///< a copy of the text gets a record of its own
    MeasureAsObject = 0x100000,
    HasActivate = 0x2000000,
    TextAsPicture = 0x4000000,
    ShareIdentical = 0x10000000,
};
template <>
inline constexpr bool kIsFlagEnum<EmbedFlag> = true;
using EmbedFlags = Flags<EmbedFlag>;

enum class BorderType : std::uint16_t { None, Box, Top, Bottom, Left, Right };
enum class BorderKind : std::uint16_t { Plain = 0, Thick = 1, Double = 4 };

struct EmbedBorder {
    BorderType type = BorderType::None;
    BorderKind kind = BorderKind::Plain;
    std::int16_t width = 0;
    Color color;
};

/// The space between an object's box and its content.
struct EmbedInsets {
    std::int16_t top = 0;
    std::int16_t bottom = 0;
    std::int16_t left = 0;
    std::int16_t right = 0;
};

/// An object that sits in a text like a character: the two units "[]" in a style that points here.
struct EmbedRecord {
    static constexpr Offset kUnits = 2;
    static constexpr std::size_t kParameterBytes = 88;

    EmbedKind kind = EmbedKind::Data;
    EmbedFlags flags;
    std::int32_t width = 0;
    std::int32_t minimumWidth = 0;
    std::int32_t emptyWidth = 0; ///< when there is no content
    std::int32_t height = 0;
    std::int32_t descent = 0; ///< the part of the height below the baseline
    std::int32_t value = 0;
    std::int32_t kindValue = 0; ///< a corner size, a length or a count
    std::int32_t id = 0;
    EmbedInsets insets;
    EmbedBorder border;

    ByteRef data; ///< for a string, its little-endian units
    ByteRef secondData;
    std::shared_ptr<const Picture> picture;                 ///< `Polygon` and `Picture`
    std::array<std::uint8_t, kParameterBytes> parameters{}; ///< a short string, a rectangle, or a picture's measures
    EmbedRef linked;                                        ///< the next record of the same object

    EmbedHandler handler = nullptr; ///< set on insertion
    std::int32_t handlerValue = 0;
};

} // namespace textengine
