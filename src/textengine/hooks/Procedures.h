#pragma once

#include "textengine/Types.h"
#include "textengine/characters/CharInfo.h"

#include <span>
#include <string_view>

namespace textengine {

struct LineDrawing;
struct RunDrawing;
enum class ParField : std::uint8_t;
template <typename Field>
class FieldMask;

enum class MousePhase { Down = 0, Moved = 1, Up = 2 };

/// How a selection is made or changed.
enum class Modifier : std::uint16_t {
    Extend = 0x1,
    Words = 0x2,
    Paragraphs = 0x4,
    Lines = 0x8,
    Box = 0x10,
    AddPair = 0x20,
    StyleRuns = 0x40,
    /// By the stretches between control characters.
    Units = 0x80,
    /// A click takes the boundary before the point rather than the nearest.
    FloorHit = 0x100,
    KeepAnchor = 0x4000,
};
template <>
inline constexpr bool kIsFlagEnum<Modifier> = true;
using Modifiers = Flags<Modifier>;

/// A step of the mouse on a style that tracks it itself.
struct StyleClick {
    MousePhase phase;
    Modifiers modifiers;
    /// The character that the button went down on.
    Offset offset;
    /// In text coordinates.
    Point point;
};

/// A tab that a line has reached.
struct TabQuery {
    const ParRecord& paragraph;
    double position;
    /// The left edge of the line's page area.
    double lineLeft;
    /// The width of what follows the tab, up to the next control character and up to a decimal point before that.
    double followingWidth;
    double widthToDecimalPoint;
};

/// Where a tab ends, never before where it starts, and what fills it.
struct TabResult {
    double end = 0;
    char16_t leader = 0;
};

/// What a character style does. The last group may be null.
struct StyleProcs {
    /// Sets the style's ascent, descent and leading.
    void (*initialize)(TextRecord&, StyleRecord&, const FontRecord&) = nullptr;
    /// Gives each unit of a run its advance.
    void (*measure)(TextRecord&, const StyleRecord&, const FontRecord&, std::u16string_view characters,
                    std::span<double> advances) = nullptr;
    CharInfo (*charInfo)(TextRecord&, const CharQuery&, CharInfo asked) = nullptr;
    void (*draw)(TextRecord&, RunDrawing&) = nullptr;

    /// Adjusts a style that is about to be typed in at the offset; true when it changed it.
    bool (*filter)(TextRecord&, StyleRecord&, Offset) = nullptr;
    /// The record has entered a text's pool, from the source text if there is one.
    void (*duplicate)(TextRecord* source, TextRecord&, RecordMessage, StyleRecord&) = nullptr;
    void (*dispose)(TextRecord&, RecordMessage, StyleRecord&) = nullptr;
    /// A run is about to exchange one record for another.
    void (*change)(TextRecord&, const StyleRecord& from, StyleRecord& to) = nullptr;
    /// Called on the copy that is written to a file.
    void (*prepareForFile)(TextRecord&, StyleRecord&) = nullptr;
    /// Text in the style has arrived or is about to go.
    void (*copyText)(TextRecord&, RecordMessage, const StyleRecord&, OffsetRange) = nullptr;
    void (*deleteText)(TextRecord&, RecordMessage, const StyleRecord&, OffsetRange) = nullptr;
    /// Anything but 0 takes the mouse away from selecting.
    int (*click)(TextRecord&, const StyleRecord&, const StyleClick&) = nullptr;
    void (*activate)(TextRecord&, const StyleRecord&, OffsetRange run, bool active) = nullptr;

    bool operator==(const StyleProcs&) const = default;
};

/// What a paragraph format does. All but `tab` may be null.
struct ParProcs {
    /// Draws what goes around a line, after its text.
    void (*lineExtras)(TextRecord&, const LineDrawing&) = nullptr;
    /// Draws what lies behind a line. The page has been filled with its colour.
    void (*lineBackground)(TextRecord&, const LineDrawing&) = nullptr;
    TabResult (*tab)(TextRecord&, const TabQuery&) = nullptr;
    void (*tabLeader)(TextRecord&, RunDrawing&) = nullptr;
    /// The record has entered a text's pool, from the source text if there is one.
    void (*duplicate)(TextRecord* source, TextRecord&, RecordMessage, ParRecord&) = nullptr;
    void (*dispose)(TextRecord&, RecordMessage, ParRecord&) = nullptr;
    /// A paragraph is about to exchange one record for another.
    void (*change)(TextRecord&, const ParRecord& from, ParRecord& to) = nullptr;
    /// The sheet that the record was made from is being replaced; the mask names the fields that will follow it.
    void (*merge)(TextRecord&, const ParRecord& sheet, ParRecord& record, FieldMask<ParField>& mask) = nullptr;
    /// Called on the copy of a sheet that is about to be applied.
    void (*apply)(TextRecord&, ParRecord&) = nullptr;

    bool operator==(const ParProcs&) const = default;
};

[[nodiscard]] StyleProcs DefaultStyleProcs();
[[nodiscard]] ParProcs DefaultParProcs();

[[nodiscard]] TabResult DefaultTabProc(TextRecord& text, const TabQuery& query);

} // namespace textengine
