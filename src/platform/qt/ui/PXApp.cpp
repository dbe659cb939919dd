#include "platform/qt/ui/PXApp.h"

#include "core/PWImmortal.h"
#include "platform/qt/PXConversions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShortcutEvent>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

struct Windows {
    QPointer<QWidget> main;
    QPointer<QObject> modelessTarget;
    QPointer<QWidget> owner;
    PXApp::ShowOwnerFirstScope* showFirst = nullptr;
};

QPoint GetClientOrigin() {
    const QWidget* window = PXApp::GetMainWnd();
    return window ? window->mapToGlobal(QPoint()) : QPoint();
}

} // namespace

PXMainFrameInterface* PXMainFrameInterface::GetMainFrameInterface() {
    return dynamic_cast<PXMainFrameInterface*>(PXApp::GetMainWnd());
}

void PXMainFrameInterface::ShowStatusText(const std::string& text) {
    if (auto* frame = GetMainFrameInterface())
        frame->SetStatusBarText(text);
}

void PXMainFrameInterface::RestoreStatusText() {
    if (auto* frame = GetMainFrameInterface())
        frame->RestoreStatusBarText();
}

QWidget* PXApp::GetMainWnd() {
    return pw::Immortal<Windows>().main;
}

void PXApp::SetMainWnd(QWidget* window) {
    pw::Immortal<Windows>().main = window;
}

QMenuBar* PXApp::GetMainMenu() {
    return GetMainWnd() ? GetMainWnd()->findChild<QMenuBar*>() : nullptr;
}

QWidget* PXApp::GetSafeOwner() {
    if (ShowOwnerFirstScope* pending = pw::Immortal<Windows>().showFirst)
        pending->Show();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* owner = pw::Immortal<Windows>().owner; owner && owner->isVisible())
        return owner;
    return QApplication::activeWindow() ? QApplication::activeWindow() : GetMainWnd();
}

PXApp::OwnerScope::OwnerScope(QWidget& owner) : mFormer(pw::Immortal<Windows>().owner) {
    pw::Immortal<Windows>().owner = owner.window();
}

PXApp::OwnerScope::~OwnerScope() {
    pw::Immortal<Windows>().owner = mFormer;
}

PXApp::ShowOwnerFirstScope::ShowOwnerFirstScope(std::function<void()> show)
    : mShow(std::move(show)), mFormer(pw::Immortal<Windows>().showFirst) {
    pw::Immortal<Windows>().showFirst = this;
}

PXApp::ShowOwnerFirstScope::~ShowOwnerFirstScope() {
    pw::Immortal<Windows>().showFirst = mFormer;
}

void PXApp::ShowOwnerFirstScope::Show() {
    // Emptied first: a dialog raised while the window shows finds it showing already.
    if (const std::function<void()> show = std::exchange(mShow, nullptr))
        show();
}

namespace {

void MoveOver(QWidget& window, const QWidget& owner) {
    QPoint topLeft = owner.geometry().center() - window.rect().center();
    // Over its owner, but whole on the owner's screen where it fits, and with its top left corner on it where not:
    // an owner near the edge, or a window as large as a magnified screen, would take its title or buttons off it.
    if (const QScreen* screen = owner.screen()) {
        const QRect room = screen->availableGeometry();
        const QSize frame = window.frameGeometry().size().expandedTo(window.size());
        topLeft.setX(std::max(room.left(), std::min(topLeft.x(), room.right() + 1 - frame.width())));
        topLeft.setY(std::max(room.top(), std::min(topLeft.y(), room.bottom() + 1 - frame.height())));
    }
    window.move(topLeft);
}

} // namespace

void PXApp::PlaceOverSafeOwner(QDialog& dialog) {
    const QWidget* owner = GetSafeOwner();
    if (!owner || owner == &dialog || !owner->isVisible())
        return;
    // A dialog with a parent stays above it already; making its window early would give every other child of that
    // parent a window of its own.
    if (!dialog.parentWidget()) {
        dialog.winId();
        dialog.windowHandle()->setTransientParent(owner->windowHandle());
        // With no window manager the window made last lies on top, and the dialog's may have been made before an
        // owner that showed only for it, as the main window does for a message of the start.
        dialog.raise();
    }
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    MoveOver(dialog, *owner);
}

void PXApp::PlaceOver(QWidget& window, const QWidget& owner) {
    if (const QScreen* screen = owner.screen()) {
        const QSize frame = window.frameGeometry().size() - window.geometry().size();
        const QSize room = screen->availableGeometry().size() - frame;
        if (window.width() > room.width() || window.height() > room.height())
            window.resize(window.size().boundedTo(room).expandedTo(window.minimumSizeHint()));
    }
    MoveOver(window, owner);
}

