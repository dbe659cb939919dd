#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/messaging/PWObserver.h"

#include <string>

/// Base of a display that follows the progress notifications, from whatever sender, for as long as it lives.
class PWProgressInterface : public PWObserver {
public:
    static constexpr int kFinishedPosition = 100;

    void Notify(const PWNotification& notification) override;

    virtual void StartProgress(const PWGenericRange<int>& range) = 0;
    virtual void IncrementProgress(int step) = 0;
    virtual void SetProgressText(const std::string& text) = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void StopProgress() { SetProgressPosition(kFinishedPosition); }

protected:
    PWProgressInterface();
};
