#include "navigator/qt/PXCustomNavWindow.h"

#include "core/commands/CommandId.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "document/PWReportRunner.h"
#include "navigator/controllers/PWNavBottomPaneObserver.h"
#include "navigator/delegates/PWCharactersDynamicTableDelegate.h"
#include "navigator/delegates/PWSceneDynamicTableDelegate.h"
#include "navigator/delegates/PWScriptNoteDynamicTableDelegate.h"
#include "navigator/delegates/PWTagsDynamicTableDelegate.h"
#include "navigator/qt/PXColumnsPanel.h"
#include "navigator/qt/PXDynamicTable.h"
#include "navigator/qt/PXFlowLayout.h"
#include "navigator/qt/PXInclusivityPane.h"
#include "navigator/qt/PXNavCastListPane.h"
#include "navigator/qt/PXNavScriptNoteController.h"
#include "navigator/qt/PXNavTagsPane.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "platform/dialogs/Filter.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/qt/ui/PXAccessibleFactory.h"
#include "platform/qt/ui/PXTabBarAccessible.h"
#include "script/PWScript.h"
#include "script/PWTableSettings.h"
#include "tables/NavigatorTables.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QSlider>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <numeric>

using pw::navigator::v2::kTableType_Characters;
using pw::navigator::v2::kTableType_Script;
using pw::navigator::v2::kTableType_ScriptNotes;
using pw::navigator::v2::kTableType_Tags;

namespace {

using pw::navigator::v2::PWNavigatorPanel;

/// Calls back whenever a widget is resized or shown.
class ResizeWatcher final : public QObject {
public:
    ResizeWatcher(QWidget& widget, std::function<void()> resized) : QObject(&widget), mResized(std::move(resized)) {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            pw::RunGuarded(mResized);
        return false;
    }

private:
    std::function<void()> mResized;
};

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
    {kTableType_Script, PWDynamicTable::kScenesID, Make<PWSceneDynamicTableDelegate>},
    {kTableType_ScriptNotes, PWDynamicTable::kScriptNotesID, Make<PWScriptNoteDynamicTableDelegate>},
    {kTableType_Characters, PWDynamicTable::kCharactersID, Make<PWCharactersDynamicTableDelegate>},
    {kTableType_Tags, PWDynamicTable::kScenesID, Make<PWTagsDynamicTableDelegate>},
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
    return type == kTableType_Script || type == kTableType_ScriptNotes || type == kTableType_Characters ||
           type == kTableType_Tags;
}

QString IdText(const PWUUID& id) {
    return QString::fromStdString(id.ToString());
}

constexpr int kZoomStep = 10;
constexpr int kLeastZoom = 50;
constexpr int kMostZoom = 200;
constexpr int kZoomChoices[] = {50, 75, 100, 125, 150, 200};

/// The kinds of panel that "+" adds, with what it calls them.
constexpr std::pair<std::string_view, const char*> kNewPanels[] = {
    {kTableType_Script, "Scenes"},
    {kTableType_ScriptNotes, "ScriptNotes"},
    {kTableType_Characters, "Characters"},
};

/// The Navigator's content, which keeps Tab and Shift+Tab among its own controls, round from the last to the first:
/// beyond them lies the script, which keeps Tab for its elements, so the keyboard leaves by F6 as from any pane.
class NavigatorContent final : public QWidget {
public:
    explicit NavigatorContent(std::function<bool(bool)> moveFocus) : mMoveFocus(std::move(moveFocus)) {}

protected:
    bool focusNextPrevChild(bool next) override { return mMoveFocus(next) || QWidget::focusNextPrevChild(next); }

private:
    std::function<bool(bool)> mMoveFocus;
};

/// The content as a screen reader meets it: a pane that is never the focus itself. Qt counts a widget focused while
/// its focus proxy is, so the search field and the pane around it would both read as focused.
class NavigatorContentAccessible final : public QAccessibleWidget {
public:
    explicit NavigatorContentAccessible(QWidget& content) : QAccessibleWidget(&content) {}

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = QApplication::focusWidget() == widget();
        return state;
    }
};

QAccessibleInterface* MakeContentAccessible(const QString& /*className*/, QObject* object) {
    auto* content = dynamic_cast<NavigatorContent*>(object);
    return content ? new NavigatorContentAccessible(*content) : nullptr;
}

/// The search field's keys. Escape clears the search, and in an empty field gives the keyboard back to the script.
/// Enter, or Ctrl+Enter as in the table, takes the script to the chosen row's scene, or the first one the search
/// keeps, so that a scene is found by typing a word and Enter; Down takes the keyboard to the rows.
class SearchKeys final : public QObject {
public:
    SearchKeys(QLineEdit& field, std::function<void()> applySearch, std::function<PXDynamicTable*()> table)
        : QObject(&field), mField(field), mApplySearch(std::move(applySearch)), mTable(std::move(table)) {
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &mField || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool escape = key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier;
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier);
        const bool down = key->key() == Qt::Key_Down && modifiers == Qt::NoModifier;
        if (!escape && !enter && !down)
            return false;
        // Claimed before the window's own shortcuts, so that the field has the key.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (escape)
            Escape();
        else
            ToTheRows(enter);
        return true;
    }

