#pragma once

#include "panes/windows/PWView.h"
#include "views/commands/PXCommandMap.h"

#include <QWidget>

class PXEngineWindow;

/// A panel of a document's frame: a thin host around the window that shows the document one way (its text, a
/// board, cards). It announces when it becomes the one that the writer works in, and shows that by a coloured edge
/// while it shares the frame.
class PXView : public QWidget, public PWView {
public:
    ~PXView() override;

    /// The commands that the panel answers, before its document's.
    [[nodiscard]] virtual PXCommandRoute GetCommandRoute() const = 0;
    /// Null for a panel that shows no text window.
    [[nodiscard]] virtual PXEngineWindow* FindTextWindow() const { return nullptr; }

    /// Posts "Pane Activated" or "Pane Deactivated", unless nothing changes.
    void OnActivateView(bool active);
    [[nodiscard]] bool IsActiveView() const { return mActive; }
    void ShowActiveEdge(bool shown);

protected:
    /// The content fills the view and takes its focus.
    explicit PXView(QWidget* content);

    void paintEvent(QPaintEvent* event) override;

private:
    bool mActive = false;
};
