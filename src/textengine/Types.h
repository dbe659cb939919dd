#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "textengine/Flags.h"

namespace textengine {

struct EmbedRecord;
struct FontRecord;
struct Globals;
struct ParRecord;
struct StyleRecord;
struct StyleWalkerRecord;
struct TextRecord;
class UndoRecord;

/// Owns a text; the text is disposed with its last reference.
using TextRef = std::shared_ptr<TextRecord>;
/// Owns an embedded object, together with the styles that show it.
using EmbedRef = std::shared_ptr<EmbedRecord>;
using UndoRef = std::shared_ptr<UndoRecord>;

/// A position between two UTF-16 units of a text.
using Offset = std::int32_t;
/// Given as an offset, stands for the start of the selection.
inline constexpr Offset kAtSelection = -1;

/// The units from `begin` up to, not including, `end`.
struct OffsetRange {
    Offset begin = 0;
    Offset end = 0;

    [[nodiscard]] constexpr Offset Length() const { return end - begin; }
    [[nodiscard]] constexpr bool IsEmpty() const { return end <= begin; }
    [[nodiscard]] constexpr bool Contains(Offset offset) const { return begin <= offset && offset < end; }
    friend constexpr bool operator==(OffsetRange, OffsetRange) = default;
};

/// The range that an operation works on; without a value, every range of the selection.
using RangeOrSelection = std::optional<OffsetRange>;
inline constexpr std::nullopt_t kSelection = std::nullopt;

/// Ranges in ascending order, none overlapping another.
using RangeList = std::vector<OffsetRange>;

/// Names a record in one of a text's pools. It stays valid for as long as the record is in use.
using RecordIndex = std::int32_t;
inline constexpr RecordIndex kNoRecord = -1;

/// A style sheet's number, from 1. A record made from sheet n carries -n; 0 is no sheet.
using SheetId = std::int32_t;

/// A 16.16 fixed-point number.
using Fixed = std::int32_t;
inline constexpr Fixed kFixedOne = 1 << 16;

/// Vertical first. There are 72 units to the inch.
struct Point {
    std::int32_t v = 0;
    std::int32_t h = 0;

    friend constexpr bool operator==(Point, Point) = default;
};

struct Rect {
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t bottom = 0;
    std::int32_t right = 0;

    [[nodiscard]] constexpr std::int32_t Width() const { return right - left; }
    [[nodiscard]] constexpr std::int32_t Height() const { return bottom - top; }
    [[nodiscard]] constexpr Point TopLeft() const { return {top, left}; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct ScaleRecord {
    Point origin;
    std::int32_t scale = 0; ///< numerator in the high half, denominator in the low; negated, the inverse; 0, none

    friend constexpr bool operator==(const ScaleRecord&, const ScaleRecord&) = default;
};

/// Sixteen bits to a channel. The fourth word is only carried along.
struct Color {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    std::uint16_t extra = 0;

    friend constexpr bool operator==(Color, Color) = default;
};
inline constexpr Color kBlack{};
inline constexpr Color kWhite{0xFFFF, 0xFFFF, 0xFFFF, 0};

/// Whether and how an operation shows its result.
enum class DrawMode : std::int16_t {
    None = 0,
    Best = 1,
    Direct = 2,
    DirectOver = 3, ///< without erasing the background
    DirectInvert = 4,
    Offscreen = 5,
    OffscreenOver = 6,
    OffscreenInvert = 7,
    Scroll = 8,
    ScrollOver = 9,
    ScrollInvert = 10,
    PageFrames = -32,
};

[[nodiscard]] constexpr DrawMode DrawIf(bool draw) {
    return draw ? DrawMode::Best : DrawMode::None;
}

/// Why a record's duplicate, dispose or extras procedure is being called.
enum class RecordMessage : std::int16_t {
    Copy = 5,          ///< placed in a copy of a range
    Paste = 6,         ///< placed in the destination of a paste
    AddSheet = 8,
    Change = 9,        ///< made by a change of format
    Purge = 10,        ///< no run uses it any more
    DisposeText = 11,  ///< the whole text is going
    DeleteText = 13,   ///< its characters are about to be deleted
    Create = 14,       ///< the first record of a new text
};

enum class ProgressPhase : std::int16_t { Layout = 0, Copy = 1, Paste = 2, Save = 3, Load = 4 };

/// The characters that mean something to the engine.
namespace chars {
inline constexpr char16_t kBackspace = 0x08;
inline constexpr char16_t kTab = 0x09;
inline constexpr char16_t kLineBreak = 0x0A;
inline constexpr char16_t kPageBreak = 0x0C;
inline constexpr char16_t kParagraphBreak = 0x0D;
inline constexpr char16_t kContainerBreak = 0x0E;
inline constexpr char16_t kEscape = 0x1B;
inline constexpr char16_t kLeftArrow = 0x1C;
inline constexpr char16_t kRightArrow = 0x1D;
inline constexpr char16_t kUpArrow = 0x1E;
inline constexpr char16_t kDownArrow = 0x1F;
inline constexpr char16_t kSoftHyphen = 0x1F;
inline constexpr char16_t kForwardDelete = 0x7F;
} // namespace chars

/// False for control characters and the spaces.
[[nodiscard]] constexpr bool IsPrintableChar(char16_t unit) {
    return unit > u' ' && !(unit >= u'\x7F' && unit <= u'\x9F') && !(unit >= u'\u2000' && unit <= u'\u200A');
}

} // namespace textengine
