#pragma once

#include "core/PWAbstractSingleton.h"
#include "online/updates/PWUpdateChecker.h"

#include <string>

/// Help > Check for Updates, and the quiet check after start. One check runs at a time; what it finds is told
/// through the dialog factory, and a newer release through the platform's own window.
class PWUpdater : public PWAbstractSingleton<PWUpdater> {
public:
    /// Whether to check once, quietly, after each start.
    static constexpr char kCheckAutomaticallyKey[] = "Check For Updates Automatically";

    explicit PWUpdater(std::string ourVersion) : mOurVersion(std::move(ourVersion)) {}
    virtual ~PWUpdater() = default;
    PWUpdater(const PWUpdater&) = delete;
    PWUpdater& operator=(const PWUpdater&) = delete;

    /// Quietly, only a newer release is spoken of. A check asked for while one runs does nothing.
    void CheckForUpdates(bool quietly);
    [[nodiscard]] bool IsChecking() const { return mChecking; }
    [[nodiscard]] const std::string& GetOurVersion() const { return mOurVersion; }

    /// Whether the automatic check is on and has a feed to ask.
    [[nodiscard]] static bool ChecksAutomatically();

protected:
    /// Tells of the release, with its notes and a way to its download page.
    virtual void ShowNewerVersion(const PWUpdateItem& release) = 0;

private:
    std::string mOurVersion;
    bool mChecking = false;
};
