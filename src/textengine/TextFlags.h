#pragma once

#include <cstdint>

#include "textengine/Flags.h"

namespace textengine {

/// The attribute word of a text. The values are stored in files.
enum class TextAttribute : std::uint32_t {
    NoWrap = 0x1,
    CrLfPairs = 0x2,
    NoLeading = 0x4,
    NoCaret = 0x8,
    ExternalScroll = 0x10,
    CountLines = 0x20,
    HideHiddenText = 0x40,
    ShowInvisibles = 0x80,
    BoundsIncludeExclusion = 0x100,
    FormatChanged = 0x400,
    SmartQuotes = 0x800,
    WordsWithoutBlanks = 0x1000,
    NoSoftHyphenBreaks = 0x2000,
    SavingWithoutLines = 0x8000,
    HiliteInactive = 0x10000,
    CaretInactive = 0x20000,
    CaretShown = 0x40000,
    ScaleDevicePoints = 0x80000,
    DrawingOffscreen = 0x100000,
    ForeignDevice = 0x200000,
    SharedDevice = 0x800000,
    EndsWithParBreak = 0x1000000,
    PageLayoutChanged = 0x2000000,
    HidePictures = 0x4000000,
    CaretExists = 0x8000000,
    FixedTabWidth = 0x10000000,
    Loading = 0x20000000,
    PlainLines = 0x40000000, ///< forces `NoWrap` and `CrLfPairs` on
    LayoutDirty = 0x80000000,
};
template <>
inline constexpr bool kIsFlagEnum<TextAttribute> = true;
using TextAttributes = Flags<TextAttribute>;

/// The second attribute word of a text. The values are stored in files.
enum class TextAttribute2 : std::uint32_t {
    ApplyingSheet = 0x100,
    KeepStylesOnLoad = 0x200,
    KeepParagraphsOnLoad = 0x400,
    KeepFontsOnLoad = 0x800,
    NeverPurge = 0x1000, ///< records that fall out of use stay
    CheckOverflow = 0x2000,
    UnicodeFile = 0x4000,
    BytesAsUnits = 0x8000, ///< 8-bit text is widened byte for byte, whatever the format word says
    BlinkWhileInactive = 0x10000,
    Dragging = 0x40000,
    NoHorizontalScroll = 0x80000,
    NoVerticalScroll = 0x100000,
    UndoInProgress = 0x200000,
    PagePassPending = 0x400000,
    UnicodeSource = 0x800000,
    IgnoreTargetStyles = 0x1000000,
    SettingSelection = 0x2000000,
};
template <>
inline constexpr bool kIsFlagEnum<TextAttribute2> = true;
using TextAttributes2 = Flags<TextAttribute2>;

/// What a text takes from another one instead of having its own.
enum class Sharing : std::uint32_t {
    Records = 0x1,
    Device = 0x2,
    VisibleArea = 0x4,
    PageArea = 0x8,
    ExclusionArea = 0x10,
};
template <>
inline constexpr bool kIsFlagEnum<Sharing> = true;

/// The groups of file keys that saving and loading leave out.
enum class FileFilter : std::uint32_t {
    Characters = 0x1,
    Styles = 0x2,
    Paragraphs = 0x4,
    DocInfo = 0x8,
    PageArea = 0x10,
    NamedStyles = 0x400,
};
template <>
inline constexpr bool kIsFlagEnum<FileFilter> = true;

} // namespace textengine
