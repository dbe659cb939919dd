#pragma once

#include "core/messaging/PWObserver.h"

/// Counts the scripts begun from the stock templates beside the program: each document opened from a file in one of
/// the Templates folder's subfolders is reported as a "New Document Created" usage event, named after its template.
/// What the writer's own templates make, and what any other file opens, is not reported.
class PWFeatureObserver : public PWObserver {
public:
    PWFeatureObserver();
    PWFeatureObserver(const PWFeatureObserver&) = delete;
    PWFeatureObserver& operator=(const PWFeatureObserver&) = delete;

    void Notify(const PWNotification& notification) override;

private:
    bool mReporting = true;
};
