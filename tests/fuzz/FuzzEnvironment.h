#pragma once

#include "formats/Formats.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"
#include "xml/XMLFormat.h"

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

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    TemporaryFolder files;

private:
    static inline FuzzEnvironment* sCurrent = nullptr;
};
