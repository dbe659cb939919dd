#pragma once

#include "platform/progress/PWProgressDialog.h"
#include "platform/qt/dialogs/PXProgressWindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

/// Gives one kind of progress dialog its window.
template <typename Interface>
class PXBaseProgressDlg : public Interface {
public:
    void SetText(const std::string& text) override { mWindow.SetText(text); }

protected:
    /// The callback may be empty.
    PXBaseProgressDlg(const std::string& title, bool cancellable, std::function<void()> onCancel)
        : mWindow(title, cancellable ? MakeCancelHandler(std::move(onCancel)) : nullptr) {}

    void Pump() override { QCoreApplication::processEvents(); }
    virtual void OnCancel() { this->MarkCancelled(); }

    PXProgressWindow mWindow;

private:
    std::function<void()> MakeCancelHandler(std::function<void()> onCancel) {
        return [this, onCancel = std::move(onCancel)] {
            OnCancel();
            if (onCancel)
                onCancel();
        };
    }
};

/// A bar that fills.
class PXProgressDlg : public PXBaseProgressDlg<PWProgressDialog> {
public:
    PXProgressDlg(const std::string& title, bool cancellable, std::function<void()> onCancel,
                  Qt::WindowModality modality);

    void SetPercent(int percent) override;
};

/// A bar that only moves.
class PXIndetProgressDlg : public PXBaseProgressDlg<PWIndeterminateProgressDlg> {
public:
    PXIndetProgressDlg(const std::string& title, const std::string& message, bool cancellable,
                       std::function<void()> onCancel, bool mayRunModal);
    ~PXIndetProgressDlg() override { EndModal(); }

    void RunModal() override;
    void EndModal() override;

private:
    void OnCancel() override;

    bool mMayRunModal;
    QPointer<QEventLoop> mModalLoop;
};