bool PXApp::RunModal(QDialog& dialog) {
    return RunModalForCode(dialog) == QDialog::Accepted;
}

namespace {

/// Once a modal dialog has closed, makes its owner the program's active window if the program is left counting none
/// active, or only the hidden dialog. The desktop may hand the keyboard to the owner before the program has taken
/// the key that closes the dialog, and the program hears of it while the dialog still holds the owner back: it then
/// takes the owner's keys as text but not as shortcuts, and with the keyboard on the owner nothing tells it again.
/// A window that opens over the owner at once, as the progress of the work that the dialog asked for, holds the owner
/// back too, and may close again before the desktop has given it the keyboard; the owner then takes it once that
/// window has gone. Lives until the desktop next tells the program which of its windows has the keyboard.
class ActivationAfterModal final : public QObject {
public:
    explicit ActivationAfterModal(QWidget& owner) : QObject(&owner), mOwner(owner) {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](const QWindow* window) {
            if (window)
                deleteLater();
            else
                TakeKeyboard();
        });
        // After the focus events that the closing brought, which are still on their way.
        QMetaObject::invokeMethod(this, &ActivationAfterModal::TakeKeyboard, Qt::QueuedConnection);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == mHeldBackBy && event->type() == QEvent::Hide)
            TakeKeyboardOnceItHasGone();
        return false;
    }

private:
    void TakeKeyboard() {
        const QWidget* active = QApplication::activeWindow();
        QWidget* modal = QApplication::activeModalWidget();
        if ((active && active->isVisible()) || QApplication::activePopupWidget() || !mOwner.isVisible())
            return;
        if (modal && modal != &mOwner)
            return WaitFor(*modal);
        QApplication::setActiveWindow(&mOwner);
    }

    /// Tries again once the window in the way has closed, unless the desktop has told of the keyboard by then.
    void WaitFor(QWidget& modal) {
        if (mHeldBackBy == &modal)
            return;
        if (mHeldBackBy)
            mHeldBackBy->removeEventFilter(this);
        mHeldBackBy = &modal;
        modal.installEventFilter(this);
        connect(&modal, &QObject::destroyed, this, &ActivationAfterModal::TakeKeyboardOnceItHasGone);
    }

    void TakeKeyboardOnceItHasGone() {
        if (mHeldBackBy)
            mHeldBackBy->removeEventFilter(this);
        mHeldBackBy = nullptr;
        // After the focus events that its closing brought.
        QMetaObject::invokeMethod(this, &ActivationAfterModal::TakeKeyboard, Qt::QueuedConnection);
    }

    QWidget& mOwner;
    QPointer<QWidget> mHeldBackBy;
};

} // namespace

int PXApp::RunModalForCode(QDialog& dialog) {
    const QPointer<QWidget> owner = GetSafeOwner();
    PlaceOverSafeOwner(dialog);
    const int code = dialog.exec();
    // Without a window manager nothing gives the keyboard back to the window beneath once a dialog that had it
    // closes: the keys typed next went to no window, or to whichever lay under the pointer, which took them as text
    // but not as shortcuts, since no window of the program was active.
    if (owner && owner != &dialog && owner->isVisible()) {
        QWidget& window = *owner->window();
        window.activateWindow();
        const auto isActivation = [](const QObject* child) {
            return dynamic_cast<const ActivationAfterModal*>(child) != nullptr;
        };
        if (std::ranges::none_of(window.children(), isActivation))
            new ActivationAfterModal(window);
    }
    return code;
}

