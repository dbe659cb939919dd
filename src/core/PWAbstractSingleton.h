#pragma once

#include "core/PWImmortal.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace pw {

/// Destroys the instance of every PWAbstractSingleton, the latest first. The last step of main().
void ShutDownSingletons();

namespace detail {
void RegisterSingleton(void (*clear)());
}

} // namespace pw

/// The process-wide holder of a factory or manager. T may derive from it, to offer T::GetInstance().
///
/// The default instance is made on first use: by `static std::unique_ptr<T> T::CreateDefaultInstance()` if T has
/// that, else by T's public default constructor. An abstract T without the former is null until one is set.
/// Any thread may ask for the instance; replacing it while another thread uses it is the caller's mistake.
template <typename T>
class PWAbstractSingleton {
public:
    /// The instance; null when there is no default and none was set, or after ClearInstance().
    [[nodiscard]] static T* GetInstance() {
        auto& holder = pw::Immortal<Holder>();
        if (T* instance = holder.current.load(std::memory_order_acquire))
            return instance;
        const std::lock_guard lock(holder.mutex);
        if (!holder.owned && !holder.cleared)
            ExchangeInstance(InitInstance());
        return holder.owned.get();
    }

    /// Installs an instance and destroys the previous one.
    static void SetInstance(std::unique_ptr<T> replacement) { ExchangeInstance(std::move(replacement)); }

    /// Installs an instance and hands back the previous one. After null, the default is made anew on next use.
    static std::unique_ptr<T> ExchangeInstance(std::unique_ptr<T> replacement) {
        return Hold(std::move(replacement), false);
    }

    /// Destroys the instance; no default is made until another has been set.
    static void ClearInstance() { Hold(nullptr, true); }

    /// Sets, clears or just reads the instance, and returns what is then held.
    static T* GetOrSetInstance(std::unique_ptr<T> replacement = nullptr, bool clear = false) {
        if (replacement)
            SetInstance(std::move(replacement));
        else if (clear)
            ClearInstance();
        return GetInstance();
    }

protected:
    PWAbstractSingleton() = default;
    ~PWAbstractSingleton() = default;

private:
    struct Holder {
        std::recursive_mutex mutex;
        std::unique_ptr<T> owned;
        std::atomic<T*> current = nullptr; ///< Mirrors `owned` for readers that take no lock.
        bool cleared = false;
    };

    static std::unique_ptr<T> InitInstance() {
        if constexpr (requires { T::CreateDefaultInstance(); })
            return T::CreateDefaultInstance();
        else if constexpr (std::is_default_constructible_v<T>)
            return std::make_unique<T>();
        else
            return nullptr;
    }

    static std::unique_ptr<T> Hold(std::unique_ptr<T> instance, bool cleared) {
        auto& holder = pw::Immortal<Holder>();
        const std::lock_guard lock(holder.mutex);
        if (instance)
            pw::detail::RegisterSingleton(&ClearInstance);
        holder.cleared = cleared;
        holder.current.store(instance.get(), std::memory_order_release);
        return std::exchange(holder.owned, std::move(instance));
    }
};

/// Stands an instance in for the singleton of T for the length of a scope.
template <typename T>
class PWScopedInstance {
public:
    explicit PWScopedInstance(std::unique_ptr<T> instance)
        : mPrevious(PWAbstractSingleton<T>::ExchangeInstance(std::move(instance))) {}
    ~PWScopedInstance() { PWAbstractSingleton<T>::SetInstance(std::move(mPrevious)); }

    PWScopedInstance(const PWScopedInstance&) = delete;
    PWScopedInstance& operator=(const PWScopedInstance&) = delete;

private:
    std::unique_ptr<T> mPrevious;
};
