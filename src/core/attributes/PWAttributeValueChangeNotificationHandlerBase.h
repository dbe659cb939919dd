#pragma once

#include "core/attributes/PWValueBase.h"
#include "core/messaging/PWNotificationCenter.h"

/// The base of whatever watches single attribute values: its `Notify` hears of every change of those.
class PWAttributeValueChangeNotificationHandlerBase : public PWObserver {
public:
    void registerObserveration(const PWValueBase* value) {
        pw::Notifications().AddObserver(this, notifications::kAttributeValueChanged, value);
    }
    void unregisterObservation() { pw::Notifications().RemoveObserver(this); }
};
