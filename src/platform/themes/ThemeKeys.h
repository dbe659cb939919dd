#pragma once

#include <string_view>

/// The names of the built-in themes, as the preferences store them.
namespace PWThemeIdConstants {

inline constexpr char kFileMode[] = "Day Mode";
inline constexpr char kNightMode[] = "Night Mode";
inline constexpr char kMidnightMode[] = "Midnight Mode";
/// The day colours, for paper. It is never offered to the user.
inline constexpr char kPrintingMode[] = "Printing Mode";
/// Not a theme, but the choice to follow the desktop.
inline constexpr char kSystemMode[] = "System";

} // namespace PWThemeIdConstants

/// The roles for which every theme has a colour.
namespace themes {

inline constexpr char kBackgroundColor[] = "BackgroundColor";
inline constexpr char kPageColor[] = "PageColor";
inline constexpr char kBorderStrokeColor[] = "BorderStrokeColor";
inline constexpr char kTextColor[] = "TextColor";
inline constexpr char kStateBoxBgColor[] = "StateBoxBgColor";
inline constexpr char kRulerBkgColor[] = "RulerBkgColor";
inline constexpr char kRulerOutlineColor[] = "RulerOutlineColor";
inline constexpr char kBoardBkgColor[] = "BoardBkgColor";
inline constexpr char kBoardForeColor[] = "BoardForeColor";
inline constexpr char kBeatBkgColor[] = "BeatBkgColor";
inline constexpr char kConnectionBkgColor[] = "ConnectionBkgColor";
inline constexpr char kOENumberLineBackgroundColor[] = "OENumberLineBackgroundColor";
inline constexpr char kOELaneBackgroundColor[] = "OELaneBackgroundColor";
inline constexpr char kOELaneGridColor[] = "OELaneGridColor";
inline constexpr char kControlTextColor[] = "ControlTextColor";
inline constexpr char kHelperTextColor[] = "HelperTextColor";

} // namespace themes

namespace notifications {

/// Posted by whoever changes the current theme for the user.
inline constexpr std::string_view kThemeChanged = "Theme changed";

} // namespace notifications
