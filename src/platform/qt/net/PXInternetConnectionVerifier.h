#pragma once

#include "core/scheduling/PWPeriodicAction.h"

#include <string_view>

namespace notifications {
inline constexpr std::string_view kNoNetworkConnection = "No network connection";
} // namespace notifications

/// Asks every half minute whether the machine is online. The first time that it is not, it posts
/// notifications::kNoNetworkConnection and stops checking. It starts out checking.
class PXInternetConnectionVerifier : public PWPeriodicAction, public PWAbstractSingleton<PXInternetConnectionVerifier> {
public:
    PXInternetConnectionVerifier() { StartCheck(); }

    void StartCheck();
    void StopCheck() { mInvoker.reset(); }
    [[nodiscard]] virtual bool CheckConnection() const;

    static void SendConnectionError();
    /// Logs that a web page failed to load.
    static void LogConnectionError(int errorStatus, int httpStatus);

    void PerformAction() override;

private:
    /// Held only while checking.
    PWPeriodicActionFactory::Invoker mInvoker;
};
