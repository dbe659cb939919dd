#pragma once

#include <string>

/// The MP3 bytes of a tone of that many milliseconds, mono at 22,050 samples a second, as lame encodes it.
/// Empty when lame is not there to run.
[[nodiscard]] std::string EncodeToneAsMP3(int milliseconds, double frequency = 440.0);
