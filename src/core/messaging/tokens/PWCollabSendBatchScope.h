#pragma once

#include "core/PWAbstractSingleton.h"

/// Where the operations of a burst wait to be sent together: a collaboration session installs one in
/// `PWAbstractSingleton<PWCollabSendBatchSource>` for as long as it lasts. Batches nest; closing the outermost
/// sends what waited.
class PWCollabSendBatchSource {
public:
    virtual ~PWCollabSendBatchSource() = default;

    /// False when no batch could be opened.
    virtual bool BeginSendBatch() = 0;
    /// False when no batch was open.
    virtual bool EndSendBatch() = 0;
};

/// Holds a send batch open for its life, so that the operations of a burst travel together. Outside a session
/// it does nothing.
class PWCollabSendBatchScope {
public:
    PWCollabSendBatchScope() : mSource(PWAbstractSingleton<PWCollabSendBatchSource>::GetInstance()) {
        mOpened = mSource && mSource->BeginSendBatch();
    }
    ~PWCollabSendBatchScope() {
        if (mOpened)
            mSource->EndSendBatch();
    }
    PWCollabSendBatchScope(const PWCollabSendBatchScope&) = delete;
    PWCollabSendBatchScope& operator=(const PWCollabSendBatchScope&) = delete;

private:
    PWCollabSendBatchSource* mSource;
    bool mOpened = false;
};
