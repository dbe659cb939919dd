#pragma once

#include "platform/launcher/PWApplicationLauncher.h"

#include <memory>
#include <string>
#include <vector>

/// Installed as the launcher while it lives; keeps every address that the launcher would have opened.
class RecordingLauncher {
public:
    RecordingLauncher() {
        auto launcher = std::make_unique<Launcher>(mOpened);
        mPrevious = PWApplicationLauncher::ExchangeInstance(std::move(launcher));
    }
    ~RecordingLauncher() { PWApplicationLauncher::ExchangeInstance(std::move(mPrevious)); }
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    [[nodiscard]] const std::vector<std::string>& Opened() const { return *mOpened; }

private:
    using Log = std::shared_ptr<std::vector<std::string>>;

    class Launcher final : public PWApplicationLauncher {
    public:
        explicit Launcher(Log log) : mLog(std::move(log)) {}

    protected:
        void OpenURL(const std::string& url) override { mLog->push_back(url); }

    private:
        Log mLog;
    };

    Log mOpened = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<PWApplicationLauncher> mPrevious;
};
