#include "views/documents/PXChildFrame.h"

#include "navigator/shell/PWNavigatorPalette.h"

#include "boards/commands/BoardCommands.h"
#include "boards/qt/PXBeatBoardExport.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXStoryMapPanelView.h"
#include "boards/qt/PXStoryMapView.h"
#include "core/PWCoreUtils.h"
#include "core/PWScopedHandler.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "document/PWSPDocument.h"
#include "panes/PaneNotifications.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/qt/PXFocusedEditTarget.h"
#include "script/PWScript.h"
#include "script/boards/PWScriptBoard.h"
#include "views/controls/PXEmojiPicker.h"
#include "views/controls/PXPopover.h"
#include "views/documents/PXSPDocument.h"
#include "views/documents/PXSplitterWnd.h"
#include "views/documents/PXTextView.h"
#include "views/tags/PXTagEditController.h"

#include <QApplication>
#include <QLayout>
#include <QShortcut>
#include <QSplitter>
#include <cmath>
#include <utility>

PXChildFrame::PXChildFrame(std::unique_ptr<PXSPDocument> document)
    : PXDocumentFrame(std::move(document)), mFocusedEditCommands([] { return GetFocusedEditTarget(); }) {
    PWSPDocument& script = *GetDocument();
    const bool wasModified = script.HasUnsavedChanges();

    // The height the strip had when the script was saved, read before the strip's first layout sets it anew.
    const auto map =
        script.GetScript() ? script.GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::StoryMap, 0) : nullptr;
    const int savedHeight =
        map ? static_cast<int>(std::lround(PWCoreUtils::AdjustToDeviceDPI(map->GetBounds().height))) : 0;
    mSplitter = std::make_unique<PXSplitterWnd>(script);
    layout()->setSpacing(0);
    mStoryMap = std::make_unique<PXStoryMapView>(script);
    mRows = new QSplitter(Qt::Vertical, this);
    mRows->setChildrenCollapsible(false);
    mRows->addWidget(mStoryMap.get());
    mRows->addWidget(mSplitter.get());
    mRows->setStretchFactor(0, 0);
    mRows->setStretchFactor(1, 1);
    mRows->installEventFilter(this);
    layout()->addWidget(mRows);
    SetSplitView(mSplitter.get());
    ApplySplitViewState(script.GetSplitViewState());
    mSplitter->SetCommandsLocked(script.IsSecure());
    script.PrepareText();
    ObserveNotifications();
    pw::Notifications().AddObserver(this, notifications::kHidingOrShowingOutlineView);
    // The lanes change with the script, and are first measured once it has loaded.
    pw::Notifications().AddObserver(this, notifications::kOutlineViewSizeChanged, script.GetScript());
    pw::Notifications().AddObserver(this, notifications::kOutlineViewSizeChanged, &mStoryMap->GetPanelView());
    ApplyStoryMapShown();
    SetStoryMapHeight(savedHeight);
    mTagDisplay = std::make_unique<PXTagDisplayMgr>(this);
    // Putting the views back as they were saved is no change of the writer's.
    if (!wasModified)
        script.SetModified(false);

    using enum CommandId;
    // The script's own view changes its layout by itself; from any other view these bring the script back.
    mCommands.Bind({SplitHorizontally, SplitVertically, Unsplit, SwapPanels, PageView, SpeedView, NormalView,
                    BeatBoardView, SceneView, IndexCardsSummary, IndexCardsScript},
                   [this](CommandId id) { return mSplitter->GetCommandFactory().CreateCommand(id, *mSplitter); });
    // What the scene panes answer while one is active, and nothing else does.
    const auto noScenePane = [](PWCommandUIObject& ui) { ui.Enable(false); };
    mCommands.OnEach(
        {ShowSceneViewTitle, ShowSceneViewSummary, ShowSceneViewAction, NewScene, SendSummaryToScript},
        [](CommandId) {}, noScenePane);
    mCommands.OnRange(
        kCardsAcrossCommands, [](int) {}, noScenePane);
    mCommands.Bind({ShowHideStoryMap}, [](CommandId) { return PWCommand::Make<PWShowHideStoryMapCommand>(); });
    mCommands.On(ExportBeatBoard, [this] { ::ExportBeatBoard(*GetDocument()); });
    // Whatever is being typed in, the script or a card's field, takes the character chosen.
    mCommands.On(EmojiPicker, [this] {
        if (!mEmojiPicker)
            mEmojiPicker = std::make_unique<PXEmojiPicker>();
        QWidget* focused = QApplication::focusWidget();
        mEmojiPicker->Show(focused && isAncestorOf(focused) ? focused : &GetActiveView());
        PWAnalytics::TrackEvent("EmojiAdd", {});
    });
    // The frame splits by itself, which keeps the undo history.
    mCommands.On(SplitHorizontally, [this] { OnSplitCommand(SplitMode::Horizontal); });
    mCommands.On(SplitVertically, [this] { OnSplitCommand(SplitMode::Vertical); });
    mCommands.On(Unsplit, [this] { OnSplitCommand(SplitMode::None); });

    auto* switchPane = new QShortcut(this);
    switchPane->setKeys({Qt::Key_F6, Qt::ALT | Qt::Key_F6});
    connect(switchPane, &QShortcut::activated, [this] { pw::RunGuarded([this] { SwitchPane(); }); });
}

