#include "app/window/PXMainFrame.h"

#include "app/window/CommandLayout.h"
#include "app/window/PXDistractionFreeMode.h"
#include "app/window/PXStatusBar.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/scheduling/PWScheduler.h"
#include "core/scheduling/PWTimeHandler.h"
#include "online/PWHelpCommand.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/PXUserInput.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "tables/keys/WindowStrings.h"
#include "views/commands/PXCommandActions.h"
#include "views/commands/PXCommandRouter.h"
#include "views/controls/PXAppearance.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"
#include "views/documents/PXTextView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QWindow>
#include <algorithm>

namespace {

constexpr std::string_view kPlacementKey = "Window Placement";
constexpr std::string_view kRibbonMinimizedKey = "Ribbon Minimized";

/// The writer at work, as IsUserInputMessage tells it. An event that travels up from a widget to its parents is
/// counted once.
bool IsWritingActivity(const QEvent& event) {
    static const QEvent* previous = nullptr;
    static quint64 previousStamp = 0;
    // The type first: this sees every event of the program, a few dozen to a key.
    if (!IsUserInputMessage(event))
        return false;
    const auto* input = dynamic_cast<const QInputEvent*>(&event);
    if (!input)
        return false;
    if (&event == previous && input->timestamp() == previousStamp)
        return false;
    previous = &event;
    previousStamp = input->timestamp();
    return true;
}
/// A new user's first window, at the least: wider where the ribbon needs it, so that every tab shows whole.
constexpr QSize kFirstSize(1180, 900);
/// Long enough that a burst of typing pays for one refresh, short enough not to be seen, in milliseconds.
constexpr int kRefreshDelay = 120;
/// The longest that the idle work waits for the window's first paint, in milliseconds, should it never be exposed.
constexpr int kLongestWaitForFirstPaint = 2000;

std::vector<std::string> GetDroppedFiles(const QMimeData& data) {
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    }
    return paths;
}

} // namespace

PXMainFrame::PXMainFrame(Owner& owner) : mOwner(owner), mStatusBar(new PXStatusBar) {
    PXApp::SetMainWnd(this);
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setStatusBar(mStatusBar);
    mTabs = new PXDocumentTabs([this] {
        ShowTitle();
        RequestRefresh();
    });
    CreateMenusAndRibbon();

    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins({});
    topLayout->setSpacing(0);
    topLayout->addWidget(mMenuBar);
    topLayout->addWidget(mRibbon);
    setMenuWidget(top);

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(mTabs, 1);
    setCentralWidget(body);

    mRefreshTimer.setSingleShot(true);
    mRefreshTimer.setInterval(kRefreshDelay);
    connect(&mRefreshTimer, &QTimer::timeout, [this] { RefreshCommands(); });
    qApp->installEventFilter(this);

    AddCommands();
    PXCommandActions::InstallShortcuts(*this);
    InstallHelpKey();
    PXCommandRouter::Get().SetRouteSource([this] { return GetCommandRoute(); });
    PXCommandRouter::Get().SetCommandListener([this] { RequestRefresh(); });

    ShowChosenMenus();
    ShowTitle();
    RestoreStatusBarText();
    ApplyStyle();
    RestorePlacement();
}

PXMainFrame::~PXMainFrame() {
    qApp->removeEventFilter(this);
    PWDisplayModeMgr::GetInstance()->Clear();
    mTabs->DiscardAllFrames();
    PXCommandRouter::Get().SetRouteSource({});
    PXCommandRouter::Get().SetCommandListener({});
}

PXMainFrame* PXMainFrame::GetMainFrame() {
    return dynamic_cast<PXMainFrame*>(PXApp::GetMainWnd());
}

void PXMainFrame::InstallHelpKey() {
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, [] {
        if (PWHelpCommand::IsF1Enabled())
            PWHelpCommand().Execute();
    });
}

void PXMainFrame::CreateMenusAndRibbon() {
    const std::vector<MenuEntry> menus = GetMenuLayout();
    mMenuBar = new QMenuBar;
    for (const MenuEntry& menu : menus)
        mMenuBar->addMenu(CreateMenu(menu, this));
    mRibbon = new PXRibbon(GetRibbonLayout(), CreateMenu(menus.front(), this), CreateMenu({"Menus", menus}, this));
    mRibbon->SetMinimized(PWPreference().Get(kRibbonMinimizedKey, false));
}

