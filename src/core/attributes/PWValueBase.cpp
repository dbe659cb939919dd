#include "core/attributes/PWValueBase.h"

#include "core/PWImmortal.h"
#include "core/messaging/PWNotificationCenter.h"

namespace {

struct DefaultDelegate {
    std::shared_ptr<PWValueBaseDelegate> delegate = std::make_shared<PWValueBaseDelegate>();
};

} // namespace

void PWValueBaseDelegate::ValueChanged(PWValueBase& value) {
    pw::Notifications().PostGenericNotification(notifications::kAttributeValueChanged, &value);
}

std::weak_ptr<PWValueBaseDelegate> PWValueBaseDelegate::GetDefaultDelegate() {
    return pw::Immortal<DefaultDelegate>().delegate;
}

void PWValueBase::NotifyChanged() {
    if (const auto delegate = mDelegate.lock())
        delegate->ValueChanged(*this);
}
