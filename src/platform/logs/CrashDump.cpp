#include "platform/logs/CrashDump.h"

#include "core/async/PWAsync.h"
#include "core/files/PWFileDescriptor.h"
#include "core/scheduling/PWClock.h"
#include "platform/PWApp.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWDirectoryFactory.h"

#include <array>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

constexpr const char* kReportSavedCaption = "Penwick - Crash Report Saved";

std::string DescribeFrame(const void* address) {
    auto offset = reinterpret_cast<std::uintptr_t>(address);
    std::string module = "???";
    if (Dl_info info = {}; ::dladdr(address, &info) != 0 && info.dli_fname) {
        module = std::filesystem::path(info.dli_fname).filename();
        offset -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    }
    return fmt::format("{}+0x{:x}", module, offset);
}

std::string ComposeReport(std::string_view kind, const siginfo_t* signal) {
    std::string report = fmt::format("{}: {}\n", PWApp::DescribeProduct(), kind);
    if (signal)
        report += fmt::format("Signal {}, code {}, address {}\n", signal->si_signo, signal->si_code, signal->si_addr);
    report += "\nStack:\n" + pw::DescribeStack() + "\nMemory map:\n";
    std::ifstream map("/proc/self/maps");
    return report.append(std::istreambuf_iterator<char>(map), {});
}

void Announce(const std::string& path) {
    // Another thread cannot show a window, and must not wait for a UI thread that may be stuck behind it.
    if (pw::async::IsMainThread())
        PWDialogFactory::Message(kReportSavedCaption, path);
    else
        std::cerr << kReportSavedCaption << ": " << path << '\n';
}

} // namespace

std::string pw::DescribeStack() {
    constexpr int kMostFrames = 64;
    std::array<void*, kMostFrames> frames{};
    const int count = ::backtrace(frames.data(), kMostFrames);
    std::string text;
    for (int i = 0; i < count; ++i)
        text += fmt::format("  {}: {}\n", count - 1 - i, DescribeFrame(frames[i]));
    return text;
}

std::string WriteCrashDump(std::string_view kind, const siginfo_t* signal) noexcept {
    try {
        const std::string path = fmt::format(
            "{}{}-{}+TID{}+{}.dmp", PWDirectoryFactory::GetInstance()->GetTemporaryDirectorySpec().GetFullPath(),
            PWApp::DescribeProduct(), kind, ::gettid(), PWClock::WallSeconds());
        // The name can be guessed and the folder is shared, so nothing that is already there is written through.
        ::unlink(path.c_str());
        PWFileDescriptor(path, O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR).Write(ComposeReport(kind, signal));
        Announce(path);
        return path;
    } catch (...) {
        return {};
    }
}
