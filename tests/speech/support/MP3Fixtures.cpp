#include "tests/speech/support/MP3Fixtures.h"

#include "tests/core/support/TemporaryFolder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

std::string EncodeToneAsMP3(int milliseconds, double frequency) {
    constexpr int kRate = 22050;
    const int frames = kRate * milliseconds / 1000;
    std::string pcm;
    for (int frame = 0; frame < frames; ++frame) {
        const auto sample = static_cast<std::int16_t>(
            std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * frequency * frame / kRate)));
        pcm.push_back(static_cast<char>(sample & 0xFF));
        pcm.push_back(static_cast<char>((sample >> 8) & 0xFF));
    }
    const TemporaryFolder folder;
    const std::string raw = folder.Write("tone.raw", pcm);
    const std::string mp3 = folder.Path("tone.mp3");
    const std::string command =
        "lame --quiet -r -s 22.05 --bitwidth 16 --signed --little-endian -m m '" + raw + "' '" + mp3 + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    return folder.Read("tone.mp3");
}