private:
    void Escape() const {
        if (!mField.text().isEmpty())
            mField.clear();
        else
            GiveKeysToScript();
    }

    /// The rows are those of the text as it stands, not as it stood when the typing last paused.
    void ToTheRows(bool open) const {
        PXDynamicTable* table = mTable();
        if (!table)
            return;
        mApplySearch();
        if (open)
            table->OpenChosenRow(true);
        else
            table->TakeKeys();
    }

    void GiveKeysToScript() const {
        if (!PXNavigatorWindowController::GiveKeysToScript())
            mField.clearFocus();
    }

    QLineEdit& mField;
    std::function<void()> mApplySearch;
    std::function<PXDynamicTable*()> mTable;
};

/// The panels' tabs, which shorten their titles down to a first letter and an ellipsis before they scroll: Qt's keep
/// three letters, so that four panels in a narrow dock scrolled, with a tab cut off under the scroll buttons.
class PanelTabBar final : public QTabBar {
protected:
    [[nodiscard]] QSize minimumTabSizeHint(int index) const override {
        QSize size = tabSizeHint(index);
        const QString title = tabText(index);
        const QString shortest = title.left(1) + QChar(0x2026);
        const int saved = fontMetrics().horizontalAdvance(title, Qt::TextShowMnemonic) -
                          fontMetrics().horizontalAdvance(shortest, Qt::TextShowMnemonic);
        if (saved > 0)
            size.setWidth(size.width() - saved);
        return size;
    }
};

/// Whether Tab stops at the widget: shown, working, taking Tab, and not an editor that a list or table opens.
bool IsTabStop(const QWidget& widget, const QWidget& section) {
    if (!widget.isVisible() || !widget.isEnabled() || !(widget.focusPolicy() & Qt::TabFocus) || widget.focusProxy())
        return false;
    for (const QWidget* above = widget.parentWidget(); above && above != &section; above = above->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(above))
            return false;
    return true;
}

QToolButton* MakeButton(const QString& text, const QString& icon, const QString& tip) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setIcon(QIcon::fromTheme(icon));
    button->setToolTip(tip);
    button->setAccessibleName(text);
    // The dock is narrow: the icon says it, the tooltip and the name say it in words.
    button->setToolButtonStyle(icon.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    return button;
}

