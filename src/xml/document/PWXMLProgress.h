#pragma once

#include "core/messaging/PWProgressInterface.h"
#include "platform/progress/PWProgressUpdater.h"

/// Shows how far the reading of a document has come, for as long as it lives.
class PWXMLProgress : private PWProgressInterface {
public:
    PWXMLProgress(const std::string& name, int elementCount);
    ~PWXMLProgress() override;

    /// One more element has been read. Only every twentieth is announced.
    static void ReportProgress();

private:
    void StartProgress(const PWGenericRange<int>&) override {}
    void IncrementProgress(int step) override { SetProgressPosition(mPosition + step); }
    void SetProgressText(const std::string&) override {}
    void SetProgressPosition(int position) override;
    void StopProgress() override {}

    PWProgressUpdater mDisplay;
    int mElementCount;
    int mPosition = 0;
};
