#include "core/async/MainLoop.h"

#include "core/PWImmortal.h"
#include "core/errors/PWErrors.h"

#include <mutex>
#include <utility>

namespace pw::async {
namespace {

struct Current {
    std::mutex mutex; ///< Also guards the items of every loop.
    MainLoop* loop = nullptr;
};

} // namespace

bool MainLoop::Post(WorkItem item) {
    auto& current = Immortal<Current>();
    const std::lock_guard lock(current.mutex);
    if (!current.loop)
        return false;
    current.loop->mItems.push_back(std::move(item));
    current.loop->Wake();
    return true;
}

MainLoop* MainLoop::GetCurrent() {
    return Immortal<Current>().loop;
}

void MainLoop::Open() {
    auto& current = Immortal<Current>();
    const std::lock_guard lock(current.mutex);
    mOuter = std::exchange(current.loop, this);
}

void MainLoop::Close() {
    std::deque<WorkItem> dropped;
    auto& current = Immortal<Current>();
    const std::lock_guard lock(current.mutex);
    current.loop = mOuter;
    dropped.swap(mItems);
}

void MainLoop::RunPostedItems() {
    std::size_t left = 0;
    {
        const std::lock_guard lock(Immortal<Current>().mutex);
        left = mItems.size();
    }
    // One at a time, so that the order holds when an item runs a loop of its own.
    for (; left > 0; --left) {
        if (const WorkItem item = TakeItem())
            RunGuarded(item);
    }
}

WorkItem MainLoop::TakeItem() {
    const std::lock_guard lock(Immortal<Current>().mutex);
    if (mItems.empty())
        return nullptr;
    WorkItem item = std::move(mItems.front());
    mItems.pop_front();
    return item;
}

} // namespace pw::async
