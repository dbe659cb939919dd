#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace pw {

/// The message of a PWException, with the system's reason for a file error, or what() of any other.
[[nodiscard]] std::string DescribeException(const std::exception& exception);

/// Throws the file exception for an errno value: PWDiskFullException when space or quota ran out.
[[noreturn]] void ThrowFileError(int errorNumber);

/// Inside a catch block: rethrows as a PWException "<source> exception: <text>" with the code.
[[noreturn]] void RethrowLabelled(std::string_view source, int code);

using UnhandledExceptionHandler = std::function<void(std::exception_ptr)>;

/// Sets who hears of exceptions that have no caller left to catch them, and returns the previous handler.
/// Without one they go to standard error. The handler is called on the thread that failed.
UnhandledExceptionHandler SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);

void ReportUnhandledException(std::exception_ptr exception) noexcept;

/// Runs work where nothing may be thrown: an event handler, a thread's body, a destructor.
/// False when it threw, which has then been reported.
template <typename Work>
bool RunGuarded(Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (...) {
        ReportUnhandledException(std::current_exception());
        return false;
    }
}

} // namespace pw
