#include "core/async/PWAsync.h"

#include "core/PWScopedHandler.h"
#include "core/async/MainLoop.h"
#include "core/errors/PWErrors.h"

#include <future>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace pw::async {
namespace {

void PostAndWait(WorkItem item) {
    // The promise dies with the posted item, run or dropped, and that ends the wait.
    auto alive = std::make_shared<std::promise<void>>();
    const std::future<void> gone = alive->get_future();
    MainLoop::Post([item = std::move(item), alive = std::move(alive)] { item(); });
    gone.wait();
}

void RunOnTask(QueueKind kind, const WorkItem& item) {
    if (kind != TaskQueue)
        throw std::runtime_error("Unknown queue.");
    std::async(std::launch::async, [&] { RunGuarded(item); }).wait();
}

} // namespace

bool IsMainThread() {
    thread_local const bool isMain = ::gettid() == ::getpid();
    return isMain;
}

void RunOnMainThread(WorkItem item) {
    if (IsMainThread())
        item();
    else
        PostAndWait(std::move(item));
}

void RunOnMainThreadAsync(WorkItem item) {
    MainLoop::Post(std::move(item));
}

void DispatchSync(QueueKind kind, WorkItem item) {
    if (kind != MainQueue)
        RunOnTask(kind, item);
    else if (!IsMainThread())
        PostAndWait(std::move(item));
    else if (MainLoop::GetCurrent())
        RunGuarded(item);
}

void DispatchAsync(QueueKind kind, WorkItem item) {
    if (kind == MainQueue)
        MainLoop::Post(std::move(item));
    else
        RunOnTask(kind, item);
}

void RunMainLoopWhile(const std::function<void(std::atomic<bool>&)>& work) {
    MainLoop* loop = IsMainThread() ? MainLoop::GetCurrent() : nullptr;
    std::atomic<bool> done = false;
    // Waiting for the end rather than for the flag keeps serving work that still calls back after setting it.
    std::atomic<bool> ended = false;
    std::future<void> task = std::async(std::launch::async, [&] {
        const PWScopedHandler wakeLoop([&] {
            ended = true;
            if (loop)
                MainLoop::Post([] {});
        });
        work(done);
    });
    if (loop) {
        while (!ended)
            loop->PumpMessage();
        loop->RunIdleWork();
    }
    task.get();
}

} // namespace pw::async