/// The "\u00D7" that closes a panel's tab, as on the documents' tabs; the style's own is a red box on the tab in front,
/// which reads as a warning.
QToolButton* MakeTabCloseButton(QTabBar& tabs, const QString& label, std::function<void(int)> close) {
    auto* button = new QToolButton;
    button->setText(QStringLiteral("\u00D7"));
    button->setAccessibleName(QStringLiteral("Close ") + label);
    button->setToolTip(QStringLiteral("Close"));
    button->setAutoRaise(true);
    // The tabs themselves take the keyboard.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(QSize(1, 1) * (tabs.fontMetrics().height() + 2));
    // The tab goes only after the click is over, since closing it rebuilds the tabs and their buttons.
    QObject::connect(
        button, &QToolButton::clicked, &tabs,
        [&tabs, button, close = std::move(close)] {
            for (int index = 0; index < tabs.count(); ++index) {
                if (tabs.tabButton(index, QTabBar::RightSide) == button) {
                    pw::RunGuarded([&] { close(index); });
                    return;
                }
            }
        },
        Qt::QueuedConnection);
    return button;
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
    PXInstallAccessibleFactory<MakeContentAccessible>();
    mContent = new NavigatorContent([this](bool next) { return MoveFocus(next); });
    auto* layout = new QVBoxLayout(mContent);
    layout->setContentsMargins(4, 4, 4, 4);

    // The row of panels reads as "Panels", each panel's tab under its own title.
    PXTabBarAccessible::Install();
    mTabs = new PanelTabBar;
    mTabs->setAccessibleName(QStringLiteral("Panels"));
    mTabs->setDocumentMode(true);
    mTabs->setExpanding(false);
    mTabs->setMovable(true);
    // More panels scroll, their titles shortened, rather than widening the dock over the script.
    mTabs->setUsesScrollButtons(true);
    mTabs->setElideMode(Qt::ElideRight);
    QObject::connect(mTabs, &QTabBar::currentChanged, mTabs, [this](int index) { TabChosen(index); });
    QObject::connect(mTabs, &QTabBar::tabBarDoubleClicked, mTabs, [this](int index) { RenameTab(index); });
    QObject::connect(mTabs, &QTabBar::tabMoved, mTabs, [this] { SaveTabOrder(); });
    mAddTab = MakeButton(QStringLiteral("Add Panel"), QStringLiteral("list-add"), QStringLiteral("Add a panel"));
    mAddTab->setToolButtonStyle(Qt::ToolButtonIconOnly);
    mAddTab->setText(QStringLiteral("+"));
    mAddTab->setPopupMode(QToolButton::InstantPopup);
    auto* addMenu = new QMenu(mAddTab);
    for (const auto& [type, label] : kNewPanels) {
        const std::string kind(type);
        addMenu->addAction(QString::fromLatin1(label), mAddTab, [this, kind] { AddNewTab(kind); });
    }
    mAddTab->setMenu(addMenu);
    auto* tabRow = new QHBoxLayout;
    tabRow->addWidget(mTabs, 1);
    tabRow->addWidget(mAddTab);
    layout->addLayout(tabRow);

    mSearch = new QLineEdit;
    mSearch->setPlaceholderText(QStringLiteral("Search"));
    mSearch->setAccessibleName(QStringLiteral("Search"));
    mSearch->setClearButtonEnabled(true);
    for (auto* clear : mSearch->findChildren<QAbstractButton*>())
        clear->setAccessibleName("Clear the search");
    // The Navigator's timer applies the text once the typing pauses.
    QObject::connect(mSearch, &QLineEdit::textChanged, mSearch,
                     [this](const QString& text) { mSearchTimer.TextChanged(text.trimmed().toStdString()); });
    new SearchKeys(
        *mSearch, [this] { mSearchTimer.HandleTime(); }, [this] { return mTableView.data(); });
    // The panel's own filter stays with the panel, and with the script, while the search is the window's.
    mTabFilter = new QLineEdit;
    mTabFilter->setPlaceholderText(QStringLiteral("Filter"));
    mTabFilter->setAccessibleName(QStringLiteral("Filter"));
    mTabFilter->setToolTip(QStringLiteral("Filter"));
    mTabFilter->setClearButtonEnabled(true);
    for (auto* clear : mTabFilter->findChildren<QAbstractButton*>())
        clear->setAccessibleName("Clear the filter");
    QObject::connect(mTabFilter, &QLineEdit::textEdited, mTabFilter, [this](const QString& text) {
        pw::RunGuarded([&] {
            if (mNavigator)
                mNavigator->SetTabFilter(text.trimmed().toStdString());
        });
    });
    QObject::connect(mTabFilter, &QLineEdit::editingFinished, mTabFilter, [this] { ShowTabFilter(); });
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(mSearch, 2);
    searchRow->addWidget(mTabFilter, 1);
    layout->addLayout(searchRow);
    // The keyboard reaches the Navigator at its search field, where finding a row begins.
    mContent->setFocusProxy(mSearch);
    mToolbar = BuildToolbar();
    layout->addWidget(mToolbar);
    mColumnsPanel = new PXColumnsPanel;
    mColumnsPanel->hide();
    layout->addWidget(mColumnsPanel);

    mSplitter = new QSplitter(Qt::Vertical);
    mSplitter->setChildrenCollapsible(false);
    layout->addWidget(mSplitter, 1);
    // Until the dock is laid out the splitter has no height, and a height set then would come back scaled.
    new ResizeWatcher(*mSplitter, [this] { ApplySplitterPosition(); });
    QObject::connect(mSplitter, &QSplitter::splitterMoved, mSplitter, [this] {
        pw::RunGuarded([this] {
            mWantedSplitterPosition.reset();
            SaveSplitterPosition();
        });
    });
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
    mWantedSplitterPosition = position;
    ApplySplitterPosition();
}

void PXCustomNavWindow::ApplySplitterPosition() {
    if (mSplitter->count() < 2)
        return;
    // As the dock grows or shrinks, the pane under the table takes the change and the table keeps its height.
    mSplitter->setStretchFactor(1, 1);
    if (!mWantedSplitterPosition || !mSplitter->isVisible())
        return;
    const QList<int> sizes = mSplitter->sizes();
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    if (total <= 0)
        return;
    const int wanted = *mWantedSplitterPosition < 0 ? total / 2 : *mWantedSplitterPosition;
    const int top = std::min(wanted, total);
    mSplitter->setSizes({top, total - top});
    // The splitter may still grow into a height that fits the wanted one; once it has, the position holds.
    if (mSplitter->sizes().value(0) == wanted)
        mWantedSplitterPosition.reset();
}

void PXCustomNavWindow::HandleTabKey(bool shift) {
    MoveFocus(!shift);
}

std::vector<QWidget*> PXCustomNavWindow::GetTabStops() const {
    // The parts in the order in which they lie on the screen, and within each the order of its making, which its
    // layout follows: the tabs, the search, the toolbar, the columns panel, the table and the pane under it.
    const QWidget* sections[] = {mTabs,    mAddTab,       mSearch,           mTabFilter,
                                 mToolbar, mColumnsPanel, mTableView.data(), mAuxPane.data()};
    std::vector<QWidget*> chain;
    for (QWidget* widget = mContent->nextInFocusChain(); widget && widget != mContent;
         widget = widget->nextInFocusChain()) {
        if (mContent->isAncestorOf(widget))
            chain.push_back(widget);
    }
    std::vector<QWidget*> stops;
    for (const QWidget* section : sections) {
        if (!section)
            continue;
        for (QWidget* widget : chain)
            if ((widget == section || section->isAncestorOf(widget)) && IsTabStop(*widget, *section))
                stops.push_back(widget);
    }
    return stops;
}

