#include "core/async/DispatchPool.h"

#include "core/PWAbstractSingleton.h"
#include "core/errors/PWErrors.h"

#include <unordered_map>

namespace pw::async {
namespace {

template <typename Pool>
class Registry {
public:
    static Pool* Find(const std::string& name, bool create) {
        Registry* registry = PWAbstractSingleton<Registry>::GetInstance();
        if (!registry)
            return nullptr;
        const std::lock_guard lock(registry->mMutex);
        if (!create && !registry->mPools.contains(name))
            return nullptr;
        return &registry->mPools[name];
    }

private:
    std::mutex mMutex;
    std::unordered_map<std::string, Pool> mPools;
};

} // namespace

DispatchPool::DispatchPool(int threadCount) {
    for (int i = 0; i < threadCount; ++i)
        mWorkers.emplace_back([this](const std::stop_token& stop) { Run(stop); });
}

DispatchPool::~DispatchPool() {
    for (std::jthread& worker : mWorkers)
        worker.request_stop();
}

void DispatchPool::Dispatch(WorkItem item) {
    if (!item)
        return;
    const std::lock_guard lock(mMutex);
    mItems.push_back(std::move(item));
    mItemAdded.notify_one();
}

void DispatchPool::Cancel() {
    std::deque<WorkItem> dropped;
    const std::lock_guard lock(mMutex);
    dropped.swap(mItems);
}

void DispatchPool::Run(const std::stop_token& stop) {
    while (const WorkItem item = Pop(stop))
        RunGuarded(item);
}

WorkItem DispatchPool::Pop(const std::stop_token& stop) {
    std::unique_lock lock(mMutex);
    mItemAdded.wait(lock, stop, [this] { return !mItems.empty(); });
    if (stop.stop_requested())
        return nullptr;
    WorkItem item = std::move(mItems.front());
    mItems.pop_front();
    return item;
}

SerialDispatchQueue* GetSerialQueue(const std::string& name) {
    return Registry<SerialDispatchQueue>::Find(name, true);
}

DispatchPool* GetDispatchPool(const std::string& name) {
    return Registry<DispatchPool>::Find(name, true);
}

void DispatchOnSerialQueue(const std::string& name, WorkItem item) {
    if (SerialDispatchQueue* queue = GetSerialQueue(name))
        queue->Dispatch(std::move(item));
}

void DispatchOnPool(const std::string& name, WorkItem item) {
    if (DispatchPool* pool = GetDispatchPool(name))
        pool->Dispatch(std::move(item));
}

void CancelDispatchPool(const std::string& name) {
    if (DispatchPool* pool = Registry<DispatchPool>::Find(name, false))
        pool->Cancel();
}

} // namespace pw::async