void PXChildFrame::SwitchPane() {
    // Round the script's panes, then the Navigator, the Story Map and a card that stays open beside them (a
    // tutorial's) while they show, so that the keyboard reaches each of them.
    PWNavigatorPalette* navigator = PWNavigatorPalette::GetInstance();
    const bool navigatorShown = navigator && navigator->IsVisible();
    const bool storyMapShown = mStoryMap && mStoryMap->isVisible();
    PXPopover* card = PXPopover::FindInPaneRound(*window());
    const auto toStoryMap = [this] { mStoryMap->GetBoardView().setFocus(Qt::ShortcutFocusReason); };
    const auto toFirstPane = [this] { mSplitter->SetActivePaneIndex(PWSplitView::kFirstPanel); };
    // After the last of the others, the card's buttons, and then round again.
    const auto toCardOrFirstPane = [&] {
        if (!card || !card->FocusFirstControl())
            toFirstPane();
    };
    if (card && card->isAncestorOf(QApplication::focusWidget())) {
        toFirstPane();
        return;
    }
    if (storyMapShown && mStoryMap->isAncestorOf(QApplication::focusWidget())) {
        toCardOrFirstPane();
        return;
    }
    if (navigatorShown && navigator->HasFocus()) {
        if (storyMapShown)
            toStoryMap();
        else
            toCardOrFirstPane();
        return;
    }
    const PWView* second = mSplitter->GetPaneView(PWSplitView::kSecondPanel);
    const bool lastPane = !mSplitter->GetOtherPane() || &GetActiveView() == second;
    if (navigatorShown && lastPane)
        navigator->Focus();
    else if (storyMapShown && lastPane)
        toStoryMap();
    else if (card && lastPane)
        toCardOrFirstPane();
    else
        mSplitter->ActivateOtherPane();
}

PXChildFrame::~PXChildFrame() {
    pw::Notifications().RemoveObserver(this);
    mStoryMap.reset();
    GetPlatformDocument().SetFrame(nullptr);
    SetSplitView(nullptr);
}

PXSPDocument& PXChildFrame::GetScriptDocument() const {
    return static_cast<PXSPDocument&>(GetPlatformDocument());
}

PWSPDocument* PXChildFrame::GetDocument() const {
    return GetScriptDocument().GetSPDocument();
}

PXView& PXChildFrame::GetActiveView() const {
    return mSplitter->GetActiveView();
}

PXEngineWindow* PXChildFrame::FindTextWindow() const {
    for (const PXView* view : {&mSplitter->GetActiveView(), mSplitter->GetPaneView(PWSplitView::kFirstPanel),
                               mSplitter->GetPaneView(PWSplitView::kSecondPanel)}) {
        if (PXEngineWindow* window = view ? view->FindTextWindow() : nullptr)
            return window;
    }
    return nullptr;
}

