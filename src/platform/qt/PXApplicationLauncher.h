#pragma once

#include "platform/launcher/PWApplicationLauncher.h"

/// Hands links to the desktop.
class PXApplicationLauncher : public PWApplicationLauncher {
protected:
    void OpenURL(const std::string& url) override;
};
