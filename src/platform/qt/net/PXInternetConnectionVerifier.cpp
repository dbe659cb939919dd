#include "platform/qt/net/PXInternetConnectionVerifier.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {

constexpr double kChecksPerSecond = 1.0 / 30;

bool HasNetworkAddress() {
    return std::ranges::any_of(QNetworkInterface::allAddresses(), &QHostAddress::isGlobal);
}

} // namespace

void PXInternetConnectionVerifier::StartCheck() {
    if (!mInvoker)
        mInvoker = PWPeriodicActionFactory::GetInstance()->CreateTimerInvoker(this, kChecksPerSecond);
}

bool PXInternetConnectionVerifier::CheckConnection() const {
    using enum QNetworkInformation::Reachability;
    const auto reachability =
        QNetworkInformation::loadDefaultBackend() ? QNetworkInformation::instance()->reachability() : Unknown;
    return reachability == Unknown ? HasNetworkAddress() : reachability == Online;
}

void PXInternetConnectionVerifier::SendConnectionError() {
    pw::Notifications().PostGenericNotification(notifications::kNoNetworkConnection);
}

void PXInternetConnectionVerifier::LogConnectionError(int errorStatus, int httpStatus) {
    pw::Notifications().PostNotification(
        PWLogErrorMessage(std::to_string(errorStatus), [httpStatus] { return "HTTP: " + std::to_string(httpStatus); }));
}

void PXInternetConnectionVerifier::PerformAction() {
    if (!mInvoker || CheckConnection())
        return;
    StopCheck();
    SendConnectionError();
}
