#include "views/text/PXTrackChangesPopoverController.h"

#include "collab/PWCollabController.h"
#include "collab/PWCollabFactory.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "document/PWDocument.h"
#include "panes/changes/ShortDateFormat.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/qt/PXConversions.h"
#include "script/text/PWSPText.h"
#include "views/controls/PXPopover.h"
#include "views/text/PXSPDisplay.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QLabel>

#include <cmath>

namespace {

constexpr std::chrono::milliseconds kHoverDelay{500};
constexpr std::chrono::milliseconds kSuppression{1000};
constexpr int kFadeInMilliseconds = 150;
/// How far its change may be scrolled out of the view before the popover goes, in pixels.
constexpr int kScrollTolerance = 50;
constexpr int kLongestQuotation = 120;
/// Dates and times stay in the background of the name.
const QColor kTimeColor(128, 128, 128);

/// In the user's short form, preferring a short year, and without seconds; empty for a time that cannot be had.
QString FormatTime(int seconds) {
    const QLocale locale;
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds);
    if (!time.isValid())
        return {};
    const std::string offered[] = {locale.dateFormat(QLocale::ShortFormat).toStdString(),
                                   locale.dateFormat(QLocale::NarrowFormat).toStdString()};
    const QString date = locale.toString(time.date(), QString::fromStdString(ChooseShortDateFormat(offered)));
    const QString hours = locale.toString(time.time(), locale.timeFormat(QLocale::ShortFormat).remove(":ss"));
    return date + ", " + hours;
}

QString Describe(const PWChangeRecord& record) {
    QString words = ToQString(record.text).simplified();
    if (words.size() > kLongestQuotation)
        words = words.left(kLongestQuotation) + u'\u2026';
    return (record.change.IsDeletion() ? "Deleted: " : "Added: ") + words;
}

/// The colour as it reads against the background: one too near it in lightness has that lightness mirrored, so that
/// a dark writer's colour turns light in the night theme, keeping its hue.
QColor Legible(const QColor& color, const QColor& background) {
    constexpr float kLeast = 0.3F;
    const float lightness = color.lightnessF();
    if (std::abs(lightness - background.lightnessF()) >= kLeast)
        return color;
    return QColor::fromHslF(color.hslHueF(), color.hslSaturationF(), 1 - lightness, color.alphaF());
}

void SetTextColor(QWidget& control, const QColor& color) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, color);
    control.setPalette(palette);
}

} // namespace

// ---- The observer

PXTrackChangesPopoverController::NotificationObserver::NotificationObserver(PXTrackChangesPopoverController& controller)
    : mController(controller) {
    for (const std::string_view name : {notifications::kScrollPositionChanged, notifications::kTextChanged,
                                        notifications::kSelectionChanged, notifications::kActiveDocumentChanged})
        pw::Notifications().AddObserver(this, name);
}

PXTrackChangesPopoverController::NotificationObserver::~NotificationObserver() {
    pw::Notifications().RemoveObserver(this);
}

bool PXTrackChangesPopoverController::NotificationObserver::IsAbout(const PWNotification& notification,
                                                                    const PWSPText& text) const {
    const PWSubject* sender = notification.GetSender();
    if (!sender || sender == &text)
        return true;
    const auto* display = dynamic_cast<const PXSPDisplay*>(sender);
    return display && display->GetSPText() == &text;
}

void PXTrackChangesPopoverController::NotificationObserver::Notify(const PWNotification& notification) {
    const PWSPText* text = mController.GetText();
    if (!text || !IsAbout(notification, *text))
        return;
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kSelectionChanged) {
        PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
        if (PWTextDisplay* active = displays ? displays->GetActiveTextDisplay() : nullptr;
            active && notification.GetSender() == text)
            active->UpdateSelectionDisplay();
        // Another writer's command, replayed in a shared script, takes the text's selection to that writer's place
        // and back; this writer's own stays on the change.
        if (mController.IsSelectionQuiet(*text))
            return;
        mController.HideIfSelectionOutside(text->GetSelectionOffsets());
        mPending = true;
        return;
    }
    // A popover that waits to be shown would come up at a place that is no longer its change's.
    if (mController.mHoverDelay.isActive())
        return mController.Hide();
    if (!mController.IsShown())
        return;
    // Another writer's edit elsewhere leaves the change as it was, where the popover shows it.
    if (name == notifications::kTextChanged && mController.IsSelectionQuiet(*text) &&
        mController.IsChangeWhereShown(*text))
        return;
    if (name == notifications::kScrollPositionChanged) {
        if (mPending)
            mController.ShowAgain(*text);
        else
            mController.HideIfScrolledAway();
        mPending = false;
    } else {
        mController.Hide();
    }
}

