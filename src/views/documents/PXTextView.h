#pragma once

#include "panes/windows/PWView.h"
#include "views/commands/PXCommandMap.h"

#include <QWidget>
#include <functional>
#include <memory>

class PWSPDocument;
class PXEngineWindow;

/// A panel of a document's frame, filled by a text window. It announces when it becomes the one that the writer
/// works in, and shows that by a coloured edge while it shares the frame.
class PXTextView : public QWidget, public PWView {
public:
    explicit PXTextView(std::unique_ptr<PXEngineWindow> window);
    ~PXTextView() override;

    [[nodiscard]] PXEngineWindow& GetTextWindow() const { return *mWindow; }
    [[nodiscard]] PXCommandRoute GetCommandRoute() const;

    /// Posts "Pane Activated" or "Pane Deactivated", unless nothing changes.
    void OnActivateView(bool active);
    void ShowActiveEdge(bool shown);

    [[nodiscard]] PanelType GetPanelType() const override { return PanelType::Script; }
    [[nodiscard]] PWDisplayPane* GetDisplayPane() const override;
    void Refresh() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<PXEngineWindow> mWindow;
    bool mActive = false;
};

/// The view of a script.
class PXScriptView final : public PXTextView {
public:
    explicit PXScriptView(PWSPDocument& document);
};
