#include "navigator/shell/PWNavigator.h"

#include "core/PWImmortal.h"
#include "core/PWScopedHandler.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWNavigatorMessages.h"
#include "document/PWSPDocument.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/shell/PWNavigatorWindow.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegate.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "tables/NavigatorTables.h"

#include <mutex>
#include <utility>

using pw::navigator::v2::kTableType_Characters;
using pw::navigator::v2::kTableType_Script;
using pw::navigator::v2::kTableType_Tags;

using namespace notifications;

// ---- The first generation

PWNavigator* PWNavigator::GetInstance() {
    static std::once_flag made;
    std::call_once(made, [] {
        // Nobody hears of what the making posts.
        const PWNotificationCenter::ScopedIgnore silence;
        (void)pw::Immortal<PWNavigator>();
    });
    return &pw::Immortal<PWNavigator>();
}

PWNavigatorWindow* PWNavigator::GetNavigatorWindow() const {
    return mReleased ? nullptr : dynamic_cast<PWNavigatorWindow*>(PWNavigatorPalette::GetInstance());
}

bool PWNavigator::IsSaveEnabled() const {
    // Without a window, no edit field of the Navigator can hold a save back.
    const PWNavigatorWindow* window = GetNavigatorWindow();
    return !window || window->IsSaveEnabled();
}

// ---- The second generation

namespace pw::navigator::v2 {

namespace {

PWDisplayMgr* Displays() {
    return PWDisplayMgr::GetInstance();
}

bool IsEscaped(char byte) {
    static constexpr std::string_view kSpecial = "-[]{}()*+?.,\\^$|#";
    static constexpr std::string_view kSpace = " \t\n\v\f\r";
    return kSpecial.find(byte) != std::string_view::npos || kSpace.find(byte) != std::string_view::npos;
}

PWTableSettings MakeRecord(const PWNavigatorPanel& panel) {
    PWTableSettings record;
    record.id = panel.id;
    record.tableIdentifier = panel.type;
    record.label = panel.label;
    record.filter = panel.tabFilter;
    record.selected = panel.selected;
    record.auxView = static_cast<std::uint8_t>(panel.auxView);
    record.columns = panel.columns;
    return record;
}

PWNavigatorPanel MakePanel(const PWTableSettings& record) {
    const std::string label = record.label.empty() ? GetDefaultLabel(record.tableIdentifier) : record.label;
    return {record.id,      record.tableIdentifier, label, record.selected, static_cast<AuxView>(record.auxView),
            record.columns, record.filter};
}

} // namespace

PWNavigator::PWNavigator() {
    for (const std::string_view name :
         {kActiveDocumentChanged, kPaneActivated, kPaneDeactivated, kDocumentClosed, kCastListChanged})
        pw::Notifications().AddObserver(this, name);
}

PWNavigator::~PWNavigator() {
    pw::Notifications().RemoveObserver(this);
}

void PWNavigator::SetDelegate(std::shared_ptr<PWNavigatorDelegate> delegate) {
    mDelegate = std::move(delegate);
}

int PWNavigator::GetSelectedIndex() const {
    const auto found = std::ranges::find(mPanels, true, &PWNavigatorPanel::selected);
    return found == mPanels.end() ? 0 : static_cast<int>(found - mPanels.begin());
}

const PWNavigatorPanel* PWNavigator::GetSelectedPanel() const {
    const auto found = std::ranges::find(mPanels, true, &PWNavigatorPanel::selected);
    return found == mPanels.end() ? nullptr : &*found;
}

const PWNavigatorPanel* PWNavigator::FindPanel(const PWUUID& id) const {
    const auto found = std::ranges::find(mPanels, id, &PWNavigatorPanel::id);
    return found == mPanels.end() ? nullptr : &*found;
}

std::string PWNavigator::GetTabFilter() const {
    const PWNavigatorPanel* selected = GetSelectedPanel();
    return selected ? selected->tabFilter : std::string();
}

void PWNavigator::SetTabFilter(const std::string& text) {
    UpdatePanels(
        [&text](const PWUUID&, const PWTableSettings&, PWTableSettings& record) {
            if (record.selected)
                record.filter = text;
            return true;
        },
        false);
    ApplyCurrentFilters();
}

void PWNavigator::SetFilter(const std::string& text) {
    mFilter = text;
    ApplyCurrentFilters();
}

void PWNavigator::ApplyCurrentFilters() {
    std::vector<std::string> patterns;
    if (const std::string tab = GetTabFilter(); !tab.empty())
        patterns.push_back(EscapeRegexText(tab));
    if (!mFilter.empty())
        patterns.push_back(EscapeRegexText(mFilter));
    if (mDelegate)
        mDelegate->ApplyFilters(patterns);
}

std::string PWNavigator::EscapeRegexText(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char byte : text) {
        if (IsEscaped(byte))
            escaped += '\\';
        escaped += byte;
    }
    return escaped;
}

std::string PWNavigator::UnescapeRegexText(const std::string& pattern) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] == '\\' && at + 1 < pattern.size())
            ++at;
        text += pattern[at];
    }
    return text;
}

PWScript* PWNavigator::GetActiveScript() const {
    return Displays() ? Displays()->GetActiveScript() : nullptr;
}

