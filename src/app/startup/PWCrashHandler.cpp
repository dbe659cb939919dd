#include "app/startup/PWCrashHandler.h"

#include "core/PWScopedHandler.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"
#include "platform/dialogs/PWHeadlessDialogFactory.h"
#include "platform/logs/CrashDump.h"

#include <QSocketNotifier>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};
/// Enough to write a document on, even when it was the ordinary stack that overflowed.
constexpr std::size_t kSignalStackBytes = 4 << 20;
/// A rescue that hangs, on a lock that the crash left held, is cut short after this many seconds.
constexpr unsigned kRescueTimeLimit = 20;

std::atomic<PWCrashHandler*> gHandler = nullptr;
std::atomic<int> gTerminationSignal = 0;

void Install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER | SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

PWCrashHandler::PWCrashHandler(std::function<void()> rescue)
    : mRescue(std::move(rescue)), mSignalStack(std::make_unique_for_overwrite<char[]>(kSignalStackBytes)),
      mTerminationEvent(eventfd(0, EFD_CLOEXEC)),
      mTerminationNotifier(std::make_unique<QSocketNotifier>(mTerminationEvent, QSocketNotifier::Read)) {
    gHandler = this;

    mPreviousHandler = pw::SetUnhandledExceptionHandler([this](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& exception) {
            HandleException(exception);
        } catch (...) {
            HandleUnknownException();
        }
    });

    const stack_t stack{.ss_sp = mSignalStack.get(), .ss_size = kSignalStackBytes};
    sigaltstack(&stack, nullptr);
    for (const int signal : kFatalSignals)
        Install(signal, OnFatalSignal);
    for (const int signal : kTerminationSignals)
        Install(signal, OnTerminationSignal);
    QObject::connect(mTerminationNotifier.get(), &QSocketNotifier::activated,
                     [] { OnFatalSignal(gTerminationSignal); });

    // Qt calls exit() when the display goes away under it.
    [[maybe_unused]] static const int registered = std::atexit([] {
        if (PWCrashHandler* handler = gHandler.exchange(nullptr))
            pw::RunGuarded(handler->mRescue);
    });
}

PWCrashHandler::~PWCrashHandler() {
    gHandler = nullptr;
    for (const int signal : kFatalSignals)
        std::signal(signal, SIG_DFL);
    for (const int signal : kTerminationSignals)
        std::signal(signal, SIG_DFL);
    const stack_t none{.ss_flags = SS_DISABLE};
    sigaltstack(&none, nullptr);

    mTerminationNotifier.reset();
    close(mTerminationEvent);
    pw::SetUnhandledExceptionHandler(std::move(mPreviousHandler));
}

/// Saving is not safe in a signal handler, but the process is lost anyway, and the rescue writes only new files.
void PWCrashHandler::OnFatalSignal(int signal) {
    if (PWCrashHandler* handler = gHandler.exchange(nullptr)) {
        alarm(kRescueTimeLimit);
        pw::SetUnhandledExceptionHandler({});
        pw::RunGuarded(handler->mRescue);
        if (std::ranges::count(kFatalSignals, signal) > 0) {
            const PWScopedInstance<PWDialogFactory> toStandardError(std::make_unique<PWHeadlessDialogFactory>());
            const siginfo_t cause{.si_signo = signal};
            WriteCrashDump("Crash", &cause);
        }
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void PWCrashHandler::OnTerminationSignal(int signal) {
    gTerminationSignal = signal;
    if (const PWCrashHandler* handler = gHandler)
        eventfd_write(handler->mTerminationEvent, 1);
}

void PWCrashHandler::HandleException(const std::exception& exception) {
    Report(pw::DescribeException(exception));
}

void PWCrashHandler::HandleUnknownException() {
    Report("An unknown error occurred.");
}

/// Later, from the event loop: the failure may have come from a painter, a destructor or another thread.
void PWCrashHandler::Report(const std::string& description) {
    const auto report = [this, description] {
        if (mReporting)
            return;
        const PWScopedHandler reporting([this] { mReporting = true; }, [this] { mReporting = false; });
        pw::Notifications().PostNotification(PWLogErrorMessage(description, {}));
        mRescue();
        PWDialogFactory::Message("Penwick could not finish that.",
                                 description + "\n\nAny unsaved work has been copied to the backup folder.",
                                 DialogChoices::OK, kErrorDialogType);
    };
    const auto guarded = [report] {
        try {
            report();
        } catch (const std::exception& exception) {
            qWarning("%s", exception.what()); // Reporting this in turn would never end.
        }
    };
    QMetaObject::invokeMethod(mTerminationNotifier.get(), guarded, Qt::QueuedConnection);
}
