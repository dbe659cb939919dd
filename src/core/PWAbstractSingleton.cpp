#include "core/PWAbstractSingleton.h"

#include <vector>

namespace pw {
namespace {

using ClearFunction = void (*)();

struct Registry {
    std::mutex mutex;
    std::vector<ClearFunction> holders; ///< In the order in which they were last filled.
};

ClearFunction TakeLatest() {
    auto& registry = Immortal<Registry>();
    const std::lock_guard lock(registry.mutex);
    if (registry.holders.empty())
        return nullptr;
    const ClearFunction latest = registry.holders.back();
    registry.holders.pop_back();
    return latest;
}

} // namespace

void detail::RegisterSingleton(void (*clear)()) {
    auto& registry = Immortal<Registry>();
    const std::lock_guard lock(registry.mutex);
    std::erase(registry.holders, clear);
    registry.holders.push_back(clear);
}

void ShutDownSingletons() {
    while (const ClearFunction clear = TakeLatest())
        clear();
}

} // namespace pw
