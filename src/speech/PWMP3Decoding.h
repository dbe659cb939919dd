#pragma once

#include "speech/PWSpeechClip.h"

#include <string>
#include <string_view>

namespace pw::speech {

/// The sound of an MP3 file's bytes, mixed down to mono 16-bit samples. What does not decode gives an empty clip.
[[nodiscard]] PWSpeechClip DecodeMP3(std::string_view bytes);
/// The same for the whole of a file; one that cannot be read gives an empty clip.
[[nodiscard]] PWSpeechClip DecodeMP3File(const std::string& path);

} // namespace pw::speech
