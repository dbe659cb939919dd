#pragma once

#include "core/PWNoncopyable.h"
#include "core/messaging/PWObserver.h"
#include "core/scheduling/PWTimeHandler.h"
#include "core/values/PWUUID.h"

#include <memory>
#include <string>
#include <vector>

class PWDynamicTable;
class PWNotification;
class PWScriptPaneInterface;

/// What owns a table and keeps it current.
class PWBaseDynamic {
public:
    explicit PWBaseDynamic(std::unique_ptr<PWDynamicTable> table);
    virtual ~PWBaseDynamic();

    /// Reloads the rows and follows the active pane's selection, unless suspended.
    virtual void Update() = 0;
    [[nodiscard]] virtual PWDynamicTable* GetTable() const { return mTable.get(); }
    [[nodiscard]] bool IsSuspended() const { return mSuspended; }

protected:
    std::shared_ptr<PWDynamicTable> mTable;
    bool mSuspended = false;
};

/// The binding of one Navigator table to the program's notifications: it reloads the rows when the document, panel,
/// cast or columns change, applies a filter text, follows the script's selection, lets the delegate absorb data
/// changes row by row, and holds all of that back while a document opens or an outline is sent to the script.
///
/// Data changes are gathered and handed to the table when the program is next idle, so that a burst of typing costs
/// one update of the rows it touched.
class PWDynamic : pw::noncopyable, public PWObserver, public PWBaseDynamic {
public:
    explicit PWDynamic(std::unique_ptr<PWDynamicTable> table);
    PWDynamic(const PWUUID& id, std::unique_ptr<PWDynamicTable> table);
    ~PWDynamic() override;

    [[nodiscard]] const PWUUID& GetId() const { return mID; }

    void Update() override;
    void Notify(const PWNotification& notification) override;
    /// With the active pane, as no notification asks.
    virtual void SyncSelection();
    void SyncSelectionAfterSort() { SyncSelection(); }
    void SyncSelectionWithActivePane(const PWNotification& notification);
    /// Only for the table's own script, while it is shown, and when no keyboard move is pending.
    void SyncSelectionWithPane(PWScriptPaneInterface* pane, const PWNotification& notification);
    /// When the Navigator reloads a panel: forgets the delegate's cached rows, makes the script's scene list
    /// current and updates.
    void Reset();
    /// Hands the gathered data changes to the table now, as idle time would.
    void FlushPendingChanges();
    [[nodiscard]] bool HasPendingChanges() const { return !mPending.empty(); }

private:
    struct PendingChange {
        std::string name;
        std::string data;
    };
    class IdleFlush : public PWTimeHandler {
    public:
        explicit IdleFlush(PWDynamic& owner) : mOwner(owner) {}
        void HandleTime() override { mOwner.FlushPendingChanges(); }

    private:
        PWDynamic& mOwner;
    };

    void Observe();
    void QueueChange(const PWNotification& notification);
    void QueueChange(PendingChange change);
    /// Planning items changed, or came or went: the rows that stand for them are made again once the program is idle.
    void QueueItemChanges(const PWNotification& notification);

    PWUUID mID;
    std::vector<PendingChange> mPending;
    IdleFlush mIdleFlush{*this};
};