bool PXCustomNavWindow::MoveFocus(bool next) {
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || !mContent->isAncestorOf(focused))
        return false;
    const std::vector<QWidget*> stops = GetTabStops();
    const auto at = std::ranges::find_if(
        stops, [focused](const QWidget* stop) { return stop == focused || stop->isAncestorOf(focused); });
    if (at == stops.end())
        return false;
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const std::ptrdiff_t from = at - stops.begin();
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        QWidget* stop = stops[static_cast<std::size_t>((from + (next ? step : count - step)) % count)];
        stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (stop->hasFocus() || stop->isAncestorOf(QApplication::focusWidget()))
            return true;
    }
    return false;
}

void PXCustomNavWindow::SelectPanel(const std::string& panelName) {
    // The menus' names of the panels; any other is taken as a panel type already.
    static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {{"Scenes", kTableType_Script},
                                                                               {"ScriptNotes", kTableType_ScriptNotes},
                                                                               {"Characters", kTableType_Characters},
                                                                               {"Tags", kTableType_Tags}};
    std::string type = panelName;
    for (const auto& [name, typeOfName] : kTypes)
        if (name == panelName)
            type = typeOfName;
    OpenPanel(type, true, false);
}

void PXCustomNavWindow::OpenPanel(const std::string& type, bool showTagsPanel, bool showTabOptions) {
    if (!mNavigator)
        return;
    if (!IsVisible())
        Show();
    const bool scenesOrTags = type == kTableType_Script || type == kTableType_Tags;
    // The panel in front stays in front when it is of that type, even if another of the type comes first.
    const PWNavigatorPanel* selected = mNavigator->GetSelectedPanel();
    if (selected && selected->type == type) {
        if (!mDynamic)
            LoadPanel(selected->id);
    } else if (const auto& panels = mNavigator->GetPanels();
               std::ranges::find(panels, type, &PWNavigatorPanel::type) != panels.end()) {
        // Changing the tab selects a panel, which rebuilds the Navigator's list of panels: keep the id, not the panel.
        const QString id = IdText(std::ranges::find(panels, type, &PWNavigatorPanel::type)->id);
        for (int index = 0; index < mTabs->count(); ++index) {
            if (mTabs->tabData(index).toString() == id) {
                mTabs->setCurrentIndex(index);
                break;
            }
        }
    } else {
        const auto auxView =
            scenesOrTags && showTagsPanel ? pw::navigator::v2::AuxView::Tags : pw::navigator::v2::AuxView::None;
        AddPanel(type, pw::navigator::v2::GetDefaultLabel(type), static_cast<std::uint8_t>(auxView));
        if (!mNavigator->GetPanels().empty())
            MarkSelected(mNavigator->GetPanels().back().id, true);
    }
    if (scenesOrTags && mDynamic) {
        if (showTagsPanel && !mAuxPane)
            ShowTagsPane(true);
        else if (!showTagsPanel && GetTagsPane())
            ShowTagsPane(false);
    }
    if (showTabOptions)
        ShowColumnsPanel(true);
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
        mTabs->setTabButton(
            index, QTabBar::RightSide,
            MakeTabCloseButton(*mTabs, QString::fromStdString(panel.label), [this](int closed) { CloseTab(closed); }));
        if (selected && selected->id == panel.id)
            mTabs->setCurrentIndex(index);
    }
    // The last panel stays.
    if (mTabs->count() == 1)
        if (QWidget* close = mTabs->tabButton(0, QTabBar::RightSide))
            close->hide();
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
    // The table and the pane under it are made anew: keys that were in either go to the new table, not nowhere.
    const QWidget* focused = QApplication::focusWidget();
    const bool keysInPanel = focused && mSplitter->isAncestorOf(focused);
    const auto keepKeys = [this, keysInPanel] {
        if (!keysInPanel)
            return;
        if (mTableView)
            mTableView->setFocus(Qt::OtherFocusReason);
        else
            mContent->setFocus(Qt::OtherFocusReason);
    };
    if (mDynamic && mDynamic->GetTable())
        mDynamic->GetTable()->SaveNavigatorPreferences();
    const PWNavigatorPanel* panel = mNavigator->FindPanel(id);
    if (!panel)
        return;
    const PWNavigatorPanel shown = *panel;
    ChangePanel(shown);
    mShownPanel = shown.id;
    SetCurrentPanelName(shown.type.starts_with("NavDyn") ? shown.type.substr(6) : shown.type);
    if (!mDynamic) {
        keepKeys();
        return;
    }
    PWDynamicTable& table = *mDynamic->GetTable();
    RebuildReportMenu(shown.type);
    const bool characters = shown.type == kTableType_Characters;
    mInclusivityButton->setVisible(characters);
    {
        const QSignalBlocker quiet(mInclusivityButton);
        mInclusivityButton->setChecked(characters && shown.auxView == pw::navigator::v2::AuxView::Inclusivity);
    }
    if (mInclusivityButton->isChecked())
        ShowInclusivity(true);
    const bool scenes = shown.type == kTableType_Script || shown.type == kTableType_Tags;
    mTagsButton->setVisible(scenes);
    {
        const QSignalBlocker quiet(mTagsButton);
        mTagsButton->setChecked(scenes && shown.auxView == pw::navigator::v2::AuxView::Tags);
    }
    if (mTagsButton->isChecked())
        ShowTagsPane(true);
    const bool castList = shown.type == kTableType_Script;
    mCastButton->setVisible(castList);
    {
        const QSignalBlocker quiet(mCastButton);
        mCastButton->setChecked(castList && shown.auxView == pw::navigator::v2::AuxView::CastList);
    }
    if (mCastButton->isChecked())
        ShowCastList(true);
    const bool notes = shown.type == kTableType_ScriptNotes;
    mInsertNote->setVisible(notes);
    mDeleteNote->setVisible(notes);
    if (notes) {
        mNotes = std::make_unique<PXNavScriptNoteController>([this](bool on) { mInsertNote->setEnabled(on); },
                                                             [this](bool on) { mDeleteNote->setEnabled(on); });
        mNotes->SetScriptPane(nullptr);
        // The button deletes the chosen row's note, so it waits for a row to be chosen.
        QObject::connect(mTableView->selectionModel(), &QItemSelectionModel::selectionChanged, mDeleteNote,
                         [this] { UpdateDeleteNote(); });
    }
    UpdateDeleteNote();
    SetZoom(table.GetZoomLevel());
    if (mColumnsPanel->isVisible())
        mColumnsPanel->SetTable(&table);
    table.InitializeSortColumn();
    const bool deferred = table.SetShouldDeferUpdates(true);
    mNavigator->SetFilter(mNavigator->GetFilter());
    table.SetShouldDeferUpdates(deferred);
    ShowTabFilter();
    mDynamic->Update();
    keepKeys();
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
    // Scenes move about the script by their rows; other tables' rows only show what is there.
    mTableView->SetRowsMovable(panel.type == kTableType_Script);
    mTableView->setAccessibleName(QString::fromStdString(panel.label));
    mSplitter->insertWidget(0, mTableView);
    if (mAuxPane)
        SetSplitterPosition(LoadSplitterPosition());
    mNavigation = std::make_unique<RowNavigation>();
}

