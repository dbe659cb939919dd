#pragma once

#include "core/PWNoncopyable.h"
#include "core/async/PWAsync.h"

#include <memory>

namespace pw::async {

/// A thread of its owner's own that runs items one at a time, in order; the first item starts it.
///
/// Destroying the worker drops the items that have not started and joins the thread, so it waits for the item that
/// runs. An owner whose items hold it alive while they run is therefore never destroyed while one of them runs, and
/// the wait is only for the item's last return; and when such an item lets go of the owner's last reference, the
/// worker dies on its own thread, which then ends by itself as soon as the item has returned.
class SerialWorker : pw::noncopyable {
public:
    SerialWorker();
    ~SerialWorker();

    /// Dropped once the worker is being destroyed.
    void Dispatch(WorkItem item);
    /// Whether the caller is this worker's thread.
    [[nodiscard]] bool IsWorkerThread() const;

private:
    struct Queue;
    static void Run(const std::shared_ptr<Queue>& queue);

    /// Shared with the thread, which may outlive the worker by the end of one item.
    std::shared_ptr<Queue> mQueue;
};

} // namespace pw::async
