#pragma once

#include "core/messaging/tokens/PWCollabSendBatchScope.h"

#include <string>
#include <vector>

/// Stands in for a session's controller: notes each send batch that it is asked to open or close, as "begin" and
/// "end".
class RecordingBatchSource : public PWCollabSendBatchSource {
public:
    explicit RecordingBatchSource(std::vector<std::string>& log) : mLog(log) {}

    bool BeginSendBatch() override {
        mLog.push_back("begin");
        return true;
    }
    bool EndSendBatch() override {
        mLog.push_back("end");
        return true;
    }

private:
    std::vector<std::string>& mLog;
};
