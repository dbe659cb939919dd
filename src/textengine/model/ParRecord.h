#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "textengine/Types.h"
#include "textengine/hooks/Procedures.h"
#include "textengine/model/FieldMask.h"

namespace textengine {

enum class Alignment : std::int16_t { Left = 0, Center = 1, Right = 2, Justify = 3 };

enum class ParFlag : std::uint16_t {
    KeepTogether = 0x1,
    KeepWithNext = 0x2,
    NewPage = 0x4,
    NotSaved = 0x200,
    RewrapOnDelete = 0x400,
};
template <>
inline constexpr bool kIsFlagEnum<ParFlag> = true;
using ParFlags = Flags<ParFlag>;

enum class TabKind : std::uint16_t { None = 0, Left = 1, Center = 2, Right = 3, Decimal = 4 };

struct TabStop {
    /// In a file the kind has the low twelve bits of a word and the flags the rest.
    static constexpr std::uint32_t kKindBits = 0xFFF;

    TabKind kind = TabKind::None;
    std::int32_t position = 0; ///< from the text's tab origin; a paragraph has one stop to a position
    std::int32_t leader = 0;   ///< the character that fills the gap, or 0
    std::uint32_t flags = 0;   ///< the owner's, above `kKindBits`
    std::int32_t value = 0;    ///< the owner's

    friend bool operator==(const TabStop&, const TabStop&) = default;
};
inline constexpr std::size_t kMaxTabStops = 32;

/// The sixteen bytes of a UUID; all zero is no identity.
using ParIdentity = std::array<std::uint8_t, 16>;

/// A paragraph format. Each is stored once in a text, and runs name it by index.
struct ParRecord {
    static constexpr std::int32_t kDefaultTabSpacing = 24;

    Alignment alignment = Alignment::Left;
    std::int16_t direction = 0; ///< -1 is right to left, 0 the default direction
    ParFlags flags;
    std::int16_t outlineLevel = 0;
    std::int16_t canHide = 0;
    ParIdentity identity{};
    std::vector<TabStop> tabs; ///< at most `kMaxTabStops`, in no particular order
    SheetId sheetId = 0;
    std::int32_t namedStyleIndex = 0;
    std::int32_t defaultTabSpacing = kDefaultTabSpacing;
    std::int32_t leftIndent = 0;
    std::int32_t rightIndent = 0;
    std::int32_t firstIndent = 0;   ///< relative to the left indent
    std::int32_t lineSpacing = 0;   ///< 16.16 multiple of the line height; 0 is single
    std::int32_t extraLeading = 0;  ///< added to every line
    std::int32_t atLeastHeight = 0; ///< 0 is none
    std::int32_t minLineHeight = 0;
    std::int32_t spaceBefore = 0;
    std::int32_t spaceAfter = 0;
    std::int32_t leftAdjust = 0;
    std::int32_t rightAdjust = 0;
    std::array<std::int32_t, 2> procValues{}; ///< the owner's, for its procedures
    ParProcs procs{};
    bool isSheet = false;

    friend bool operator==(const ParRecord&, const ParRecord&) = default;
};

enum class ParField : std::uint8_t {
    Alignment,
    Direction,
    Flags,
    OutlineLevel,
    CanHide,
    Identity,
    Tabs,
    SheetId,
    NamedStyleIndex,
    DefaultTabSpacing,
    LeftIndent,
    RightIndent,
    FirstIndent,
    LineSpacing,
    ExtraLeading,
    AtLeastHeight,
    MinLineHeight,
    SpaceBefore,
    SpaceAfter,
    LeftAdjust,
    RightAdjust,
    ProcValues,
    Procs,
    Count
};
using ParMask = FieldMask<ParField>;

/// The fields in which the two agree.
[[nodiscard]] ParMask BuildRecordMask(const ParRecord& a, const ParRecord& b);
/// Copies the masked fields; true when a value changed.
bool CopyMaskedFields(ParRecord& destination, const ParRecord& source, const ParMask& mask);
[[nodiscard]] bool MatchRecord(const ParRecord& record, const ParRecord& pattern, const ParMask& mask);
[[nodiscard]] std::size_t HashRecord(const ParRecord& paragraph);

} // namespace textengine
