#pragma once

#include "core/geometry/PWGenericRange.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>

/// A stretch of a text, in UTF-16 units.
using PWRange = PWGenericRange<int>;

enum class EmbedExportMode;

enum class WalkDirection { Forward = 0, Backward = 1 };

/// What reading a text does with characters that are struck out or hidden. The length never changes.
enum class OmittedText {
    Keep = 0,
    PadAtEnd = 1,  ///< Struck characters are left out, and as many spaces appended.
    ZeroWidth = 2, ///< Struck and hidden characters become zero-width spaces.
};

/// How the characters of a range are read. By default they come as they are stored, an object as "[]".
struct PWTextOptions {
    /// Runs in a capitals or lower-case style come as they show.
    bool applyCase = false;
    bool removeEmbeds = false;
    OmittedText omitted = OmittedText::Keep;
    /// Any mode but `Drop` puts each object's export text in its place.
    EmbedExportMode embedText{};
};

/// The words alone, and the words as the page shows them.
inline constexpr PWTextOptions kWithoutEmbeds{.removeEmbeds = true};
inline constexpr PWTextOptions kAsDisplayed{.applyCase = true, .removeEmbeds = true};

enum class SelectionUnit { Character = 0, Line = 1, Word = 2, LineEnd = 3, Document = 6 };

/// The flags of the `PWTextEvent` that a text's listener gets.
struct TextUpdate {
    enum : int {
        Text = 0x1,
        Selection = 0x2,
        Appearance = 0x4,
        Scrolled = 0x8,
        Refresh = 0x10,
        AroundSelection = 0x40,
        TextAtSelection = Text | AroundSelection,
    };
};

/// The names of the kinds of data that can be dropped or pasted into a text.
namespace datatypes {
inline constexpr char kScrap[] = "Penwick 12.0";
inline constexpr char kFileDrop[] = "15";
inline constexpr char kRichText[] = "Rich Text Format";
inline constexpr char kUnicodeText[] = "13";
inline constexpr char kPlainText[] = "public.utf8-plain-text";
/// Cards of the boards, which a script and a title page take as paragraphs.
inline constexpr char kBoardItems[] = "com.penwick.item.box";
} // namespace datatypes