// ---- The controller

PXTrackChangesPopoverController::PXTrackChangesPopoverController(PXSPDisplay& window) : mWindow(window) {
    mControls.emplace(CreatePopover(mWindow, 0));
    mHoverDelay.setSingleShot(true);
    mHoverDelay.setInterval(kHoverDelay);
    mHoverDelay.callOnTimeout([this] { pw::RunGuarded([this] { OnTimer(); }); });
    mSuppression.setSingleShot(true);
    mSuppression.setInterval(kSuppression);
    mSuppression.callOnTimeout([this] { SetSuppressed(false); });
    mObserver = std::make_unique<NotificationObserver>(*this);
}

PXTrackChangesPopoverController::~PXTrackChangesPopoverController() {
    mObserver.reset();
    mDualDialogueScope.Reset();
}

PXTrackChangesPopoverController* PXTrackChangesPopoverController::GetActivePopover() {
    PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    auto* display = dynamic_cast<PXSPDisplay*>(displays ? displays->GetActiveTextDisplay() : nullptr);
    return display ? &display->GetTrackChangesPopover() : nullptr;
}

bool PXTrackChangesPopoverController::IsSelectionQuiet(const PWSPText& text) const {
    if (mWindow.IsSelectionQuiet())
        return true;
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const PWTextDisplay* active = displays ? displays->GetActiveTextDisplay() : nullptr;
    return active != nullptr && active->GetStyledText() == &text && active->IsSelectionQuiet();
}

bool PXTrackChangesPopoverController::IsChangeWhereShown(const PWSPText& text) const {
    const PWRange& range = GetChangeRange();
    if (range.IsNull())
        return false;
    for (const PWTrackedChange& change : PWTrackedChange::FindAll(text, range))
        if (change.range == range && change.inner == GetInnerChangeRange() &&
            change.GetWriterNumber() == mRecord.change.GetWriterNumber() &&
            change.IsDeletion() == mRecord.change.IsDeletion() && change.GetTime() == mRecord.change.GetTime())
            return change.GetBounds(text) == mChangeRect;
    return false;
}

PWSPText* PXTrackChangesPopoverController::GetText() const {
    return mWindow.HoldsText() ? mWindow.GetSPText() : nullptr;
}

bool PXTrackChangesPopoverController::IsShown() const {
    return GetPopover() && GetPopover()->IsShown();
}

void PXTrackChangesPopoverController::Hide() {
    mHoverDelay.stop();
    if (!IsShown())
        return;
    mDualDialogueScope.Reset();
    SetSuppressed(false);
    const bool hadFocus = GetPopover()->isAncestorOf(QApplication::focusWidget());
    GetPopover()->FadeOut();
    if (hadFocus)
        mWindow.setFocus();
}

bool PXTrackChangesPopoverController::Present(const PWChangeRecord& record, bool delayed) {
    if (!Prepare(record))
        return false;
    if (delayed) {
        mHoverDelay.start();
        return true;
    }
    ShowCurrentChange();
    // Only leaving the change, not hovering over another, replaces a popover that a command or a button opened.
    SetSuppressed(true);
    return true;
}

bool PXTrackChangesPopoverController::Prepare(const PWChangeRecord& record) {
    if (mHoverDelay.isActive() && record.rect == mChangeRect)
        return false;
    Hide();
    mControls.emplace(CreatePopover(mWindow, 0));
    mChangeRect = record.rect;
    mRecord = record;
    return true;
}

void PXTrackChangesPopoverController::OnTimer() {
    mHoverDelay.stop();
    ShowCurrentChange();
}