namespace {

/// Watches one window for the moment it is hidden while it has the keyboard. The desktop may take the keyboard from
/// it while it is being hidden, before the hiding is told, or only after.
///
/// Its buttons act at once on their underlined letters too. Qt shows such a press for a tenth of a second before it
/// clicks, and the keys typed meanwhile went to the button: after Close or Done they were lost with the window rather
/// than reaching the script, and after any other answer they missed the field that the answer moves the keyboard to.
class KeyboardHandBack : public QObject {
public:
    explicit KeyboardHandBack(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) {
            if (event->type() == QEvent::KeyPress && watched == mClaimedFor)
                return PressClaimed(static_cast<QKeyEvent&>(*event));
            return event->type() == QEvent::Shortcut && ClickAtOnce(*watched, static_cast<QShortcutEvent&>(*event));
        }
        auto& window = static_cast<QWidget&>(*watched);
        if (event->type() == QEvent::ShortcutOverride)
            return ClaimOwnMnemonic(window, static_cast<QKeyEvent&>(*event));
        // The buttons are watched from the time the window shows, when pages made after the window have been added.
        if (event->type() == QEvent::Show) {
            for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
                button->installEventFilter(this);
        }
        if (event->spontaneous() && event->type() == QEvent::Hide)
            return false;
        const bool lostWhileHidden = event->type() == QEvent::WindowDeactivate && window.isHidden();
        const bool hiddenWhileActive = event->type() == QEvent::Hide && window.isActiveWindow();
        if (lostWhileHidden || hiddenWhileActive) {
            QWidget* beneath = window.parentWidget() ? window.parentWidget()->window() : PXApp::GetMainWnd();
            if (beneath && beneath != &window && beneath->isVisible())
                beneath->activateWindow();
        }
        return false;
    }

private:
    /// A tool window leaves its owner's shortcuts working while it has the keyboard, so a letter that a control here
    /// and a menu or a ribbon tab of the owner both underlined chose neither of them. The window's own control has it:
    /// the key goes on as a plain press to the control with the keyboard, where it is taken.
    bool ClaimOwnMnemonic(QWidget& window, QKeyEvent& key) {
        if (window.windowType() != Qt::Tool || key.modifiers() != Qt::AltModifier)
            return false;
        QWidget* target = FindMnemonicTarget(window, QKeySequence(key.keyCombination()));
        QWidget* focus = window.focusWidget();
        if (!target || !focus)
            return false;
        mClaimed = target;
        mClaimedFor = focus;
        mClaimedKey = key.keyCombination();
        focus->installEventFilter(this);
        key.accept();
        return true;
    }

    bool PressClaimed(const QKeyEvent& key) {
        const QPointer<QWidget> target = std::exchange(mClaimed, nullptr);
        if (!target || key.keyCombination() != mClaimedKey)
            return false;
        if (auto* button = qobject_cast<QAbstractButton*>(target.data())) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        } else {
            target->setFocus(Qt::ShortcutFocusReason);
        }
        return true;
    }

    /// The one shown, enabled button, or field under a label, that the letter underlines; none when several share it.
    static QWidget* FindMnemonicTarget(const QWidget& window, const QKeySequence& pressed) {
        QWidget* found = nullptr;
        const auto consider = [&](QWidget* target, const QString& text) {
            if (!target || !target->isVisible() || QKeySequence::mnemonic(text) != pressed)
                return true;
            if (found)
                return false;
            found = target;
            return true;
        };
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (!consider(button, button->text()))
                return nullptr;
        }
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->isVisible() && !consider(label->buddy(), label->text()))
                return nullptr;
        }
        return found && found->isEnabled() ? found : nullptr;
    }

    /// Clicks a button that its letter chose alone; a letter that several buttons share moves between them, as usual.
    static bool ClickAtOnce(QObject& watched, const QShortcutEvent& shortcut) {
        auto* button = qobject_cast<QAbstractButton*>(&watched);
        if (!button || shortcut.isAmbiguous() || !button->isEnabled())
            return false;
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }

    QPointer<QWidget> mClaimed;
    QPointer<QWidget> mClaimedFor;
    QKeyCombination mClaimedKey;
};

} // namespace

void PXApp::HandKeyboardBack(QWidget& window) {
    // The hand-back has no meta-object of its own, so it is told from the window's other children by its type.
    const auto isHandBack = [](const QObject* child) {
        return dynamic_cast<const KeyboardHandBack*>(child) != nullptr;
    };
    if (std::ranges::none_of(window.children(), isHandBack))
        new KeyboardHandBack(window);
}

bool PXApp::IsActiveChildMaximized() {
    if (!GetMainWnd())
        return false;
    const auto* area = GetMainWnd()->findChild<QMdiArea*>();
    return !area || (area->currentSubWindow() && area->currentSubWindow()->isMaximized());
}

PWRect PXApp::ClientToScreenRect(const PWRect& rect) {
    return ToPWRect(ToQRect(rect).translated(GetClientOrigin()));
}

PWRect PXApp::ScreenToClientRect(const PWRect& rect) {
    return ToPWRect(ToQRect(rect).translated(-GetClientOrigin()));
}

QObject* PXApp::GetModelessCommandTarget() {
    return pw::Immortal<Windows>().modelessTarget;
}

void PXApp::SetModelessCommandTarget(QObject* target) {
    pw::Immortal<Windows>().modelessTarget = target;
}
