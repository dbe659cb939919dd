#pragma once

#include "online/updates/PWUpdater.h"

class QDialog;

/// Tells of a newer release in a window of its own: its version, its notes and its download page. Penwick
/// installs nothing itself; the system's package tools do.
class PXUpdater final : public PWUpdater {
public:
    static constexpr char kWindowName[] = "UpdateWindow";

    using PWUpdater::PWUpdater;

protected:
    void ShowNewerVersion(const PWUpdateItem& release) override;
};
