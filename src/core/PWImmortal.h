#pragma once

#include <cstddef>
#include <memory>

namespace pw {

/// The one process-wide object of a type: made on first use, from any thread, and never destroyed,
/// so that nothing depends on the order of static destructors.
template <typename T>
[[nodiscard]] T& Immortal() {
    alignas(T) static std::byte storage[sizeof(T)];
    static T* const object = std::construct_at(reinterpret_cast<T*>(storage));
    return *object;
}

} // namespace pw
