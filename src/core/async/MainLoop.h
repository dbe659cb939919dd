#pragma once

#include "core/PWNoncopyable.h"
#include "core/async/PWAsync.h"

#include <deque>

namespace pw::async {

/// The UI thread's event loop as other threads see it: a queue of items, and a way to wake the loop for them.
/// The one opened last is in use. Items still queued when it closes are dropped, which releases whoever waits for them.
class MainLoop : pw::noncopyable {
public:
    virtual ~MainLoop() = default;

    /// Any thread may post. False, and the item is dropped, when no loop is open.
    static bool Post(WorkItem item);
    /// Null when none is open. For the UI thread.
    [[nodiscard]] static MainLoop* GetCurrent();

    /// Waits for an event or a posted item, and handles it.
    virtual void PumpMessage() = 0;
    /// Does the idle work that is due, if this is a safe place for it.
    virtual void RunIdleWork() = 0;

protected:
    /// A subclass opens the loop once it can be woken, and closes it before it no longer can.
    void Open();
    void Close();
    /// Runs the items posted so far, in order.
    void RunPostedItems();

private:
    /// Called on any thread: has the UI thread call RunPostedItems() soon.
    virtual void Wake() = 0;
    [[nodiscard]] WorkItem TakeItem();

    std::deque<WorkItem> mItems;
    MainLoop* mOuter = nullptr;
};

} // namespace pw::async