void PXCustomNavWindow::ApplyFilters(const std::vector<std::string>& patterns) {
    PWDynamicTable* table = mDynamic ? mDynamic->GetTable() : nullptr;
    if (table && !table->SetFilters(patterns))
        table->ReloadRows();
}

void PXCustomNavWindow::DropTable() {
    DropAuxPane();
    // The view goes first: it is the table's host.
    if (mColumnsPanel)
        mColumnsPanel->SetTable(nullptr);
    mNavigation.reset();
    delete mTableView.data();
    mDynamic.reset();
}

// ---- The buttons over the table

QWidget* PXCustomNavWindow::BuildToolbar() {
    auto* bar = new QWidget;
    bar->setAccessibleName(QStringLiteral("Navigator tools"));
    // A narrow dock, or a large scale, carries the controls that no longer fit into a second row; none is cut off.
    auto* row = new PXFlowLayout(bar);
    mColumns = MakeButton(QStringLiteral("Columns"), QStringLiteral("view-choose"),
                          QStringLiteral("Choose the columns shown"));
    mColumns->setCheckable(true);
    QObject::connect(mColumns, &QToolButton::toggled, mColumns, [this](bool on) { ShowColumnsPanel(on); });
    mExport = MakeButton(QStringLiteral("Export"), QStringLiteral("document-export"),
                         QStringLiteral("Save the table as a CSV file"));
    QObject::connect(mExport, &QToolButton::clicked, mExport, [this] { ExportTable(); });
    mReport = MakeButton(QStringLiteral("Report"), QStringLiteral("office-report"), QStringLiteral("Run a report"));
    mReport->setPopupMode(QToolButton::InstantPopup);
    mReport->setMenu(new QMenu(mReport));
    mReport->hide();

    auto* zoomOut = MakeButton(QStringLiteral("Zoom Out"), QStringLiteral("zoom-out"), QStringLiteral("Smaller"));
    auto* zoomIn = MakeButton(QStringLiteral("Zoom In"), QStringLiteral("zoom-in"), QStringLiteral("Larger"));
    mZoomSlider = new QSlider(Qt::Horizontal);
    mZoomSlider->setRange(kLeastZoom, kMostZoom);
    mZoomSlider->setSingleStep(kZoomStep);
    mZoomSlider->setPageStep(kZoomStep);
    mZoomSlider->setAccessibleName(QStringLiteral("Zoom"));
    mZoomSlider->setMinimumWidth(60);
    mZoomSlider->setMaximumWidth(120);
    mZoomChoices = new QComboBox;
    mZoomChoices->setAccessibleName(QStringLiteral("Zoom level"));
    // A screen reader names a drop-down list by its entry, "75%", and says what it is from its description.
    mZoomChoices->setToolTip(QStringLiteral("Zoom level"));
    for (const int level : kZoomChoices)
        mZoomChoices->addItem(QStringLiteral("%1%").arg(level), level);
    mZoomSlider->setValue(PWDynamicTable::kDefaultZoom);
    QObject::connect(zoomOut, &QToolButton::clicked, mZoomSlider,
                     [this] { SetZoom(mZoomSlider->value() - kZoomStep); });
    QObject::connect(zoomIn, &QToolButton::clicked, mZoomSlider, [this] { SetZoom(mZoomSlider->value() + kZoomStep); });
    QObject::connect(mZoomSlider, &QSlider::valueChanged, mZoomSlider, [this](int level) { SetZoom(level); });
    QObject::connect(mZoomChoices, &QComboBox::activated, mZoomChoices,
                     [this](int index) { SetZoom(mZoomChoices->itemData(index).toInt()); });

    mInclusivityButton = MakeButton(QStringLiteral("Inclusivity"), QStringLiteral("office-chart-pie"),
                                    QStringLiteral("Inclusivity Panel"));
    mInclusivityButton->setCheckable(true);
    mInclusivityButton->hide();
    QObject::connect(mInclusivityButton, &QToolButton::toggled, mInclusivityButton,
                     [this](bool on) { ShowInclusivity(on); });
    mTagsButton = MakeButton(QStringLiteral("Tags"), QStringLiteral("tag"), QStringLiteral("Tags Panel"));
    mTagsButton->setCheckable(true);
    mTagsButton->hide();
    QObject::connect(mTagsButton, &QToolButton::toggled, mTagsButton, [this](bool on) { ShowTagsPane(on); });
    mCastButton =
        MakeButton(QStringLiteral("Cast List"), QStringLiteral("system-users"), QStringLiteral("Cast List Panel"));
    mCastButton->setCheckable(true);
    mCastButton->hide();
    QObject::connect(mCastButton, &QToolButton::toggled, mCastButton, [this](bool on) { ShowCastList(on); });
    mInsertNote = MakeButton(QStringLiteral("Insert ScriptNote"), QStringLiteral("document-new"),
                             QStringLiteral("Insert ScriptNote"));
    mDeleteNote = MakeButton(QStringLiteral("Delete ScriptNote"), QStringLiteral("edit-delete"),
                             QStringLiteral("Delete ScriptNote"));
    mInsertNote->hide();
    mDeleteNote->hide();
    QObject::connect(mInsertNote, &QToolButton::clicked, mInsertNote, [this] { InsertScriptNote(); });
    QObject::connect(mDeleteNote, &QToolButton::clicked, mDeleteNote, [this] { DeleteScriptNote(); });
    for (QWidget* widget : std::initializer_list<QWidget*>{mColumns, mExport, mReport, mInclusivityButton, mTagsButton,
                                                           mCastButton, mInsertNote, mDeleteNote})
        row->addWidget(widget);
    // The zoom's controls keep together, in the row of the buttons while there is room beside them.
    auto* zoom = new QWidget;
    zoom->setAccessibleName(QStringLiteral("Zoom controls"));
    auto* zoomRow = new QHBoxLayout(zoom);
    zoomRow->setContentsMargins(0, 0, 0, 0);
    zoomRow->setSpacing(2);
    for (QWidget* widget : std::initializer_list<QWidget*>{zoomOut, mZoomSlider, zoomIn, mZoomChoices})
        zoomRow->addWidget(widget);
    row->addWidget(zoom);
    return bar;
}

