#include "core/messaging/PWSubject.h"

#include "core/async/PWAsync.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"

PWSubject::~PWSubject() {
    if (pw::async::IsMainThread())
        pw::RunGuarded([this] { PWNotificationCenter::GetDefaultNotificationCenter()->ForgetSender(this); });
}
