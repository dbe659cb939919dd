#pragma once

#include "formats/Formats.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"
#include "xml/XMLFormat.h"

#include <cstddef>
#include <vector>

/// Hashes of what is known, in a table made once: neither a look-up nor an addition allocates, for the fuzzer runs
/// again, to look for a leak, every input whose run allocated more than it freed. A hash takes the slot of another.
class KnownHashes {
public:
    explicit KnownHashes(std::size_t slots) : mSlots(slots) {}

    [[nodiscard]] bool Contains(std::size_t hash) const { return mSlots[hash % mSlots.size()] == Marked(hash); }
    void Add(std::size_t hash) { mSlots[hash % mSlots.size()] = Marked(hash); }

private:
    /// An empty slot holds 0, which no marked hash is.
    static std::size_t Marked(std::size_t hash) { return hash | 1; }

    std::vector<std::size_t> mSlots;
};

/// The services that reading needs, with no display and no clock. There is one at a time.
struct FuzzEnvironment {
    FuzzEnvironment() {
        InstallXMLFormat();
        InstallFormats();
        sCurrent = this;
    }
    ~FuzzEnvironment() { sCurrent = nullptr; }
    FuzzEnvironment(const FuzzEnvironment&) = delete;
    FuzzEnvironment& operator=(const FuzzEnvironment&) = delete;

    /// Where the targets that read files put them: one folder for every run, made once.
    [[nodiscard]] static const TemporaryFolder& Files() { return sCurrent->files; }
    /// The saved files that have been parsed and accepted, by their hashes.
    [[nodiscard]] static KnownHashes& AcceptedFiles() { return sCurrent->acceptedFiles; }

    /// Drops what the stand-ins remember of a run, which nothing reads. Kept, it grows with every message that a reader
    /// shows, and a run that leaves more allocations than it frees is run again and the whole heap searched for a leak.
    static void ForgetRun() {
        const FakePlatform& platform = sCurrent->platform;
        platform.dialogs->messages.clear();
        platform.dialogs->threeButtonMessages.clear();
        platform.dialogs->inputRequests.clear();
        platform.dialogs->percents.clear();
        platform.liaison->statusTexts.clear();
    }

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    TemporaryFolder files;
    KnownHashes acceptedFiles{kAcceptedFileSlots};

private:
    static constexpr std::size_t kAcceptedFileSlots = 1 << 18;
    static inline FuzzEnvironment* sCurrent = nullptr;
};