void PXTrackChangesPopoverController::ShowCurrentChange() {
    if (!GetText() || (!IsShown() && IsSuppressed()))
        return;
    QFont semiBold = mControls->name->font();
    semiBold.setWeight(QFont::DemiBold);
    mControls->name->setFont(semiBold);
    std::string participant;
    LookUpParticipant(participant);
    mControls->name->setText(ToQString(participant.empty() ? mRecord.writer.GetName() : participant));
    mControls->time->setText(FormatTime(mRecord.change.GetTime()));
    mControls->contents->setText(Describe(mRecord));

    InstallDualDialogueScope();
    GetPopover()->Show(ToQRect(mChangeRect).adjusted(-1, 0, 1, 0), *mWindow.viewport(), PXPopoverPreferredEdge::Right,
                       false, kFadeInMilliseconds);
}

void PXTrackChangesPopoverController::LookUpParticipant(std::string& name) {
    mParticipantColor = PWColor::kUnset;
    const PWCollabFactory* collab = PWCollabFactory::GetInstance();
    auto* document = dynamic_cast<PWDocument*>(GetText()->GetChangeTracker());
    if (!collab || !document || !collab->IsSessionDocument(document))
        return;
    const std::shared_ptr<PWCollabController>& controller = collab->FindController();
    name = controller->GetNameForWriterId(mRecord.writer.GetID());
    mParticipantColor = controller->GetColourForWriterId(mRecord.writer.GetID());
}

void PXTrackChangesPopoverController::InstallDualDialogueScope() {
    mDualDialogueScope.Reset();
    const std::weak_ptr<PWSPText> text = std::dynamic_pointer_cast<PWSPText>(mWindow.GetPlug());
    if (const std::shared_ptr<PWSPText> open = text.lock())
        mDualDialogueScope = {[&open] { open->PushDualDialogueAutoEnd(false); },
                              [text] {
                                  if (const std::shared_ptr<PWSPText> script = text.lock())
                                      script->PopDualDialogueAutoEnd();
                              }};
}

void PXTrackChangesPopoverController::HideIfScrolledAway() {
    const PWSPText* text = GetText();
    if (!IsShown() || !text)
        return;
    const PWRect reach = text->GetViewRect().Inflated(kScrollTolerance, kScrollTolerance);
    if (!mRecord.change.GetBounds(*text).Intersects(reach))
        Hide();
}

void PXTrackChangesPopoverController::FollowPointer(const std::optional<PWPoint>& point) {
    if (IsShown()) {
        const bool isOnPopover = GetPopover()->rect().contains(GetPopover()->mapFromGlobal(QCursor::pos()));
        const bool stays = point ? !ShouldHideOnMouseMove(*point, mChangeRect, ToPWRect(GetPlacedRect())) : isOnPopover;
        if (IsSuppressed() || stays)
            return;
        Hide();
    }
    if (const PWSPText* text = GetText(); text && point && text->IsTrackingChanges())
        ShowAt(*text, *point);
    else
        Hide();
}

void PXTrackChangesPopoverController::SuppressTrackChangesPopover() {
    Hide();
    SetSuppressed(true);
    mSuppression.start();
}

bool PXTrackChangesPopoverController::OnCommand(int command) {
    using enum PXTrackChangesPopover::Command;
    PWSPText* text = GetText();
    if (!text)
        return false;
    switch (static_cast<PXTrackChangesPopover::Command>(command)) {
    case Accept:
    case Reject:
        mDualDialogueScope.Reset();
        if (!text->IsSuspended()) {
            if (command == static_cast<int>(Accept))
                AcceptChange(*text);
            else
                RejectChange(*text);
        }
        Hide();
        return true;
    case Previous:
        GoToChange(*text, WalkDirection::Backward);
        return true;
    case Next:
        GoToChange(*text, WalkDirection::Forward);
        return true;
    }
    return false;
}

void PXTrackChangesPopoverController::OnControlColor(QWidget& control) {
    if (&control == mControls->name) {
        const PWColor& writers = mParticipantColor != PWColor::kUnset ? mParticipantColor : mRecord.writer.GetColor();
        if (const QColor color = ToQColor(writers); color.isValid())
            SetTextColor(control, Legible(color, control.palette().color(QPalette::Window)));
    } else if (&control == mControls->time) {
        SetTextColor(control, kTimeColor);
    } else {
        return;
    }
    control.setAutoFillBackground(false);
}
