#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <QPointer>
#include <functional>
#include <string>

class QDialog;
class QMenuBar;
class QObject;
class QProgressBar;
class QWidget;

/// What the layers below the main window ask of it. The main window derives from this.
class PXMainFrameInterface {
public:
    virtual ~PXMainFrameInterface() = default;

    /// Null while there is no main window, or one of another kind. The static operations then do nothing.
    [[nodiscard]] static PXMainFrameInterface* GetMainFrameInterface();
    static void ShowStatusText(const std::string& text);
    static void RestoreStatusText();

    virtual void SetStatusBarText(const std::string& text) = 0;
    /// Brings back what the status bar showed before SetStatusBarText.
    virtual void RestoreStatusBarText() = 0;
    /// A bar in the status line that is hidden until long work shows it.
    [[nodiscard]] virtual QProgressBar* GetProgressBar() = 0;
};

/// The main window, for code that must not know its class. What is set here is forgotten when it is destroyed.
namespace PXApp {

[[nodiscard]] QWidget* GetMainWnd();
void SetMainWnd(QWidget* window);
[[nodiscard]] QMenuBar* GetMainMenu();
/// The window over which a dialog should open now; it may be null.
[[nodiscard]] QWidget* GetSafeOwner();
/// While it lives, the safe owner is the given window, unless a modal dialog is open: the window that asks is the
/// owner of its question even before the desktop has made it the active window.
class OwnerScope {
public:
    explicit OwnerScope(QWidget& owner);
    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

private:
    QPointer<QWidget> mFormer;
};
/// While it lives, the main window has yet to show, and the first dialog that asks for its owner has it shown first:
/// a message raised as the start opens its documents opens over the window, where it stood alone on the desktop with
/// no window to belong to. Scopes nest, the inner one answering while it lives.
class ShowOwnerFirstScope {
public:
    explicit ShowOwnerFirstScope(std::function<void()> show);
    ~ShowOwnerFirstScope();
    ShowOwnerFirstScope(const ShowOwnerFirstScope&) = delete;
    ShowOwnerFirstScope& operator=(const ShowOwnerFirstScope&) = delete;

    /// Shows the window unless a dialog has had it shown already: it shows once.
    void Show();

private:
    std::function<void()> mShow;
    ShowOwnerFirstScope* mFormer;
};
/// Makes a dialog without a parent stay above, and open over, the safe owner, which does not come to own it. The
/// dialog stays whole on the owner's screen where it fits there.
void PlaceOverSafeOwner(QDialog& dialog);
/// Puts a window of its own over the owner, made no larger than the owner's screen can show whole, and whole on it:
/// where it cannot be whole, its top left corner stays on the screen. Its frame counts once it shows.
void PlaceOver(QWidget& window, const QWidget& owner);
/// Runs such a dialog, and then gives the keyboard back to the owner; true when it was accepted. It is safe for the
/// owner to be destroyed meanwhile.
bool RunModal(QDialog& dialog);
/// The same for a dialog that ends with a code of its own: its code.
int RunModalForCode(QDialog& dialog);
/// A window that stays open beside the script's, once hidden or closed while it has the keyboard, gives it back to
/// the window beneath: its parent's window, or the main window. No window manager may be there to do it.
void HandKeyboardBack(QWidget& window);
/// Whether the active document fills the main window, as it does unless it floats in a sub-window.
[[nodiscard]] bool IsActiveChildMaximized();

/// Between the main window's coordinates and the screen's.
[[nodiscard]] PWRect ClientToScreenRect(const PWRect& rect);
[[nodiscard]] PWRect ScreenToClientRect(const PWRect& rect);

/// The open tool window, if any, to which the text views offer every command first.
[[nodiscard]] QObject* GetModelessCommandTarget();
void SetModelessCommandTarget(QObject* target);

} // namespace PXApp