void PXMainFrame::AddCommands() {
    using enum CommandId;
    const auto needsTabs = [this](int count) {
        return [this, count](PWCommandUIObject& ui) { ui.Enable(mTabs->count() >= count); };
    };
    const auto stepTab = [this](CommandId id) {
        mTabs->setCurrentIndex((mTabs->currentIndex() + (id == NextDocument ? 1 : mTabs->count() - 1)) %
                               mTabs->count());
    };
    const auto toggleMenus = [this] {
        PWAppPrefs::GetAppPrefs().SetRibbonShown(mRibbon->isHidden());
        ShowChosenMenus();
    };
    const auto toggleRibbon = [this] {
        PXToolbarCommand().DropRestoreActions(PXDistractionFreeMode::kId);
        mRibbon->SetMinimized(!mRibbon->IsMinimized());
    };

    mCommands.On(Quit, [this] { close(); });
    mCommands.On(
        Close, [this] { mTabs->CloseFrame(*mTabs->GetActiveFrame()); }, needsTabs(1));
    mCommands.OnEach({NextDocument, PreviousDocument}, stepTab, needsTabs(2));
    mCommands.On(ClassicMenus, toggleMenus, [this](PWCommandUIObject& ui) { ui.SetCheck(mRibbon->isHidden()); });
    mCommands.On(MinimizeRibbon, toggleRibbon, [this](PWCommandUIObject& ui) {
        ui.Enable(!mRibbon->isHidden());
        ui.SetCheck(mRibbon->IsMinimized());
    });
    mCommands.Bind({FocusMode}, [this](CommandId) { return PWCommand::Make<PXFocusModeCommand>(*this); });
}

PXCommandRoute PXMainFrame::GetCommandRoute() const {
    const PXDocumentFrame* frame = mTabs->GetActiveFrame();
    PXCommandRoute route = frame ? frame->GetCommandRoute() : PXCommandRoute();
    route.insert(route.end(), {&mCommands, &mOwner.GetCommands()});
    return route;
}

// ---- What it shows

void PXMainFrame::ShowChosenMenus() {
    const bool ribbon = PWAppPrefs::GetAppPrefs().GetRibbonShown();
    mRibbon->setHidden(!ribbon);
    mMenuBar->setHidden(ribbon);
    mMenuBar->setDisabled(ribbon); // Its mnemonics would otherwise compete with the ribbon's.
}

void PXMainFrame::ShowTitle() {
    const PXDocumentFrame* frame = mTabs->GetActiveFrame();
    if (frame)
        setWindowTitle(QString::fromStdString(mTabs->GetShownTitle(*frame)) + "[*] - Penwick");
    else
        setWindowTitle("Penwick[*]");
    setWindowModified(frame && frame->GetPlatformDocument().IsModified());
}

void PXMainFrame::ApplyStyle() {
    const QString style = PXAppearance::GetFrameStyleSheet();
    for (QWidget* widget : std::initializer_list<QWidget*>{mRibbon, mTabs->tabBar(), mStatusBar})
        widget->setStyleSheet(style);
    // Qt passes no new palette down through a tab widget whose bar has a style sheet.
    mTabs->setPalette(QApplication::palette());
}

void PXMainFrame::RequestRefresh() {
    if (!mRefreshTimer.isActive())
        mRefreshTimer.start();
}

void PXMainFrame::RefreshCommands() {
    // Under a dialog, a command may have left its document half changed: the window is brought up to date once the
    // dialog lets it go, however the dialog was closed.
    if (QApplication::activeModalWidget())
        return;
    mRibbon->Refresh();
    mStatusBar->Refresh();
}

void PXMainFrame::SetStatusBarText(const std::string& text) {
    mStatusBar->ShowText(QString::fromStdString(text));
}

void PXMainFrame::RestoreStatusBarText() {
    SetStatusBarText(strings::kStatusReady.GetString());
}

QProgressBar* PXMainFrame::GetProgressBar() {
    return mStatusBar->GetProgressBar();
}

void PXMainFrame::BringToFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

QSize PXMainFrame::ChooseFirstSize(const QSize& room, int ribbonWidth, const QMargins& frame) {
    return QSize(std::max(kFirstSize.width(), ribbonWidth), kFirstSize.height())
        .boundedTo(room.shrunkBy(frame).expandedTo({0, 0}));
}

void PXMainFrame::RestorePlacement() {
    const QRect available = screen()->availableGeometry();
    if (!restoreGeometry(
            QByteArray::fromBase64(QByteArray::fromStdString(PWPreference().Get(kPlacementKey, std::string()))))) {
        mFirstPlacement = true;
        resize(ChooseFirstSize(available.size(), mRibbon->isHidden() ? 0 : mRibbon->MeasureWidthShowingEveryTab()));
        return;
    }
    // A place kept at another pixel density, or on a larger screen, may reach past this one.
    if (!isMaximized() && !isFullScreen())
        KeepWithin(available);
}

