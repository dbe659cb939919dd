#pragma once

#include <cstdint>
#include <stdexcept>

namespace textengine {

/// What went wrong. File procedures and key handlers may answer with codes of their own.
enum class ErrorCode : std::uint16_t {
    None = 0,
    OutOfMemory = 256,
    NotEnoughPurged = 257,
    NoSwapFile = 258,
    OutOfRange = 514,
    StringTooLong = 523,
    NoKeyHandler = 768,
    BadFile = 776,
    StopLoading = 1023, ///< a key handler ends the load, without an error
    GlobalsDiffer = 1027,
    CustomKeyWritten = 1028,
    FileAccess = 0xFFFF,
};

/// Every failure inside the engine. Saving and loading catch it and return its code.
class Failure : public std::runtime_error {
public:
    explicit Failure(ErrorCode code);
    [[nodiscard]] ErrorCode Code() const { return mCode; }

private:
    ErrorCode mCode;
};

[[noreturn]] void Fail(ErrorCode code);

/// Fails with `code` unless it is `None` or the expected one.
void FailIfError(ErrorCode code, ErrorCode expected = ErrorCode::None);

} // namespace textengine