void PWNavigator::AddPanel(PWNavigatorPanel panel, Panels* panels) {
    PWScript* script = GetActiveScript();
    if (!script)
        return;
    const PWTableSettings record = MakeRecord(panel);
    (panels ? *panels : mPanels).push_back(std::move(panel));
    script->SetTableSettings(record.id, record);
}

void PWNavigator::UpdatePanels(PanelUpdate update, bool force) {
    PWScript* script = GetActiveScript();
    if (!script || !update)
        return;
    std::vector<PWTableSettings> kept;
    script->VisitTableSettings([&](PWTableSettings& record) {
        PWTableSettings changed = record;
        if (update(record.id, record, changed))
            kept.push_back(std::move(changed));
    });
    script->SwapTableSettings(kept);
    script->MarkDocumentModified();
    SyncPanelsToActiveScript(force);
}

void PWNavigator::SetPanels(Panels panels) {
    mPanels = std::move(panels);
    if (mDelegate)
        mDelegate->DidUpdatePanels(*this);
}

void PWNavigator::ClearPanels() {
    const bool wasShowing = !std::exchange(mDocumentID, {}).IsNil();
    SetPanels({});
    if (mDelegate)
        mDelegate->HideNavigator();
    // With no script shown, no scene of one is selected.
    if (wasShowing)
        PostSceneDeselected(nullptr);
}

void PWNavigator::PostSceneDeselected(const PWSubject* sender) {
    pw::Notifications().PostNotification(PWSelectSceneMessage(PWSelectSceneMessage::kNoScene), sender);
}

void PWNavigator::SyncPanelsToActiveScript(bool force) {
    if (mSyncGuard.test_and_set())
        return;
    const PWScopedHandler release([this] { mSyncGuard.clear(); });
    const PWDisplayMgr* displays = Displays();
    if (!displays)
        return;
    PWScopedHandler reset([this] { ClearPanels(); });

    const bool isScriptPane = displays->IsScriptPaneActive();
    const PWNavigatorPalette* palette = PWNavigatorPalette::GetInstance();
    const bool wasVisible =
        palette ? palette->WasVisible() : PWPreference().Get(PWNavigatorPalette::kVisibleKey, false);
    if (mDelegate) {
        if (isScriptPane && wasVisible)
            mDelegate->ShowNavigator();
        else
            mDelegate->HideNavigator();
    }
    PWScript* script = displays->GetActiveScript();
    if (!isScriptPane || !script)
        return;
    reset.Clear();

    bool changed = force;
    bool otherDocument = false;
    if (const auto* document = dynamic_cast<const PWSPDocument*>(displays->GetActiveDocument())) {
        otherDocument = document->GetDocumentId() != mDocumentID;
        changed = changed || otherDocument;
        mDocumentID = document->GetDocumentId();
    }
    Panels panels;
    script->VisitTableSettings([&](PWTableSettings& record) { panels.push_back(MakePanel(record)); });
    if (panels.empty()) {
        // A script that keeps no panels starts with one of its scenes.
        const std::string type(kTableType_Script);
        AddPanel({PWUUIDTools::CreateUUID(), type, GetDefaultLabel(type), true, AuxView::None, {}, {}}, &panels);
    }
    {
        const PWNotificationCenter::ScopedIgnore quiet(true, {kCastReportDataGathered});
        if (changed)
            SetPanels(std::move(panels));
        else
            mPanels = std::move(panels);
    }
    // The scene selected in the document shown before is none of this one's.
    if (otherDocument)
        PostSceneDeselected(this);
}

void PWNavigator::RunReport(const int& reportID) {
    const PWDisplayMgr* displays = Displays();
    auto* document = displays ? dynamic_cast<PWSPDocument*>(displays->GetActiveDocument()) : nullptr;
    if (!document)
        return;
    if (PWTextDisplay* display = displays->GetActiveTextDisplay())
        display->SetFocus();
    document->RunReport(reportID);
}

void PWNavigator::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == kPaneActivated || name == kActiveDocumentChanged || name == kPaneDeactivated ||
        name == kDocumentClosed) {
        SyncPanelsToActiveScript(false);
    } else if (name == kCastListChanged) {
        FollowRenamedCharacter(notification);
    }
}

void PWNavigator::FollowRenamedCharacter(const PWNotification& notification) {
    const auto* renamed = notification.GetMessageAs<PWCharacterNameChangeMessage>();
    PWScript* script = GetActiveScript();
    const PWNavigatorPanel* selected = GetSelectedPanel();
    if (!renamed || !script || notification.GetSender() != script || !selected)
        return;
    if (selected->type == kTableType_Script || selected->type == kTableType_Tags) {
        SyncPanelsToActiveScript(true);
        return;
    }
    if (selected->type != kTableType_Characters)
        return;
    // Once the rename has settled, the renamed character's cell is selected in the table the writer works in.
    script->QueueIdleTask([this, message = *renamed, script] {
        PWDynamic* dynamic = mDelegate && GetActiveScript() == script ? mDelegate->GetDynamic() : nullptr;
        PWDynamicTable* table = dynamic ? dynamic->GetTable() : nullptr;
        if (!table || !table->HasFocus())
            return;
        const std::shared_ptr<PWDynamicTableDelegate> delegate = table->GetDelegate();
        if (!delegate)
            return;
        const int row = delegate->GetRowToSelect(*table, PWNotification(&message, script), nullptr);
        table->Click(row, table->GetColumnIndex(delegate->GetPrimaryColumn()));
    });
}

} // namespace pw::navigator::v2
