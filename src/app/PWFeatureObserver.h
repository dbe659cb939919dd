#pragma once

#include "core/messaging/PWObserver.h"

#include <string>
#include <vector>

/// Counts the scripts begun from the stock templates beside the program: each document opened from a file in one of
/// the Templates folder's subfolders is reported as a "New Document Created" usage event, named after its template.
/// What the writer's own templates make, and what any other file opens, is not reported.
/// A script begun while the program starts is reported once the session has started, and only if it is still open:
/// the blank script that a message of the start had the window show with goes as the documents after it open, and
/// was never begun by the writer.
class PWFeatureObserver : public PWObserver {
public:
    PWFeatureObserver();
    PWFeatureObserver(const PWFeatureObserver&) = delete;
    PWFeatureObserver& operator=(const PWFeatureObserver&) = delete;

    void Notify(const PWNotification& notification) override;

private:
    struct Begun {
        std::string documentId;
        std::string templateName;
    };

    void WhenDocumentOpened(const PWNotification& notification);
    void ReportBegunWhileStarting();
    static void Report(const Begun& begun);

    bool mReporting = true;
    std::vector<Begun> mBegunWhileStarting;
};
