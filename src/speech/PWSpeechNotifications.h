#pragma once

#include <string_view>

namespace speech {

/// The voice sheet has opened: whatever is being read stops.
inline constexpr std::string_view kEditingVoices = "Editing Voices";
/// A table read has heard one clip to its end. No sender.
inline constexpr std::string_view kFinishedSpeaking = "Finished Speaking";

/// Where premium audio and voice previews are fetched, three at a time.
inline constexpr const char* kVoicePool = "com.penwick.voice";
/// Where table-read exports are written, one after the other.
inline constexpr const char* kExportQueue = "com.penwick.tableread.export";

} // namespace speech
