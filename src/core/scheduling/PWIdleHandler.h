#pragma once

#include "core/PWNoncopyable.h"

#include <cstdint>

/// Called, for as long as it lives, when the user falls idle and whenever other idle work wakes the program.
class PWIdleHandler : pw::noncopyable {
public:
    static constexpr int kFailureCode = 5002;

    virtual ~PWIdleHandler();

    virtual void DoIdle() = 0;

    /// Always false: idle handlers never keep the program awake. A failure becomes a PWException with kFailureCode.
    static bool RunIdleHandlers();

protected:
    PWIdleHandler();

private:
    std::uint64_t mTicket;
};