PWDynamicTable* PXCustomNavWindow::GetTable() const {
    return mDynamic ? mDynamic->GetTable() : nullptr;
}

PWUUID PXCustomNavWindow::AddNewTab(const std::string& type) {
    if (!mNavigator || !mNavigator->GetActiveScript())
        return {};
    AddPanel(type, pw::navigator::v2::GetDefaultLabel(type), 0);
    const PWUUID id = mNavigator->GetPanels().empty() ? PWUUID() : mNavigator->GetPanels().back().id;
    MarkSelected(id, true);
    ShowColumnsPanel(true);
    return id;
}

void PXCustomNavWindow::CloseTab(int index) {
    if (!mNavigator || mTabs->count() <= 1 || index < 0 || index >= mTabs->count())
        return;
    PWScript* script = mNavigator->GetActiveScript();
    if (!script)
        return;
    const std::string closed = mTabs->tabData(index).toString().toStdString();
    const bool wasSelected = index == mTabs->currentIndex();
    const int next = std::max(index - 1, 0);
    const std::string nextID = mTabs->tabData(next == index ? index + 1 : next).toString().toStdString();
    mNavigator->UpdatePanels(
        [&](const PWUUID& id, const PWTableSettings&, PWTableSettings& changed) {
            if (wasSelected)
                changed.selected = id.ToString() == nextID;
            return id.ToString() != closed;
        },
        true);
    script->MarkDocumentModified();
}

void PXCustomNavWindow::RenameTab(int index) {
    if (!mNavigator || index < 0 || index >= mTabs->count())
        return;
    const std::string renamed = mTabs->tabData(index).toString().toStdString();
    const InputResponse answer =
        PWDialogFactory::Input("Panel name:", "Rename Panel", mTabs->tabText(index).toStdString(), "Rename", Filter());
    const QString label = QString::fromStdString(answer.text).trimmed();
    if (answer.button != DialogResponse::OK || label.isEmpty())
        return;
    mNavigator->UpdatePanels(
        [&](const PWUUID& id, const PWTableSettings&, PWTableSettings& changed) {
            changed.selected = id.ToString() == renamed;
            if (changed.selected)
                changed.label = label.toStdString();
            return true;
        },
        true);
}

