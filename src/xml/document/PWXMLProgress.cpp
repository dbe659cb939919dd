#include "xml/document/PWXMLProgress.h"

#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWProgressMessages.h"

#include <algorithm>

namespace {

constexpr int kElementsPerStep = 20;

} // namespace

PWXMLProgress::PWXMLProgress(const std::string& name, int elementCount) : mElementCount(elementCount) {
    mDisplay.StartProgress("Opening " + name, elementCount);
}

PWXMLProgress::~PWXMLProgress() {
    pw::RunGuarded([this] {
        pw::Notifications().PostGenericNotification(notifications::kStopProgress);
        mDisplay.StopProgress();
    });
}

void PWXMLProgress::ReportProgress() {
    static int sUnannounced = 0;
    if (++sUnannounced < kElementsPerStep)
        return;
    sUnannounced = 0;
    // A text that is being filled silences every notification; this one is to get through.
    const PWNotificationCenter::ScopedIgnore onlyProgress(true, {notifications::kIncrementProgress});
    pw::Notifications().PostNotification(PWProgressMessages::PWIncrementProgressMessage(kElementsPerStep, {}));
}

void PWXMLProgress::SetProgressPosition(int position) {
    mPosition = std::min(position, mElementCount);
    mDisplay.UpdateProgress(mPosition);
}
