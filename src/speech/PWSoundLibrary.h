#pragma once

#include "speech/PWSpeechClip.h"

#include <cstdint>
#include <functional>
#include <memory>

/// Clips heard through the desktop's default sound output. It lives in the module kSoundModule, with the sound
/// libraries that it brings, so that only a program that plays a clip loads them. Only standard types and the clip
/// cross between the two. Made, used and deleted on the UI thread.
class PWAudibleOutput {
public:
    virtual ~PWAudibleOutput() = default;

    /// Drops whatever was playing and starts the clip, or holds it at its start while suspended. False, with nothing
    /// playing, where the desktop has no output or it will not take the clip's format. `heard` is called on the UI
    /// thread, never inside a call to the output, once the clip has been heard through; never for a clip that was
    /// stopped or replaced first.
    [[nodiscard]] virtual bool Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended,
                                     std::function<void()> heard) = 0;
    virtual void Stop() = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    /// Frames of the clip under way heard so far, up to its end; 0 without a clip.
    [[nodiscard]] virtual std::int64_t GetPlayedFrames() const = 0;
};

/// What the module's one entry point hands out.
class PWSoundLibrary {
public:
    [[nodiscard]] virtual std::unique_ptr<PWAudibleOutput> MakeOutput() const = 0;
    /// Whether the desktop has a sound output at all.
    [[nodiscard]] virtual bool HasOutputDevice() const = 0;

protected:
    ~PWSoundLibrary() = default;
};

inline constexpr char kSoundModule[] = "penwick-sound";
/// `const PWSoundLibrary* PWGetSoundLibrary()`, never null.
inline constexpr char kSoundLibraryEntry[] = "PWGetSoundLibrary";
using PWGetSoundLibraryEntry = const PWSoundLibrary*();
