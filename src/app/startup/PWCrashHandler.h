#pragma once

#include "core/PWNoncopyable.h"
#include "core/errors/PWErrors.h"

#include <csignal>
#include <functional>
#include <memory>
#include <pthread.h>
#include <thread>

class QSocketNotifier;

/// While it lives, no failure goes by without unsaved work being written to the backup folder.
/// An exception that nobody caught is reported and the program goes on; a fatal signal, or a request to
/// terminate, ends it as it would have. A request to terminate is taken in the event loop; if the program is busy and
/// does not get there soon, its work is cut short there and then, as by a crash. It ends within two seconds of the
/// request, or once the rescue that has begun by then is done, twenty seconds at the most. There is one at a time.
class PWCrashHandler : pw::noncopyable {
public:
    /// `rescue` backs up the open documents and shows nothing.
    explicit PWCrashHandler(std::function<void()> rescue);
    ~PWCrashHandler();

private:
    static void OnFatalSignal(int signal);
    static void OnTerminationSignal(int signal);
    static void OnBusyTermination(int signal, siginfo_t* cause, void* context);
    /// Sees that a request to terminate is carried out, on a thread of its own, since the main one may be busy.
    void WatchForTermination() const;
    void HandleException(const std::exception& exception);
    void HandleUnknownException();
    void Report(const std::string& description);

    std::function<void()> mRescue;
    pw::UnhandledExceptionHandler mPreviousHandler;
    std::unique_ptr<char[]> mSignalStack;
    /// Carries a request to terminate out of its signal handler and into the event loop.
    int mTerminationEvent;
    std::unique_ptr<QSocketNotifier> mTerminationNotifier;
    pthread_t mMainThread;
    /// Tells the watch that a request came, or that the handler goes.
    int mWatchEvent;
    std::thread mWatch;
    bool mReporting = false;
};
