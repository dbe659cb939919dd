#include "core/async/PWNotifyMainThread.h"

#include "core/async/PWAsync.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWObserver.h"

void PWNotifyMainThread::Notify() const {
    pw::async::RunOnMainThreadAsync([weakObserver = std::weak_ptr(mObserver)] {
        if (const auto observer = weakObserver.lock())
            (*observer)->Notify(PWNotification());
    });
}
