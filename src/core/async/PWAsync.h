#pragma once

#include <atomic>
#include <functional>
#include <string>

/// Moves work between threads. Documents, views and the notification centre belong to the UI thread.
/// An exception that leaves a queued item is reported with pw::ReportUnhandledException().
namespace pw::async {

using WorkItem = std::function<void()>;

enum QueueKind : int { MainQueue = 0, TaskQueue = 1 };

/// The UI thread is the one on which the process started.
[[nodiscard]] bool IsMainThread();

/// Runs the item on the UI thread and waits for it; there it is simply called. Dropped when there is no MainLoop.
void RunOnMainThread(WorkItem item);
/// Runs the item later, even when called on the UI thread. Dropped when there is no MainLoop.
void RunOnMainThreadAsync(WorkItem item);

/// On the TaskQueue both run the item on another thread and wait for it.
void DispatchSync(QueueKind kind, WorkItem item);
void DispatchAsync(QueueKind kind, WorkItem item);

/// Runs the work on another thread while the UI thread goes on handling events, and returns when it has ended,
/// whether or not it set its "done" flag. Its exception, if any, is rethrown here.
void RunMainLoopWhile(const std::function<void(std::atomic<bool>&)>& work);

/// Items of one queue run one at a time, in order, on a thread that the first of them starts.
void DispatchOnSerialQueue(const std::string& name, WorkItem item);
/// Items of one pool start in order, three at a time at most.
void DispatchOnPool(const std::string& name, WorkItem item);
/// Drops the pool's items that have not started.
void CancelDispatchPool(const std::string& name);

} // namespace pw::async
