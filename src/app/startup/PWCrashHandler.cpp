#include "app/startup/PWCrashHandler.h"

#include "core/PWScopedHandler.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"
#include "platform/dialogs/PWHeadlessDialogFactory.h"
#include "platform/logs/CrashDump.h"

#include <QSocketNotifier>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <link.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};
/// Enough to write a document on, even when it was the ordinary stack that overflowed.
constexpr std::size_t kSignalStackBytes = 4 << 20;
/// A rescue that hangs, on a lock that the crash or the interrupted work left held, is cut short after this many
/// seconds. Until then it is let finish, since its copies are the writer's only record of the unsaved work: on a
/// loaded machine even a short script's copy can take a second to reach the disk, and a very long script takes
/// several. A desktop session gives a program longer than this to end before it kills it.
constexpr unsigned kRescueTimeLimit = 20;

/// How long a request to terminate waits for the event loop before the busy main thread is interrupted for it.
constexpr auto kBusyGrace = std::chrono::milliseconds(300);
/// Until then the main thread is interrupted only where it runs the program's own code; after, wherever it is.
constexpr auto kLastInterruption = std::chrono::milliseconds(1000);
/// A program whose rescue has not begun by then is stuck where no interruption reaches, and ends unrescued; one whose
/// rescue has begun ends when the rescue does, or at its time limit. Ending is not instant: the system takes a tenth
/// of a second or more to take down a program that holds a long script, so half a second of the two that are
/// promised is left for that.
constexpr auto kTerminationLimit = std::chrono::milliseconds(1500);
constexpr auto kWatchStep = std::chrono::milliseconds(10);

std::atomic<PWCrashHandler*> gHandler = nullptr;
std::atomic<int> gTerminationSignal = 0;
std::atomic<bool> gWatchEnds = false;
std::atomic<bool> gInterruptAnywhere = false;
std::atomic<bool> gRescuing = false;

/// The signal by which the watch interrupts the main thread. A real-time one, which nothing else here uses.
int BusySignal() {
    return SIGRTMIN;
}

/// Where the program's own machine code lies. Interrupted in a library, the main thread may hold a lock that the
/// rescue needs, the allocator's above all, and the rescue would wait on it for good; the program's own work on
/// the main thread holds none of theirs.
struct CodeRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};
constexpr std::size_t kMaxCodeRanges = 8;
CodeRange gOwnCode[kMaxCodeRanges];

void FindOwnCode() {
    dl_iterate_phdr(
        [](dl_phdr_info* module, std::size_t, void*) {
            std::size_t count = 0;
            for (int index = 0; index < module->dlpi_phnum && count < kMaxCodeRanges; ++index) {
                const ElfW(Phdr)& segment = module->dlpi_phdr[index];
                if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) != 0) {
                    const std::uintptr_t begin = module->dlpi_addr + segment.p_vaddr;
                    gOwnCode[count++] = {begin, begin + segment.p_memsz};
                }
            }
            return 1; // The program itself comes first.
        },
        nullptr);
}

/// Where the thread was interrupted; 0 where that cannot be told here.
std::uintptr_t InterruptedAt(const void* context) {
    const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(machine.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(machine.pc);
#else
    (void)machine;
    return 0;
#endif
}

bool InOwnCode(const void* context) {
    const std::uintptr_t at = InterruptedAt(context);
    return at == 0 ||
           std::ranges::any_of(gOwnCode, [at](const CodeRange& range) { return range.begin <= at && at < range.end; });
}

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
      mTerminationNotifier(std::make_unique<QSocketNotifier>(mTerminationEvent, QSocketNotifier::Read)),
      mMainThread(pthread_self()), mWatchEvent(eventfd(0, EFD_CLOEXEC)) {
    gHandler = this;
    gWatchEnds = false;
    gInterruptAnywhere = false;
    gRescuing = false;
    FindOwnCode();
    mWatch = std::thread([this] { WatchForTermination(); });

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
    struct sigaction interruption {};
    interruption.sa_sigaction = OnBusyTermination;
    interruption.sa_flags = SA_ONSTACK | SA_SIGINFO | SA_RESTART;
    sigaction(BusySignal(), &interruption, nullptr);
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
    gWatchEnds = true;
    eventfd_write(mWatchEvent, 1);
    mWatch.join();
    close(mWatchEvent);
    std::signal(BusySignal(), SIG_DFL);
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
        gRescuing = true;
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
    if (const PWCrashHandler* handler = gHandler) {
        eventfd_write(handler->mTerminationEvent, 1);
        eventfd_write(handler->mWatchEvent, 1);
    }
}

/// On the main thread, in the midst of its work. Once the event loop has begun the rescue, on this same thread, it is
/// left to finish.
void PWCrashHandler::OnBusyTermination(int /*signal*/, siginfo_t* /*cause*/, void* context) {
    if (gHandler && (gInterruptAnywhere || InOwnCode(context)))
        OnFatalSignal(gTerminationSignal);
}

void PWCrashHandler::WatchForTermination() const {
    pollfd request{.fd = mWatchEvent, .events = POLLIN};
    while (::poll(&request, 1, -1) < 0 && errno == EINTR) {
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point requested = Clock::now();
    const auto waitWhile = [&](auto limit, auto step) {
        while (gHandler && !gWatchEnds && Clock::now() - requested < limit) {
            step();
            std::this_thread::sleep_for(kWatchStep);
        }
    };
    waitWhile(kBusyGrace, [] {});
    waitWhile(kLastInterruption, [this] { pthread_kill(mMainThread, BusySignal()); });
    if (gHandler && !gWatchEnds) {
        gInterruptAnywhere = true;
        pthread_kill(mMainThread, BusySignal());
    }
    while (!gWatchEnds && !gRescuing && Clock::now() - requested < kTerminationLimit)
        std::this_thread::sleep_for(kWatchStep);
    if (gWatchEnds || gRescuing)
        return;
    // The rescue has not begun in time. The program ends as the request asked, unrescued.
    const int signal = gTerminationSignal;
    std::signal(signal, SIG_DFL);
    pthread_kill(pthread_self(), signal);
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
