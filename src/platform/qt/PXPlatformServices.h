#pragma once

#include "core/PWNoncopyable.h"

#include <memory>

class PXEventLoop;

/// Installs every platform service, and shuts down every singleton when it ends.
/// main() makes one right after the QApplication, and lets it outlive all windows and documents.
class PXPlatformServices : pw::noncopyable {
public:
    enum class Mode {
        Interactive,
        /// Nobody is there: messages go to standard error, questions get the safe answer, and preferences are
        /// read but never written.
        Headless,
    };

    explicit PXPlatformServices(Mode mode = Mode::Interactive);
    ~PXPlatformServices();

private:
    std::unique_ptr<PXEventLoop> mEventLoop;
};
