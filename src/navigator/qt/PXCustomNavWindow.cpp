#include "navigator/qt/PXCustomNavWindow.h"

#include "core/messaging/PWNotificationCenter.h"
#include "navigator/controllers/PWNavBottomPaneObserver.h"
#include "navigator/delegates/PWCharactersDynamicTableDelegate.h"
#include "navigator/delegates/PWSceneDynamicTableDelegate.h"
#include "navigator/delegates/PWScriptNoteDynamicTableDelegate.h"
#include "navigator/delegates/PWTagsDynamicTableDelegate.h"
#include "navigator/qt/PXDynamicTable.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "script/PWScript.h"
#include "script/PWTableSettings.h"
#include "tables/NavigatorTables.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

using pw::navigator::v2::PWNavigatorPanel;

/// The table of a panel's type, for the types whose rows can be shown here.
struct PanelTable {
    std::string_view type;
    std::string_view tableID;
    std::unique_ptr<PWDynamicTableDelegate> (*makeDelegate)();
};

template <typename Delegate>
std::unique_ptr<PWDynamicTableDelegate> Make() {
    return std::make_unique<Delegate>();
}

constexpr PanelTable kPanelTables[] = {
    {pw::tables::kScenesPanel, PWDynamicTable::kScenesID, Make<PWSceneDynamicTableDelegate>},
    {pw::tables::kScriptNotesPanel, PWDynamicTable::kScriptNotesID, Make<PWScriptNoteDynamicTableDelegate>},
    {pw::tables::kCharactersPanel, PWDynamicTable::kCharactersID, Make<PWCharactersDynamicTableDelegate>},
    {pw::tables::kTagsPanel, PWDynamicTable::kScenesID, Make<PWTagsDynamicTableDelegate>},
};

/// Takes the script pane to the scene or paragraph of a row double-clicked, as long as the table is shown.
class RowNavigation final : public PWNavBottomPaneObserver {
public:
    RowNavigation() { StartObservingNavigation(); }
    ~RowNavigation() override { pw::Notifications().RemoveObserver(this); }
};

const PanelTable* FindPanelTable(std::string_view type) {
    for (const PanelTable& entry : kPanelTables)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

/// The types that have a tab; a panel of any other type, as a newer file may hold, stays in the script unseen.
bool HasTab(std::string_view type) {
    return type == pw::tables::kScenesPanel || type == pw::tables::kScriptNotesPanel ||
           type == pw::tables::kCharactersPanel || type == pw::tables::kTagsPanel;
}

QString IdText(const PWUUID& id) {
    return QString::fromStdString(id.ToString());
}

} // namespace

PXCustomNavWindow::PXCustomNavWindow(pw::navigator::v2::PWNavigator* navigator)
    : PWCustomNavWindow(navigator), mController(BuildContent(), [this] { Hide(); }) {}

PXCustomNavWindow::~PXCustomNavWindow() {
    if (mNavigator && mNavigator->GetDelegate() == this)
        mNavigator->SetDelegate(nullptr);
    DropTable();
}

QWidget* PXCustomNavWindow::BuildContent() {
    mContent = new QWidget;
    auto* layout = new QVBoxLayout(mContent);
    layout->setContentsMargins(4, 4, 4, 4);

    mTabs = new QTabBar;
    mTabs->setAccessibleName(QStringLiteral("Panels"));
    mTabs->setDocumentMode(true);
    mTabs->setExpanding(false);
    QObject::connect(mTabs, &QTabBar::currentChanged, mTabs, [this](int index) { TabChosen(index); });
    layout->addWidget(mTabs);

    mSearch = new QLineEdit;
    mSearch->setPlaceholderText(QStringLiteral("Search"));
    mSearch->setAccessibleName(QStringLiteral("Search"));
    mSearch->setClearButtonEnabled(true);
    for (auto* clear : mSearch->findChildren<QAbstractButton*>())
        clear->setAccessibleName("Clear the search");
    // The Navigator's timer applies the text once the typing pauses.
    QObject::connect(mSearch, &QLineEdit::textChanged, mSearch,
                     [this](const QString& text) { mSearchTimer.TextChanged(text.trimmed().toStdString()); });
    layout->addWidget(mSearch);

    mSplitter = new QSplitter(Qt::Vertical);
    mSplitter->setChildrenCollapsible(false);
    layout->addWidget(mSplitter, 1);
    return mContent;
}

void PXCustomNavWindow::Prepare() {
    // The navigator tells this window of the script's panels, and through them which table to show.
    if (!mNavigator)
        return;
    if (mNavigator->GetDelegate() != this)
        mNavigator->SetDelegate(std::shared_ptr<pw::navigator::v2::PWNavigatorDelegate>(
            std::shared_ptr<pw::navigator::v2::PWNavigatorDelegate>(), this));
    mNavigator->SyncPanelsToActiveScript(true);
}

int PXCustomNavWindow::GetSplitterPosition() const {
    const QList<int> sizes = mSplitter->sizes();
    return sizes.isEmpty() ? 0 : sizes.front();
}

void PXCustomNavWindow::SetSplitterPosition(int position) {
    const int total = mSplitter->height();
    const int top = position < 0 ? total / 2 : std::min(position, total);
    if (mSplitter->count() > 1)
        mSplitter->setSizes({top, total - top});
}

void PXCustomNavWindow::HandleTabKey(bool /*shift*/) {
    // Only the panes under the table have fields to move between, and none is shown yet.
}

