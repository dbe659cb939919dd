#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>

/// A scope around a burst of work, for a platform that releases its objects through pools. Linux has none to drain.
class PWAutoreleasePool {
public:
    virtual ~PWAutoreleasePool() = default;
};

class PWAutoreleasePoolFactory : public PWAbstractSingleton<PWAutoreleasePoolFactory> {
public:
    virtual ~PWAutoreleasePoolFactory() = default;

    [[nodiscard]] virtual std::unique_ptr<PWAutoreleasePool> CreatePool() {
        return std::make_unique<PWAutoreleasePool>();
    }
};
