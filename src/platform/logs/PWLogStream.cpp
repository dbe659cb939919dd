#include "platform/logs/PWLogStream.h"

#include "core/scheduling/PWClock.h"
#include "platform/PWApp.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/logs/CrashDump.h"
#include "platform/prefs/PWPreference.h"

#include <algorithm>
#include <atomic>
#include <fmt/chrono.h>
#include <utility>

namespace {

constexpr int kLevelUnread = -1;

constinit std::atomic<int> gLevel = kLevelUnread;

std::string& PendingTrace() {
    thread_local std::string trace;
    return trace;
}

PWFileSpec CreateLogFile() {
    std::string timestamp = PWLogStream::GetTimestamp();
    std::ranges::replace(timestamp, ':', '-');
    const PWDirectory logs =
        PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().CreateSubdirectory("Logs");
    return logs.CreateFile(fmt::format("{} {}.log", PWApp::DescribeProduct(), timestamp)).GetFileSpec();
}

/// For those who are already dealing with a failure, and have nowhere to report another.
bool TryToWriteLine(std::string_view text) noexcept {
    try {
        PWLogStream::WriteLine(text);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

PWLogStream::PWLogStream() : mFileSpec(CreateLogFile()), mFile(mFileSpec, PWFileMode::Write) {}

void PWLogStream::Write(std::string_view text) {
    const std::lock_guard lock(mLock);
    const std::string entry = fmt::format("{}: {}\r\n", GetTimestamp(), text);
    mFile.Write(entry.data(), static_cast<int>(entry.size()));
    mFile.Commit();
}

PWLogStream* PWLogStream::GetInstance() {
    return PWAbstractSingleton<PWLogStream>::GetInstance();
}

int PWLogStream::GetLogLevel() {
    if (gLevel == kLevelUnread) {
        const PWPreference preferences;
        SetLogLevel(preferences.Get("PWLOG", false) ? preferences.Get("PWLOGLevel", kLevelLines) : kLevelOff);
    }
    return gLevel;
}

void PWLogStream::SetLogLevel(int level) {
    gLevel = std::max(level, kLevelOff);
}

void PWLogStream::WriteLine(std::string_view text) {
    if (GetLogLevel() == kLevelOff)
        return;
    if (PWLogStream* log = GetInstance())
        log->Write(text);
}

void PWLogStream::CaptureStackTrace(std::string_view heading) noexcept {
    try {
        const int level = GetLogLevel();
        if (level == kLevelOff)
            return;
        PendingTrace() = fmt::format("{} stack trace:\n{}", heading, pw::DescribeStack());
        if (level >= kLevelTraces)
            FlushPendingStackTrace();
    } catch (...) {
        TryToWriteLine("Failed to capture stack trace.");
    }
}

void PWLogStream::FlushPendingStackTrace() noexcept {
    if (!PendingTrace().empty())
        TryToWriteLine(std::exchange(PendingTrace(), {}));
}

PWFileSpec PWLogStream::GetLogFileSpec() {
    const PWLogStream* log = GetInstance();
    return log ? log->mFileSpec : PWFileSpec();
}

std::string PWLogStream::GetTimestamp() {
    return fmt::format("{:%a %b %e %H:%M:%S %Y}", fmt::localtime(std::time_t{PWClock::WallSeconds()}));
}
