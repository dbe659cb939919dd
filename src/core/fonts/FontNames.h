#pragma once

#include <functional>
#include <string>

/// The faces that the program names itself.
namespace fontnames {

inline constexpr char kCourier[] = "Courier Penwick";
inline constexpr char kCJK[] = "Sans Mono CJK Penwick";
inline constexpr char kDevanagari[] = "Sans Devanagari Penwick";
inline constexpr char kSymbols[] = "PWGlyphs";
/// Stands for whichever font the desktop uses in its controls.
inline constexpr char kDefaultGui[] = "DefaultGuiFont";
inline constexpr char kArial[] = "Arial";
inline constexpr char kCourierNew[] = "Courier New";
inline constexpr char kTimes[] = "Times New Roman";

/// The application's default face; empty while no source is set.
[[nodiscard]] std::string GetDefault();
/// Set by the application object for as long as it lives.
void SetDefaultSource(std::function<std::string()> source);

} // namespace fontnames
