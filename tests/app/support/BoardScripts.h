#pragma once

#include <string>
#include <string_view>

/// Where the splitter lies, in pixels from the window's left, in a script that BesideTheBoard has made.
inline constexpr int kSplitterPosition = 400;

/// The script with those list items and boards, saved with the window split into the script and the Beat Board
/// side by side, the board's panel the active one.
[[nodiscard]] std::string BesideTheBoard(std::string xml, std::string_view boards = {});

/// One red beat on the Beat Board at that height, away from its left edge, red so that a picture of the screen shows
/// where it lies.
[[nodiscard]] std::string RedBeatAt(int top);
