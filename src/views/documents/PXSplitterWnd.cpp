#include "views/documents/PXSplitterWnd.h"

#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "views/documents/PXTextView.h"
#include "views/documents/PXViewFactory.h"

#include <QApplication>
#include <QTimer>

PXSplitterWnd::PXSplitterWnd(PWSPDocument& document) : mDocument(document) {
    setChildrenCollapsible(false);
    MakeActive(AddView());

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focused) {
        for (const int panel : {kFirstPanel, kSecondPanel}) {
            if (PXView* view = GetPaneView(panel); view && view->isAncestorOf(focused))
                pw::RunGuarded([&] { MakeActive(*view); });
        }
    });
}

/// The views go while this is still a split view, which they may ask about.
PXSplitterWnd::~PXSplitterWnd() {
    disconnect(qApp, nullptr, this, nullptr);
    SetSplitMode(SplitMode::None);
    const std::unique_ptr<PXView> last(std::exchange(mActive, nullptr));
}

PXView& PXSplitterWnd::AddView() {
    auto* view = new PXScriptView(mDocument);
    addWidget(view);
    return *view;
}

PXView* PXSplitterWnd::GetPaneView(int panel) const {
    return panel <= count() ? dynamic_cast<PXView*>(widget(panel - 1)) : nullptr;
}

PWView* PXSplitterWnd::GetFirstPane() const {
    return GetPaneView(kFirstPanel);
}

PWView* PXSplitterWnd::GetSecondPane() const {
    return GetPaneView(kSecondPanel);
}

PWView* PXSplitterWnd::GetActivePane() const {
    return mActive;
}

void PXSplitterWnd::MakeActive(PXView& view) {
    if (PXView* former = std::exchange(mActive, &view); former && former != &view)
        former->OnActivateView(false);
    view.OnActivateView(true);
}

void PXSplitterWnd::ActivatePane(PWView* view) {
    if (auto* shown = dynamic_cast<PXView*>(view)) {
        MakeActive(*shown);
        // A field inside the pane, such as a card's body whose typing is being undone, keeps the keys.
        if (!shown->isAncestorOf(QApplication::focusWidget()))
            shown->setFocus();
    }
}

void PXSplitterWnd::ActivateOtherPane() {
    ActivatePane(GetOtherPane());
}

bool PXSplitterWnd::SetPanelType(int panel, PanelType type, int mode) {
    const PXView* view = GetPaneView(panel);
    if (!view || (type != view->GetPanelType() && !ReplacePaneView(panel, type, mode)))
        return false;
    GetPaneView(panel)->SetLayoutMode(mode);
    return true;
}

bool PXSplitterWnd::ReplacePaneView(int panel, PanelType type, int mode) {
    PXView* former = GetPaneView(panel);
    if (!former)
        return false;
    std::unique_ptr<PXView> made = PXViewFactory::Make(type, mDocument, mode);
    if (!made)
        return false;
    const QList<int> shares = sizes();
    // The window's own focus, which it keeps while another window is in front, as a closing dialog still is.
    const bool hadFocus = former->isAncestorOf(window()->focusWidget());
    PXView& shown = *made.release();
    insertWidget(panel - 1, &shown);
    // The former view may be the one whose command this is, as its own Undo of the switch to it: it goes once that
    // command is done, and meanwhile hides under the window that it was part of, which takes it along if it goes first.
    former->setParent(parentWidget());
    former->hide();
    former->deleteLater();
    setSizes(shares);
    InitPaneView(shown, mode, former->GetDisplayPane(), mActive == former);
    if (hadFocus)
        shown.setFocus();
    pw::Notifications().PostGenericNotification(notifications::kSwitchPanelType, shown.GetDisplayPane());
    return true;
}

void PXSplitterWnd::InitPaneView(PXView& view, int mode, const PWDisplayPane* previous, bool activate) {
    view.ShowActiveEdge(IsSplit());
    // The scenes chosen on the cards are where the script opens, and the scene being written is the card chosen.
    if (PWDisplayPane* pane = view.GetDisplayPane(); pane && previous)
        pane->CopySelectedRanges(*previous);
    if (!activate)
        return;
    view.SetLayoutMode(mode);
    MakeActive(view);
}

PXView* PXSplitterWnd::FindPaneOfType(PanelType type) const {
    for (const int panel : {kFirstPanel, kSecondPanel}) {
        if (PXView* view = GetPaneView(panel); view && view->GetPanelType() == type)
            return view;
    }
    return nullptr;
}

void PXSplitterWnd::SetActivePaneIndex(int panel) {
    if (PXView* view = GetPaneView(panel))
        ActivatePane(view);
}

SplitMode PXSplitterWnd::GetSplitMode() const {
    if (count() < kSecondPanel)
        return SplitMode::None;
    return orientation() == Qt::Vertical ? SplitMode::Horizontal : SplitMode::Vertical;
}

void PXSplitterWnd::SetSplitMode(SplitMode mode) {
    if (mode == GetSplitMode())
        return;
    if (mode == SplitMode::None)
        DeleteSecondPane();
    else if (IsSplit())
        ToggleOrientation();
    else
        CreateSplit(mode);
    RedrawBorders();
}

void PXSplitterWnd::CreateSplit(SplitMode mode) {
    SetOrientation(mode);
    PXView& added = AddView();
    // A new view of the script opens where the writer is, when that is in the script.
    const PWDisplayPane* active = mActive->FindTextWindow() ? mActive->GetDisplayPane() : nullptr;
    InitPaneView(added, PWView::kNoLayoutMode, active, false);
    ShareOutEvenly();
}

void PXSplitterWnd::DeleteSecondPane() {
    const std::unique_ptr<PWView> closed(GetOtherPane());
}

void PXSplitterWnd::ToggleOrientation() {
    SetOrientation(GetSplitMode() == SplitMode::Horizontal ? SplitMode::Vertical : SplitMode::Horizontal);
    ShareOutEvenly();
}

void PXSplitterWnd::SetOrientation(SplitMode mode) {
    // Qt names the direction in which the panels follow each other, we that of the line between them.
    setOrientation(mode == SplitMode::Horizontal ? Qt::Vertical : Qt::Horizontal);
}

void PXSplitterWnd::ShareOutEvenly() {
    setSizes({GetTotalSize(), GetTotalSize()});
}

void PXSplitterWnd::RedrawBorders() {
    for (int panel = kFirstPanel; panel <= count(); ++panel)
        GetPaneView(panel)->ShowActiveEdge(IsSplit());
}

void PXSplitterWnd::Swap() {
    if (!IsSplit())
        return;
    const QList<int> shares = sizes();
    insertWidget(0, GetPaneView(kSecondPanel));
    setSizes(shares);
}

int PXSplitterWnd::GetTotalSize() const {
    return (orientation() == Qt::Vertical ? height() : width()) - (IsSplit() ? handleWidth() : 0);
}

void PXSplitterWnd::SetFirstPaneSize(int size) {
    if (!isVisible()) {
        mPendingFirstSize = size;
        return;
    }
    mPendingFirstSize.reset();
    if (IsSplit() && size > 0 && size < GetTotalSize())
        setSizes({size, GetTotalSize() - size});
}

void PXSplitterWnd::showEvent(QShowEvent* event) {
    QSplitter::showEvent(event);
    if (!mPendingFirstSize)
        return;
    // Shown with the window, the splitter learns its own size only once the layouts around it have settled, and
    // would share out a size kept for that guess.
    QTimer::singleShot(0, this, [this] {
        if (const auto size = mPendingFirstSize)
            SetFirstPaneSize(*size);
    });
}
