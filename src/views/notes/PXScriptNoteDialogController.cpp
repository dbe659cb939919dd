#include "views/notes/PXScriptNoteDialogController.h"

#include "core/errors/PWErrors.h"
#include "panes/notes/PWScriptNoteDialogsMgr.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/qt/PXConversions.h"
#include "script/notes/PWScriptNote.h"
#include "views/controls/PXPopover.h"
#include "views/notes/PXCRichEditCtrl.h"
#include "views/notes/PXScriptNotePopover.h"
#include "views/text/PXEngineWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

// ---- The view controller

PXScriptNoteDialogViewController::PXScriptNoteDialogViewController(PWScriptNoteDialogController& controller)
    : mController(controller) {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    mOwner = dynamic_cast<PXEngineWindow*>(displays ? displays->GetActiveDisplayPane() : nullptr);
}

PXScriptNoteDialogViewController::~PXScriptNoteDialogViewController() {
    pw::RunGuarded([this] {
        if (mCard)
            SaveNote();
        Discard(false);
    });
}

void PXScriptNoteDialogViewController::CreatePopover() {
    if (!mOwner)
        return;
    Discard(false);
    PXPopover& popover = PXPopoverDelegate::CreatePopover(*mOwner, PXPopover::kDefaultMargin);
    mCard = new PXScriptNotePopover(popover, mController, mController.GetUndoMgr());
}

void PXScriptNoteDialogViewController::OnControlColor(QWidget& control) {
    if (mCard)
        mCard->ColorControl(control);
}

bool PXScriptNoteDialogViewController::ShowPopover(bool editable) {
    auto* window = qobject_cast<QAbstractScrollArea*>(mOwner.data());
    if (!mCard || !window)
        return false;
    mCard->SetEditable(editable);
    const QRect anchor = ToQRect(mController.GetAnchorRect());
    mCard->GetPopover().Show(anchor, *window->viewport(), PXPopoverPreferredEdge::Right, true, kFadeInMilliseconds);
    mCard->Layout(anchor, *window->viewport());
    mCard->FollowOwner(*window->viewport());
    if (editable)
        mCard->FocusControl(PXScriptNotePopover::Control::Body);
    else
        mCard->DisableEditing();
    mCard->TypeList().update();
    mFocusWatch =
        QObject::connect(qApp, &QApplication::focusChanged, &mCard->GetPopover(),
                         [this](QWidget* from, QWidget* to) { pw::RunGuarded([&] { OnFocusChanged(from, to); }); });
    return true;
}

void PXScriptNoteDialogViewController::RepositionPopover() {
    auto* window = qobject_cast<QAbstractScrollArea*>(mOwner.data());
    if (mCard && window)
        mCard->Layout(ToQRect(mController.GetAnchorRect()), *window->viewport());
}

void PXScriptNoteDialogViewController::ClosePopover(bool save, bool animate) {
    if (!mCard)
        return;
    if (save)
        SaveNote();
    Discard(animate);
}

void PXScriptNoteDialogViewController::Discard(bool animate) {
    QObject::disconnect(mFocusWatch);
    PXPopover* popover = GetPopover();
    if (!popover)
        return;
    const bool hadFocus = popover->isAncestorOf(QApplication::focusWidget());
    if (mCard)
        mCard->Silence();
    mCard = nullptr;
    if (animate && popover->IsShown()) {
        popover->FadeOut();
    } else {
        popover->hide();
    }
    popover->Dispose();
    if (hadFocus && mOwner)
        mOwner->setFocus(Qt::OtherFocusReason);
}

void PXScriptNoteDialogViewController::SaveNote() {
    if (!mCard || !mController.GetText())
        return;
    PXScriptNotePopover& card = *mCard;
    mController.SetTitle(card.GetTitleText());
    if (const auto body = card.GetBodyText())
        mController.SetBody(*body);
    const PWColor shown = mController.GetNoteColor() == PWColor::kUnset
                              ? PWColor::kUnset
                              : PWColor::FromColorRef(mController.GetNoteColor().GetColorRef());
    if (card.GetButtonColor() != shown)
        mController.SetColor(card.GetButtonColor());
    // A note deleted by one of these setters, through undo, takes the card with it.
    if (mCard)
        mController.SetType(card.GetSelectedTypeText());
}

void PXScriptNoteDialogViewController::OnFocusChanged(QWidget* /*from*/, QWidget* to) {
    PXPopover* popover = GetPopover();
    if (!popover || !mCard || !to || popover->isAncestorOf(to))
        return;
    // A dialog of the card's, or a menu, lies in a window of its own; only the script's window counts.
    if (to->window() != popover->window())
        return;
    mController.Close(true, true);
}

// ---- The controller

PXScriptNoteDialogController::~PXScriptNoteDialogController() {
    mViewController.reset();
}

void PXScriptNoteDialogController::Init(const std::shared_ptr<PWScriptNote>& note,
                                        const std::shared_ptr<PWScriptNoteMgr>& notes,
                                        PWScriptNoteDialogsMgr& dialogs) {
    PWScriptNoteDialogController::Init(note, notes, dialogs);
    mViewController = std::make_unique<PXScriptNoteDialogViewController>(*this);
}

bool PXScriptNoteDialogController::Show(bool /*moved*/, bool /*skipLockCheck*/, bool editable) {
    if (!mViewController)
        return false;
    mViewController->CreatePopover();
    return mViewController->ShowPopover(editable);
}

bool PXScriptNoteDialogController::IsShown() const {
    return GetCard() != nullptr;
}

void PXScriptNoteDialogController::Reposition() {
    if (mViewController)
        mViewController->RepositionPopover();
}

void PXScriptNoteDialogController::MakeEditable() {
    if (PXScriptNotePopover* card = GetCard())
        card->SetEditable(true);
}

void PXScriptNoteDialogController::Close(bool save, bool animate) {
    // The dialogs manager lets go of this controller when told.
    const auto keep = shared_from_this();
    if (const auto viewController = std::move(mViewController))
        viewController->ClosePopover(save, animate);
    if (PWScriptNoteDialogsMgr* dialogs = GetDialogsMgr())
        dialogs->OnControllerClosed(*this);
}

void PXScriptNoteDialogController::Refresh() {
    if (PXScriptNotePopover* card = GetCard())
        card->RefreshAll();
}

void PXScriptNoteDialogController::RefreshTypes() {
    if (PXScriptNotePopover* card = GetCard())
        card->RefreshTypeList();
}

void PXScriptNoteDialogController::FocusField(int which) {
    PXScriptNotePopover* card = GetCard();
    if (!card)
        return;
    if (which == Title)
        card->FocusControl(PXScriptNotePopover::Control::Title);
    else if (which == Body)
        card->FocusControl(PXScriptNotePopover::Control::Body);
}

std::string PXScriptNoteDialogController::GetTypeText() const {
    const PXScriptNotePopover* card = GetCard();
    return card ? card->GetSelectedTypeText() : std::string();
}

PXScriptNotePopover* PXScriptNoteDialogController::GetCard() const {
    return mViewController ? mViewController->GetNotePopover() : nullptr;
}

std::shared_ptr<PWScriptNoteDialogController> PXScriptNoteDialogFactory::CreateDialogController() {
    return std::make_shared<PXScriptNoteDialogController>();
}
