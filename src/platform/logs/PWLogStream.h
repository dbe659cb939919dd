#pragma once

#include "platform/files/PWFileStream.h"

#include <mutex>
#include <string_view>

/// The diagnostic log: one file for each run in the user's "Logs" folder, off unless the preference "PWLOG" is set.
/// Any thread may write, and an entry is on the disk when the call returns.
class PWLogStream {
public:
    static constexpr int kLevelOff = 0;
    /// A thread's latest stack trace is kept until FlushPendingStackTrace().
    static constexpr int kLevelLines = 1;
    /// From here on every stack trace is written at once.
    static constexpr int kLevelTraces = 2;

    /// Creates the file. Both throw PWFileException.
    PWLogStream();
    void Write(std::string_view text);

    /// The log of this run, made on first use; null after pw::ShutDownSingletons().
    [[nodiscard]] static PWLogStream* GetInstance();
    /// Read from the preferences on first use, unless it has been set.
    [[nodiscard]] static int GetLogLevel();
    static void SetLogLevel(int level);

    /// Does nothing while logging is off.
    static void WriteLine(std::string_view text);
    static void CaptureStackTrace(std::string_view heading) noexcept;
    static void FlushPendingStackTrace() noexcept;

    [[nodiscard]] static PWFileSpec GetLogFileSpec();
    /// The local time as "Tue Dec 15 12:27:52 2026", whatever the locale.
    [[nodiscard]] static std::string GetTimestamp();

private:
    std::mutex mLock;
    PWFileSpec mFileSpec;
    PWFileStream mFile;
};
