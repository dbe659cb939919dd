#include "navigator/tables/PWDynamic.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegate.h"
#include "panes/PWDisplayPane.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/windows/PWDisplayMgr.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/notes/ScriptNoteTypes.h"
#include "script/tags/TagTypes.h"
#include "tables/WordTable.h"

#include <algorithm>

using namespace notifications;

namespace {

/// The changes that a delegate may take in row by row. An element change and a new pagination name no place: the
/// delegate finds what they touched, or reloads.
constexpr auto kDataChanges =
    MakeWordTable(kScenePropertiesChanged, kSceneColorChanged, kScriptNoteDataUpdated, kTextUpdatedRange,
                  kTagItemWasEdited, kElementChanged, kBufferedDocumentWasPaginated);

PWScriptPaneInterface* AsScriptPane(const PWSubject* sender) {
    return dynamic_cast<PWScriptPaneInterface*>(const_cast<PWSubject*>(sender));
}

} // namespace

PWBaseDynamic::PWBaseDynamic(std::unique_ptr<PWDynamicTable> table) : mTable(std::move(table)) {}

PWBaseDynamic::~PWBaseDynamic() = default;

PWDynamic::PWDynamic(std::unique_ptr<PWDynamicTable> table) : PWDynamic(PWUUIDTools::CreateUUID(), std::move(table)) {}

PWDynamic::PWDynamic(const PWUUID& id, std::unique_ptr<PWDynamicTable> table)
    : PWBaseDynamic(std::move(table)), mID(id) {
    Observe();
}

PWDynamic::~PWDynamic() {
    PWTimeHandler::Unschedule(&mIdleFlush);
    pw::Notifications().RemoveObserver(this);
    if (mTable && mTable->GetDelegate())
        mTable->GetDelegate()->StopObserving();
}

void PWDynamic::Observe() {
    auto& center = pw::Notifications();
    center.AddObserver(this, kActiveDocumentChanged);
    if (mTable)
        center.AddObserver(this, kTableSortChanged, mTable.get());
    for (const std::string_view name :
         {kSwitchPanelType, kPaneActivated, kDocumentIsBeingOpened, kDocumentHasFinishedOpening, kNavigatorUpdateFilter,
          kTextUpdatedRange, kElementChanged, kCastListChanged, kTagItemWasEdited, kStartSendOutlineToScript,
          kEndSendOutlineToScript})
        center.AddObserver(this, name);
    if (mTable && mTable->GetDelegate())
        mTable->GetDelegate()->StartObserving(this);
}

void PWDynamic::Update() {
    if (mSuspended || !mTable)
        return;
    mTable->ReloadRows();
    SyncSelectionWithActivePane(PWNotification());
}

void PWDynamic::SyncSelection() {
    SyncSelectionWithActivePane(PWNotification());
}

void PWDynamic::SyncSelectionWithActivePane(const PWNotification& notification) {
    if (PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane())
        SyncSelectionWithPane(pane, notification);
}

void PWDynamic::SyncSelectionWithPane(PWScriptPaneInterface* pane, const PWNotification& notification) {
    if (!pane || !pane->GetScript() || !mTable)
        return;
    if (mTable->GetScript() != pane->GetScript() || !mTable->IsVisible())
        return;
    // A keyboard move that waits after an edit goes first, in place of following the script.
    if (mTable->ApplyNavigationDirection())
        return;
    mTable->SelectRowForMessage(notification, pane);
}

void PWDynamic::Reset() {
    if (!mTable)
        return;
    if (const auto delegate = mTable->GetDelegate())
        delegate->InvalidateRowCache();
    if (PWScript* script = mTable->RefreshScript(); script && script->IsSceneListDirty())
        script->UpdateSceneList();
    Update();
}

void PWDynamic::QueueChange(const PWNotification& notification) {
    QueueChange({std::string(notification.GetMessageName()), notification.GetMessageData()});
}

void PWDynamic::QueueItemChanges(const PWNotification& notification) {
    const auto named = [this](const PWUUID& id) { QueueChange({std::string(kDidUpdateListItem), id.ToString()}); };
    if (const auto* updated = notification.GetMessageAs<PWDidUpdateItem>())
        named(updated->GetItemID());
    else if (const auto* status = notification.GetMessageAs<PWBeatStatusChangedMessage>())
        std::ranges::for_each(status->GetBeats(), named);
}

void PWDynamic::QueueChange(PendingChange change) {
    const bool known = std::ranges::any_of(mPending, [&](const PendingChange& pending) {
        return pending.name == change.name && pending.data == change.data;
    });
    if (!known)
        mPending.push_back(std::move(change));
    PWTimeHandler::Schedule(&mIdleFlush, PWClock::Now());
}

void PWDynamic::FlushPendingChanges() {
    PWTimeHandler::Unschedule(&mIdleFlush);
    std::vector<PendingChange> pending;
    pending.swap(mPending);
    if (!mTable || !mTable->GetScript())
        return;
    for (const PendingChange& change : pending) {
        const PWGenericMessage message(change.name, change.data);
        mTable->HandleNotification(PWNotification(&message));
    }
    if (!pending.empty())
        SyncSelectionWithActivePane(PWNotification());
}

void PWDynamic::Notify(const PWNotification& notification) {
    if (!mTable || !mTable->GetScript()) {
        // A table of no script still follows the opening of one.
        if (notification.GetMessageName() != kActiveDocumentChanged)
            return;
    }
    const std::string_view name = notification.GetMessageName();
    const PWSubject* sender = notification.GetSender();
    if (name == kNavigatorUpdateFilter) {
        mTable->SetFilters({notification.GetMessageData()});
        Update();
    } else if (name == kBufferedSelectionChanged || name == kBufferedSelectedSceneChanged) {
        if (sender && sender == static_cast<const PWSubject*>(PWDisplayMgr::GetInstance()
                                                                  ? PWDisplayMgr::GetInstance()->GetActiveDisplayPane()
                                                                  : nullptr))
            SyncSelectionWithPane(AsScriptPane(sender), notification);
    } else if (name == kPaneActivated) {
        SyncSelectionWithPane(AsScriptPane(sender), notification);
    } else if (name == kSelectScriptNote || name == kNavigatorSelectedScene || name == kDidShowScriptNoteDialog) {
        if (sender != mTable.get())
            mTable->SelectRowForMessage(notification, nullptr);
    } else if (name == kTableSortChanged) {
        if (sender == mTable.get())
            SyncSelectionAfterSort();
    } else if (IsOneOf(name, kDataChanges)) {
        QueueChange(notification);
    } else if (name == kDidUpdateListItem || name == kBeatStatusChanged) {
        QueueItemChanges(notification);
    } else if (name == kDocumentIsBeingOpened || name == kStartSendOutlineToScript) {
        mSuspended = true;
    } else if (name == kDocumentHasFinishedOpening) {
        mSuspended = false;
    } else if (name == kWillInsertScriptNote) {
        if (const auto delegate = mTable->GetDelegate(); delegate && mTable->GetScript())
            delegate->PrepareUndo(*mTable, mTable->GetScript(), static_cast<int>(preparekinds::kNoteToSelectAfterUndo));
    } else {
        if (name == kEndSendOutlineToScript)
            mSuspended = false;
        // Whatever is pending is made again by the whole reload.
        mPending.clear();
        if (const auto delegate = mTable->GetDelegate())
            delegate->InvalidateRowCache();
        Update();
    }
}
