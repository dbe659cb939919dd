#pragma once

#include "core/geometry/PWGenericRange.h"

#include <cstdint>
#include <vector>

/// One text made into sound: mono 16-bit samples and where each word begins in them.
struct PWSpeechClip {
    struct Word {
        /// In UTF-16 units of the text that was spoken.
        PWGenericRange<int> range;
        std::int64_t frame = 0;
    };

    int sampleRate = 0;
    std::vector<std::int16_t> samples;
    /// In the order of their frames.
    std::vector<Word> words;

    [[nodiscard]] std::int64_t GetFrameCount() const { return static_cast<std::int64_t>(samples.size()); }
};
