#include "core/async/SerialWorker.h"

#include "core/async/JoinOrDetach.h"
#include "core/errors/PWErrors.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace pw::async {

struct SerialWorker::Queue {
    std::mutex mutex;
    std::condition_variable added;
    std::deque<WorkItem> items;
    bool stopping = false;
    std::thread thread;
    std::thread::id threadId;
};

SerialWorker::SerialWorker() : mQueue(std::make_shared<Queue>()) {}

SerialWorker::~SerialWorker() {
    std::deque<WorkItem> dropped;
    std::thread thread;
    {
        const std::lock_guard lock(mQueue->mutex);
        mQueue->stopping = true;
        dropped.swap(mQueue->items);
        thread = std::move(mQueue->thread);
        mQueue->added.notify_all();
    }
    // The dropped items may hold what their owner holds; they go before the wait and outside the lock.
    dropped.clear();
    JoinOrDetach(thread);
}

void SerialWorker::Dispatch(WorkItem item) {
    if (!item)
        return;
    const std::lock_guard lock(mQueue->mutex);
    if (mQueue->stopping)
        return;
    mQueue->items.push_back(std::move(item));
    if (!mQueue->thread.joinable()) {
        mQueue->thread = std::thread([queue = mQueue] { Run(queue); });
        mQueue->threadId = mQueue->thread.get_id();
    }
    mQueue->added.notify_one();
}

bool SerialWorker::IsWorkerThread() const {
    const std::lock_guard lock(mQueue->mutex);
    return mQueue->threadId == std::this_thread::get_id();
}

void SerialWorker::Run(const std::shared_ptr<Queue>& queue) {
    for (;;) {
        WorkItem item;
        {
            std::unique_lock lock(queue->mutex);
            queue->added.wait(lock, [&] { return queue->stopping || !queue->items.empty(); });
            if (queue->stopping)
                return;
            item = std::move(queue->items.front());
            queue->items.pop_front();
        }
        RunGuarded(item);
        // What the item holds goes here, on this thread, before the queue is looked at again: the worker itself may
        // go with it.
        item = nullptr;
    }
}

} // namespace pw::async
