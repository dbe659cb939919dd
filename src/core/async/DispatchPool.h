#pragma once

#include "core/PWNoncopyable.h"
#include "core/async/PWAsync.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace pw::async {

/// Threads that take items from one queue in order. Destruction waits for the running items and drops the rest.
class DispatchPool : pw::noncopyable {
public:
    static constexpr int kUsualThreadCount = 3;

    explicit DispatchPool(int threadCount = kUsualThreadCount);
    ~DispatchPool();

    void Dispatch(WorkItem item);
    /// Drops the items that have not started.
    void Cancel();

private:
    void Run(const std::stop_token& stop);
    /// Waits for an item; empty when the pool is stopping.
    [[nodiscard]] WorkItem Pop(const std::stop_token& stop);

    std::mutex mMutex;
    std::condition_variable_any mItemAdded;
    std::deque<WorkItem> mItems;
    std::vector<std::jthread> mWorkers; ///< Last, so that they are joined before the rest goes.
};

/// A pool of one thread, whose items therefore never overlap.
class SerialDispatchQueue : public DispatchPool {
public:
    SerialDispatchQueue() : DispatchPool(1) {}
};

/// Each is made on first use and lives until pw::ShutDownSingletons(), after which these are null.
[[nodiscard]] SerialDispatchQueue* GetSerialQueue(const std::string& name);
[[nodiscard]] DispatchPool* GetDispatchPool(const std::string& name);

} // namespace pw::async