void PXCustomNavWindow::SaveTabOrder() {
    PWScript* script = mNavigator ? mNavigator->GetActiveScript() : nullptr;
    if (!script)
        return;
    std::vector<PWTableSettings> ordered;
    for (int index = 0; index < mTabs->count(); ++index) {
        if (const PWTableSettings* settings =
                script->FindTableSettings(PWUUID(mTabs->tabData(index).toString().toStdString())))
            ordered.push_back(*settings);
    }
    // Panels that have no tab here, as a newer file may hold, stay after the others.
    script->VisitTableSettings([&ordered](PWTableSettings& settings) {
        if (std::ranges::find(ordered, settings.id, &PWTableSettings::id) == ordered.end())
            ordered.push_back(settings);
    });
    script->SwapTableSettings(ordered);
    script->MarkDocumentModified();
    const QSignalBlocker quiet(mTabs);
    mNavigator->SyncPanelsToActiveScript(false);
}

void PXCustomNavWindow::ShowTabFilter() {
    const QString filter = QString::fromStdString(mNavigator ? mNavigator->GetTabFilter() : std::string());
    mTabFilter->setToolTip(filter.isEmpty() ? QStringLiteral("Filter") : filter);
    if (!mTabFilter->hasFocus() && mTabFilter->text().trimmed() != filter)
        mTabFilter->setText(filter);
}

bool PXCustomNavWindow::ExportTable() {
    PWDynamicTable* table = GetTable();
    if (!table || !table->GetDelegate())
        return false;
    const PWNavigatorPanel* panel = mNavigator ? mNavigator->GetSelectedPanel() : nullptr;
    const auto [message, success] = table->ExportToCSV(panel ? panel->label : std::string());
    if (success)
        return true;
    PWDialogFactory::Message("Error Exporting to CSV", message);
    return false;
}

void PXCustomNavWindow::RefreshColumnMenu() {
    if (mColumnsPanel && mColumnsPanel->isVisible())
        mColumnsPanel->Rebuild();
}

void PXCustomNavWindow::ShowColumnsPanel(bool shown) {
    if (mColumns->isChecked() != shown) {
        const QSignalBlocker quiet(mColumns);
        mColumns->setChecked(shown);
    }
    mColumnsPanel->SetTable(shown ? GetTable() : nullptr);
    mColumnsPanel->setVisible(shown);
}

void PXCustomNavWindow::SetZoom(int level) {
    level = std::clamp(level, kLeastZoom, kMostZoom);
    {
        const QSignalBlocker quiet(mZoomSlider);
        mZoomSlider->setValue(level);
    }
    const int choice = mZoomChoices->findData(level);
    mZoomChoices->setCurrentIndex(choice);
    if (choice < 0)
        mZoomChoices->setEditText(QStringLiteral("%1%").arg(level));
    PWDynamicTable* table = GetTable();
    if (!table || table->GetZoomLevel() == level)
        return;
    table->SetZoomLevel(level);
    if (mTableView)
        mTableView->ApplyZoom();
}

std::vector<std::pair<int, std::string>> PXCustomNavWindow::GetReports(const std::string& type) {
    using Entries = std::vector<std::pair<CommandId, const char*>>;
    static const std::map<std::string_view, Entries> reports{
        {kTableType_Script,
         {{CommandId::SceneReport, "Scene Report"},
          {CommandId::LocationReport, "Location Report"},
          {CommandId::ScriptReport, "Script Report"},
          {CommandId::StatisticsReport, "Statistics Report"},
          {CommandId::TagsReport, "Tags Report"}}},
        {kTableType_ScriptNotes, {{CommandId::ScriptNoteReport, "ScriptNote Report"}}},
        {kTableType_Characters,
         {{CommandId::CharacterReport, "Character Report"}, {CommandId::CastReport, "Cast Report"}}},
    };
    std::vector<std::pair<int, std::string>> entries;
    // A report is offered only where something runs it.
    const auto found = reports.find(type);
    if (found == reports.end() || !PWReportRunner::GetInstance())
        return entries;
    for (const auto& [id, name] : found->second)
        entries.emplace_back(static_cast<int>(id), name);
    return entries;
}

void PXCustomNavWindow::RebuildReportMenu(const std::string& type) {
    QMenu* menu = mReport->menu();
    menu->clear();
    for (const auto& [id, name] : GetReports(type)) {
        const int report = id;
        menu->addAction(QString::fromStdString(name + "..."), mReport, [this, report] {
            if (mNavigator)
                mNavigator->RunReport(report);
        });
    }
    mReport->setVisible(!menu->isEmpty());
}

// ---- The pane under the table

PWNavBottomPaneController* PXCustomNavWindow::GetCurrentController() {
    if (mNotes)
        return mNotes.get();
    if (PXNavTagsPane* tags = GetTagsPane())
        return tags;
    if (PXNavCastListPane* cast = GetCastListPane())
        return cast;
    return GetInclusivityPane();
}