void PXCustomNavWindow::SelectPanel(const std::string& panelName) {
    SetCurrentPanelName(panelName);
    OpenPanel("NavDyn" + panelName);
}

void PXCustomNavWindow::RefreshView() {
    if (mTableView)
        mTableView->viewport()->update();
}

void PXCustomNavWindow::OpenPanel(const std::string& type) {
    if (!mNavigator)
        return;
    if (!IsVisible())
        Show();
    // Changing the tab selects a panel, which rebuilds the Navigator's list of panels: keep the id, not the panel.
    const auto& panels = mNavigator->GetPanels();
    const auto found = std::ranges::find(panels, type, &PWNavigatorPanel::type);
    if (found != panels.end()) {
        const QString id = IdText(found->id);
        for (int index = 0; index < mTabs->count(); ++index) {
            if (mTabs->tabData(index).toString() == id) {
                mTabs->setCurrentIndex(index);
                break;
            }
        }
        return;
    }
    AddPanel(type, pw::navigator::v2::GetDefaultLabel(type), 0);
    if (!mNavigator->GetPanels().empty())
        MarkSelected(mNavigator->GetPanels().back().id, true);
}

void PXCustomNavWindow::MarkSelected(const PWUUID& id, bool tellWindow) {
    mNavigator->UpdatePanels(
        [id](const PWUUID& record, const PWTableSettings&, PWTableSettings& changed) {
            changed.selected = record == id;
            return true;
        },
        tellWindow);
}

void PXCustomNavWindow::DidUpdatePanels(pw::navigator::v2::PWNavigator& navigator) {
    RebuildTabs();
    const PWNavigatorPanel* selected = navigator.GetSelectedPanel();
    if (!selected) {
        DropTable();
        mShownPanel = {};
        return;
    }
    if (selected->id != mShownPanel || !mDynamic)
        LoadPanel(selected->id);
    else if (PWDynamicTable* table = mDynamic->GetTable())
        table->ReloadRows();
}

void PXCustomNavWindow::RebuildTabs() {
    const QSignalBlocker quiet(mTabs);
    while (mTabs->count() > 0)
        mTabs->removeTab(0);
    if (!mNavigator)
        return;
    const PWNavigatorPanel* selected = mNavigator->GetSelectedPanel();
    for (const PWNavigatorPanel& panel : mNavigator->GetPanels()) {
        if (!HasTab(panel.type))
            continue;
        const int index = mTabs->addTab(QString::fromStdString(panel.label));
        mTabs->setTabData(index, IdText(panel.id));
        mTabs->setTabToolTip(index, QString::fromStdString(panel.label));
        if (selected && selected->id == panel.id)
            mTabs->setCurrentIndex(index);
    }
    mTabs->updateGeometry();
}

void PXCustomNavWindow::TabChosen(int index) {
    if (!mNavigator || index < 0)
        return;
    const std::string idText = mTabs->tabData(index).toString().toStdString();
    const PWNavigatorPanel* chosen = nullptr;
    for (const PWNavigatorPanel& panel : mNavigator->GetPanels())
        if (panel.id.ToString() == idText)
            chosen = &panel;
    if (!chosen)
        return;
    const PWUUID id = chosen->id;
    MarkSelected(id, false);
    LoadPanel(id);
}

void PXCustomNavWindow::LoadPanel(const PWUUID& id) {
    if (!mNavigator || !mNavigator->GetActiveScript())
        return;
    if (mDynamic && mDynamic->GetTable())
        mDynamic->GetTable()->SaveNavigatorPreferences();
    const PWNavigatorPanel* panel = mNavigator->FindPanel(id);
    if (!panel)
        return;
    const PWNavigatorPanel shown = *panel;
    ChangePanel(shown);
    mShownPanel = shown.id;
    SetCurrentPanelName(shown.type.starts_with("NavDyn") ? shown.type.substr(6) : shown.type);
    if (!mDynamic)
        return;
    PWDynamicTable& table = *mDynamic->GetTable();
    table.InitializeSortColumn();
    const bool deferred = table.SetShouldDeferUpdates(true);
    mNavigator->SetFilter(mNavigator->GetFilter());
    table.SetShouldDeferUpdates(deferred);
    mDynamic->Update();
}

void PXCustomNavWindow::ChangePanel(const PWNavigatorPanel& panel) {
    DropTable();
    const PanelTable* kind = FindPanelTable(panel.type);
    if (!kind)
        return;
    auto table = std::make_unique<PWDynamicTable>(std::string(kind->tableID), kind->makeDelegate(), panel.id);
    table->InitializeColumns();
    mDynamic = std::make_unique<PWDynamic>(panel.id, std::move(table));
    mTableView = new PXDynamicTable(*mDynamic->GetTable());
    mTableView->setAccessibleName(QString::fromStdString(panel.label));
    mSplitter->insertWidget(0, mTableView);
    mNavigation = std::make_unique<RowNavigation>();
}

void PXCustomNavWindow::ApplyFilters(const std::vector<std::string>& patterns) {
    PWDynamicTable* table = mDynamic ? mDynamic->GetTable() : nullptr;
    if (table && !table->SetFilters(patterns))
        table->ReloadRows();
}

void PXCustomNavWindow::DropTable() {
    // The view goes first: it is the table's host.
    mNavigation.reset();
    delete mTableView.data();
    mDynamic.reset();
}
