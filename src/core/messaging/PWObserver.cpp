#include "core/messaging/PWObserver.h"

#include "core/async/PWAsync.h"
#include "core/messaging/PWNotificationCenter.h"

PWObserver::~PWObserver() {
    if (pw::async::IsMainThread())
        PWNotificationCenter::GetDefaultNotificationCenter()->ForgetObserver(this);
}