void PXMainFrame::FitPlacementToScreen() {
    if (isMaximized() || isFullScreen())
        return;
    const QRect available = screen()->availableGeometry();
    if (mFirstPlacement && !mRibbon->isHidden()) {
        mFirstPlacement = !isVisible();
        resize(ChooseFirstSize(available.size(), mRibbon->MeasureWidthShowingEveryTab(), GetFrameMargins()));
    }
    KeepWithin(available);
}

void PXMainFrame::KeepWithin(const QRect& available) {
    const QMargins frame = GetFrameMargins();
    // A kept size below what the window's contents need grows as the window shows, and could then reach past the
    // screen: the place is chosen for the size that it will have.
    QRect inner = geometry();
    inner.setSize(inner.size().expandedTo(minimumSizeHint()).expandedTo(minimumSize()));
    const QRect outer = inner.marginsAdded(frame);
    if (available.contains(outer))
        return;
    const QSize size = outer.size().boundedTo(available.size());
    const QPoint place(std::clamp(outer.x(), available.left(), available.right() + 1 - size.width()),
                       std::clamp(outer.y(), available.top(), available.bottom() + 1 - size.height()));
    setGeometry(QRect(place, size).marginsRemoved(frame));
}

QMargins PXMainFrame::GetFrameMargins() const {
    const QWindow* shown = windowHandle();
    return shown && isVisible() ? shown->frameMargins() : QMargins();
}

// ---- Events

void PXMainFrame::HoldIdleWorkUntilPainted() {
    // On a long script that work (finding the pages in view to spell them among it) kept the window black for a while
    // after it showed.
    mIdleWorkHeld = PWScheduler::Get().HoldIdleWork();
    QTimer::singleShot(kLongestWaitForFirstPaint, this, [this] { mIdleWorkHeld.Reset(); });
}

void PXMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Where the platform exposes a window as it shows it, the window has been painted already.
    if (!mIdleWorkHeld.IsClear() && windowHandle() && windowHandle()->isExposed())
        EndIdleHoldAfterPaint();
}

void PXMainFrame::EndIdleHoldAfterPaint() {
    QTimer::singleShot(0, this, [this] { mIdleWorkHeld.Reset(); });
}

void PXMainFrame::closeEvent(QCloseEvent* event) {
    event->ignore();
    pw::RunGuarded([&] {
        if (!mTabs->SaveAllModified())
            return;
        event->accept();

        // What focus mode changed is put back, so that it is not what is remembered; but a maximised window is
        // remembered maximised, as the writer last saw it.
        if (isMaximized())
            PXFullscreenToggle().DropRestoreActions(PXDistractionFreeMode::kId);
        PWDisplayModeMgr::GetInstance()->Clear();
        PWPreference().Save(kPlacementKey, saveGeometry().toBase64().toStdString());
        PWPreference().Save(kRibbonMinimizedKey, mRibbon->IsMinimized());
        mOwner.OnSessionWillEnd();
        mTabs->DiscardAllFrames();
    });
}

void PXMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    pw::RunGuarded([this] {
        if (PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance())
            typewise->CancelSession();
        if (isActiveWindow())
            PWTimeHandler::RestartPeriods();
        RequestRefresh();
    });
}

void PXMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!GetDroppedFiles(*event->mimeData()).empty()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void PXMainFrame::dropEvent(QDropEvent* event) {
    // Later, so that a message about a bad file does not hold up the program that the file came from.
    QTimer::singleShot(0, this, [this, paths = GetDroppedFiles(*event->mimeData())] {
        pw::RunGuarded([&] { mOwner.OpenRequests(paths); });
    });
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

bool PXMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (IsWritingActivity(*event))
        pw::Notifications().PostGenericNotification(notifications::kLogProductivityEvent);
    switch (event->type()) {
    case QEvent::Expose:
        // The window paints what it shows as it handles its first exposure: the idle work may follow.
        if (!mIdleWorkHeld.IsClear() && watched == windowHandle() && windowHandle()->isExposed())
            EndIdleHoldAfterPaint();
        break;
    case QEvent::WindowUnblocked:
        // A dialog closed from its window's frame, or by the program, comes with no input of ours.
        if (watched == this)
            RequestRefresh();
        break;
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::Clipboard:
        RequestRefresh();
        break;
    default:
        break;
    }
    return false;
}
