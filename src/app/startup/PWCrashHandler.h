#pragma once

#include "core/PWNoncopyable.h"
#include "core/errors/PWErrors.h"

#include <functional>
#include <memory>

class QSocketNotifier;

/// While it lives, no failure goes by without unsaved work being written to the backup folder.
/// An exception that nobody caught is reported and the program goes on; a fatal signal, or a request to
/// terminate, ends it as it would have. There is one at a time.
class PWCrashHandler : pw::noncopyable {
public:
    /// `rescue` backs up the open documents and shows nothing.
    explicit PWCrashHandler(std::function<void()> rescue);
    ~PWCrashHandler();

private:
    static void OnFatalSignal(int signal);
    static void OnTerminationSignal(int signal);
    void HandleException(const std::exception& exception);
    void HandleUnknownException();
    void Report(const std::string& description);

    std::function<void()> mRescue;
    pw::UnhandledExceptionHandler mPreviousHandler;
    std::unique_ptr<char[]> mSignalStack;
    /// Carries a request to terminate out of its signal handler and into the event loop.
    int mTerminationEvent;
    std::unique_ptr<QSocketNotifier> mTerminationNotifier;
    bool mReporting = false;
};
