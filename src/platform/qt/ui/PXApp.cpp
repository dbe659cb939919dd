#include "platform/qt/ui/PXApp.h"

#include "core/PWImmortal.h"
#include "platform/qt/PXConversions.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace {

struct Windows {
    QPointer<QWidget> main;
    QPointer<QObject> modelessTarget;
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
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow() ? QApplication::activeWindow() : GetMainWnd();
}

void PXApp::PlaceOverSafeOwner(QDialog& dialog) {
    const QWidget* owner = GetSafeOwner();
    if (!owner || owner == &dialog || !owner->isVisible())
        return;
    dialog.winId();
    dialog.windowHandle()->setTransientParent(owner->windowHandle());
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    dialog.move(owner->geometry().center() - dialog.rect().center());
}

bool PXApp::RunModal(QDialog& dialog) {
    PlaceOverSafeOwner(dialog);
    return dialog.exec() == QDialog::Accepted;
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
