#pragma once

#include "formats/Formats.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"
#include "xml/XMLFormat.h"

/// The services that reading needs, with no display and no clock.
struct FuzzEnvironment {
    FuzzEnvironment() {
        InstallXMLFormat();
        InstallFormats();
    }

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
};