void PXCustomNavWindow::DropAuxPane() {
    mNotes.reset();
    delete mAuxPane.data();
    mInclusivity = nullptr;
    mTagsPane = nullptr;
    mCastPane = nullptr;
}

void PXCustomNavWindow::InsertScriptNote() {
    PWDynamicTable* table = GetTable();
    if (!table || !mTableView)
        return;
    const auto [column, row] = table->InsertRow(-1);
    if (row < 0)
        return;
    table->SelectRow(row);
    mTableView->ScrollToRow(row);
    if (column >= 0) {
        const QModelIndex cell = mTableView->model()->index(row, column);
        mTableView->setCurrentIndex(cell);
        mTableView->edit(cell);
    }
}

void PXCustomNavWindow::DeleteScriptNote() {
    PWDynamicTable* table = GetTable();
    const int row = table ? table->GetSelectedRow() : -1;
    if (row < 0)
        return;
    if (const int next = table->DeleteRow(row, PWDirection::None); next >= 0) {
        table->SelectRow(next);
        if (mTableView)
            mTableView->ScrollToRow(next);
    } else {
        table->ClearSelection();
    }
    UpdateDeleteNote();
}

void PXCustomNavWindow::UpdateDeleteNote() {
    const PWDynamicTable* table = mNotes ? GetTable() : nullptr;
    mDeleteNote->setEnabled(table && table->GetSelectedRow() >= 0);
}

void PXCustomNavWindow::StoreAuxView(std::uint8_t auxView) {
    if (!mNavigator || mShownPanel.IsNil())
        return;
    const PWUUID shown = mShownPanel;
    mNavigator->UpdatePanels(
        [&](const PWUUID& id, const PWTableSettings&, PWTableSettings& changed) {
            if (id == shown)
                changed.auxView = auxView;
            return true;
        },
        false);
}

void PXCustomNavWindow::ShowInclusivity(bool shown) {
    if (mInclusivityButton->isChecked() != shown) {
        const QSignalBlocker quiet(mInclusivityButton);
        mInclusivityButton->setChecked(shown);
    }
    if (shown && !GetInclusivityPane()) {
        DropAuxPane();
        mInclusivity = new PXInclusivityPane;
        mAuxPane = mInclusivity;
        mSplitter->addWidget(mInclusivity);
        SetSplitterPosition(LoadSplitterPosition());
    } else if (!shown && GetInclusivityPane()) {
        DropAuxPane();
    }
    const auto wanted =
        static_cast<std::uint8_t>(shown ? pw::navigator::v2::AuxView::Inclusivity : pw::navigator::v2::AuxView::None);
    const PWNavigatorPanel* panel = mNavigator ? mNavigator->FindPanel(mShownPanel) : nullptr;
    if (panel && static_cast<std::uint8_t>(panel->auxView) != wanted)
        StoreAuxView(wanted);
}

void PXCustomNavWindow::ShowTagsPane(bool shown) {
    if (mTagsButton->isChecked() != shown) {
        const QSignalBlocker quiet(mTagsButton);
        mTagsButton->setChecked(shown);
    }
    if (shown && !GetTagsPane()) {
        DropAuxPane();
        mTagsPane = new PXNavTagsPane;
        mAuxPane = mTagsPane;
        mSplitter->addWidget(mTagsPane);
        SetSplitterPosition(LoadSplitterPosition());
    } else if (!shown && GetTagsPane()) {
        DropAuxPane();
    }
    ShowAuxButtons();
    const auto wanted =
        static_cast<std::uint8_t>(shown ? pw::navigator::v2::AuxView::Tags : pw::navigator::v2::AuxView::None);
    const PWNavigatorPanel* panel = mNavigator ? mNavigator->FindPanel(mShownPanel) : nullptr;
    if (panel && static_cast<std::uint8_t>(panel->auxView) != wanted)
        StoreAuxView(wanted);
}

void PXCustomNavWindow::ShowAuxButtons() {
    const std::initializer_list<std::pair<QToolButton*, bool>> buttons{
        {mInclusivityButton, GetInclusivityPane() != nullptr},
        {mTagsButton, GetTagsPane() != nullptr},
        {mCastButton, GetCastListPane() != nullptr}};
    for (const auto& [button, shown] : buttons) {
        const QSignalBlocker quiet(button);
        button->setChecked(shown);
    }
}

void PXCustomNavWindow::ShowCastList(bool shown) {
    if (shown && !GetCastListPane()) {
        DropAuxPane();
        mCastPane = new PXNavCastListPane;
        mAuxPane = mCastPane;
        mSplitter->addWidget(mCastPane);
        SetSplitterPosition(LoadSplitterPosition());
    } else if (!shown && GetCastListPane()) {
        DropAuxPane();
    }
    ShowAuxButtons();
    const auto wanted =
        static_cast<std::uint8_t>(shown ? pw::navigator::v2::AuxView::CastList : pw::navigator::v2::AuxView::None);
    const PWNavigatorPanel* panel = mNavigator ? mNavigator->FindPanel(mShownPanel) : nullptr;
    if (panel && static_cast<std::uint8_t>(panel->auxView) != wanted)
        StoreAuxView(wanted);
}
