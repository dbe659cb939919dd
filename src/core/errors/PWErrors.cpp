#include "core/errors/PWErrors.h"

#include "core/PWImmortal.h"
#include "core/errors/PWException.h"

#include <cerrno>
#include <iostream>
#include <mutex>
#include <system_error>

namespace pw {
namespace {

struct HandlerSlot {
    std::mutex mutex;
    UnhandledExceptionHandler handler;
};

UnhandledExceptionHandler CurrentHandler() {
    auto& slot = Immortal<HandlerSlot>();
    const std::lock_guard lock(slot.mutex);
    return slot.handler;
}

} // namespace

std::string DescribeException(const std::exception& exception) {
    if (const auto* file = dynamic_cast<const PWFileException*>(&exception); file && file->GetCode() > 0)
        return file->GetMessage() + ": " + std::generic_category().message(file->GetCode());
    const auto* own = dynamic_cast<const PWException*>(&exception);
    return own ? own->GetMessage() : exception.what();
}

void ThrowFileError(int errorNumber) {
    if (errorNumber == ENOSPC || errorNumber == EDQUOT)
        throw PWDiskFullException(errorNumber);
    throw PWFileException(errorNumber);
}

void RethrowLabelled(std::string_view source, int code) {
    try {
        throw;
    } catch (const std::exception& exception) {
        throw PWException(std::string(source) + " exception: " + DescribeException(exception), code);
    } catch (...) {
        throw PWException(std::string(source) + " unknown exception", code);
    }
}

UnhandledExceptionHandler SetUnhandledExceptionHandler(UnhandledExceptionHandler handler) {
    auto& slot = Immortal<HandlerSlot>();
    const std::lock_guard lock(slot.mutex);
    return std::exchange(slot.handler, std::move(handler));
}

void ReportUnhandledException(std::exception_ptr exception) noexcept {
    try {
        if (const auto handler = CurrentHandler())
            handler(exception);
        else
            std::rethrow_exception(exception);
    } catch (const std::exception& unheard) {
        std::cerr << "Unhandled exception: " << DescribeException(unheard) << '\n';
    } catch (...) {
        std::cerr << "Unhandled exception of an unknown type\n";
    }
}

} // namespace pw
