#include "platform/qt/dialogs/PXProgressDlg.h"

#include <QProgressBar>
#include <utility>

PXProgressDlg::PXProgressDlg(const std::string& title, bool cancellable, std::function<void()> onCancel,
                             Qt::WindowModality modality)
    : PXBaseProgressDlg(title, cancellable, std::move(onCancel)) {
    mWindow.Show(modality);
}

void PXProgressDlg::SetPercent(int percent) {
    mWindow.GetBar().setValue(percent);
}

PXIndetProgressDlg::PXIndetProgressDlg(const std::string& title, const std::string& message, bool cancellable,
                                       std::function<void()> onCancel, bool mayRunModal)
    : PXBaseProgressDlg(title, cancellable, std::move(onCancel)), mMayRunModal(mayRunModal) {
    mWindow.SetText(message);
    mWindow.GetBar().setRange(0, 0);
    // One that may run modally blocks the other windows from the start: the work that it follows lets events through
    // whenever it asks about cancelling, and none of them may reach what is being worked on.
    mWindow.Show(mayRunModal ? Qt::ApplicationModal : Qt::NonModal);
}

void PXIndetProgressDlg::RunModal() {
    if (!mMayRunModal || mModalLoop)
        return;
    // Qt changes the modality only of a hidden window.
    mWindow.hide();
    mWindow.Show(Qt::ApplicationModal);
    QEventLoop loop;
    mModalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
}

void PXIndetProgressDlg::EndModal() {
    if (mModalLoop) {
        mWindow.hide();
        mModalLoop->quit();
    }
}

void PXIndetProgressDlg::OnCancel() {
    MarkCancelled();
    EndModal();
}
