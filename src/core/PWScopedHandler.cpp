#include "core/PWScopedHandler.h"

#include "core/errors/PWErrors.h"

#include <iostream>
#include <utility>

PWScopedHandler::PWScopedHandler(Action onExit) : mHandler(std::move(onExit)) {}

PWScopedHandler::PWScopedHandler(const Action& onEntry, Action onExit) : mHandler(std::move(onExit)) {
    if (onEntry)
        onEntry();
}

PWScopedHandler::PWScopedHandler(PWScopedHandler&& other) noexcept : mHandler(std::exchange(other.mHandler, nullptr)) {}

PWScopedHandler& PWScopedHandler::operator=(PWScopedHandler&& other) noexcept {
    mHandler = std::exchange(other.mHandler, nullptr);
    return *this;
}

PWScopedHandler::~PWScopedHandler() {
    try {
        Reset();
    } catch (const std::exception& exception) {
        std::cerr << pw::DescribeException(exception) << '\n';
    }
}

void PWScopedHandler::Reset() {
    if (const Action handler = std::exchange(mHandler, nullptr))
        handler();
}
