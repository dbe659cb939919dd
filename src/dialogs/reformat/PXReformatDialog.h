#pragma once

#include "core/messaging/PWObserver.h"
#include "dialogs/controls/PXDialog.h"
#include "dialogs/reformat/PWReformatDialog.h"

class QKeyEvent;
class QLabel;
class QListWidget;

/// The Reformat window. It is modeless, follows the active script, and goes when it is closed.
class PXReformatDialog : public PXDialog, private PWReformatDialog, private PWObserver {
public:
    /// Makes the one window if need be, and brings it to the front.
    static void Show();

private:
    PXReformatDialog();

    [[nodiscard]] PWScript* GetScript() const override;
    void DidShowCurrent() override;
    /// Takes up the active script at its selection.
    void Refresh();
    bool HandleKey(const QKeyEvent& event);
    /// Runs a step while there is a script. A failure is reported.
    void Step(const std::function<void()>& step);

    void Notify(const PWNotification& notification) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* control, QEvent* event) override;

    QLabel* mElementName;
    QListWidget* mElements;
    std::vector<QWidget*> mControls;
};