PXCommandRoute PXChildFrame::GetCommandRoute() const {
    PXCommandRoute route = PXDocumentFrame::GetCommandRoute();
    if (PXFieldCommands::IsTextField(GetFocusedEditTarget()))
        route.insert(route.begin(), &mFocusedEditCommands.GetCommands());
    return route;
}

void PXChildFrame::UpdateViews() {
    // The script is refreshing while its views reload, so that the Story Map keeps its size until they have, and then
    // tells them that it has.
    PWScript* script = GetDocument()->GetScript();
    const PWScopedHandler refreshing([script] { script->BeginRefresh(); }, [script] { script->EndRefresh(); });
    for (const int panel : {PWSplitView::kFirstPanel, PWSplitView::kSecondPanel}) {
        if (PXView* view = mSplitter ? mSplitter->GetPaneView(panel) : nullptr)
            view->Refresh();
    }
}

void PXChildFrame::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kHidingOrShowingOutlineView || name == notifications::kOutlineViewSizeChanged)
        ApplyStoryMapShown();
    else
        PWSPWindow::Notify(notification);
}

void PXChildFrame::ApplyStoryMapShown() {
    if (!mStoryMap)
        return;
    const bool shown = PWAppPrefs::GetAppPrefs().GetShowOutlineEditor();
    // The strip is never lower than its lanes need, and otherwise as high as the writer drew it.
    if (shown)
        mStoryMap->setMinimumHeight(mStoryMap->GetPreferredHeight());
    // The strip gives up the focus before it goes, so that typing reaches the script.
    if (!shown && mStoryMap->isAncestorOf(QApplication::focusWidget()))
        GetActiveView().setFocus(Qt::OtherFocusReason);
    mStoryMap->setVisible(shown);
}

void PXChildFrame::PrepareForPrintPreview() {
    if (!mStoryMap)
        return;
    mStoryMapHeightBeforePreview = mStoryMap->isVisible() ? mStoryMap->height() : 0;
    if (mStoryMap->isAncestorOf(QApplication::focusWidget()))
        GetActiveView().setFocus(Qt::OtherFocusReason);
    mStoryMap->setVisible(false);
}

void PXChildFrame::EndPrintPreview() {
    if (!mStoryMap || !PWAppPrefs::GetAppPrefs().GetShowOutlineEditor())
        return;
    mStoryMap->setVisible(true);
    SetStoryMapHeight(mStoryMapHeightBeforePreview);
}

void PXChildFrame::SetStoryMapHeight(int height) {
    if (!mStoryMap || !mRows)
        return;
    const int least =
        std::max(mStoryMap->GetPreferredHeight(),
                 static_cast<int>(std::lround(PWCoreUtils::AdjustToDeviceDPI(PXStoryMapView::kLeastHeight))));
    const int strip = std::max(height, least);
    // Before the frame has its size, the height waits for it; the splitter then shares out what it has.
    if (!mRows->isVisible())
        mStoryMapHeightToPlace = height;
    const int total = std::max(mRows->height(), strip + 1);
    mRows->setSizes({strip, total - strip});
}

bool PXChildFrame::eventFilter(QObject* watched, QEvent* event) {
    const bool sized = event->type() == QEvent::Show || (event->type() == QEvent::Resize && mRows->isVisible());
    if (watched == mRows && sized && mStoryMapHeightToPlace > 0) {
        // A height drawn in a taller window, or on a larger screen, leaves the script room to write in.
        const int height = std::min(std::exchange(mStoryMapHeightToPlace, 0), mRows->height() / 2);
        SetStoryMapHeight(height);
    }
    return PXDocumentFrame::eventFilter(watched, event);
}

void PXChildFrame::WillClose() {
    GetScriptDocument().CloseTitlePage();
}

void PXChildFrame::OnSplitCommand(SplitMode mode) {
    if (mode == mSplitter->GetSplitMode())
        return;
    mSplitter->SetSplitMode(mode);
    mSplitter->ActivatePane(mSplitter->GetActivePane());
    pw::Notifications().PostGenericNotification(notifications::kSplitViewChanged, mSplitter.get());
}
