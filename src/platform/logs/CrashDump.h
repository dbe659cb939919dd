#pragma once

#include <csignal>
#include <string>
#include <string_view>

namespace pw {

/// The calling thread's stack, innermost first: a line "  <number>: <module>+0x<offset>" for each frame, which
/// addr2line can resolve. The numbers count down to 0.
[[nodiscard]] std::string DescribeStack();

} // namespace pw

/// Writes a text report of a crash (the signal, this thread's stack, the memory map) to a private file in the
/// temporary folder and tells the user where it is. Returns the path, or "" if it could not be written.
/// `signal` may be null. A last resort: it allocates, so a signal handler saves the user's work first.
std::string WriteCrashDump(std::string_view kind, const siginfo_t* signal) noexcept;
