#pragma once

#include "views/documents/PXView.h"

#include <memory>

class PWSPDocument;

/// A panel of a document's frame, filled by a text window.
class PXTextView : public PXView {
public:
    explicit PXTextView(std::unique_ptr<PXEngineWindow> window);
    ~PXTextView() override;

    [[nodiscard]] PXEngineWindow& GetTextWindow() const { return *mWindow; }
    [[nodiscard]] PXEngineWindow* FindTextWindow() const override { return mWindow.get(); }
    [[nodiscard]] PXCommandRoute GetCommandRoute() const override;

    [[nodiscard]] PanelType GetPanelType() const override { return PanelType::Script; }
    [[nodiscard]] PWDisplayPane* GetDisplayPane() const override;
    void Refresh() override;

private:
    std::unique_ptr<PXEngineWindow> mWindow;
};

/// The view of a script.
class PXScriptView final : public PXTextView {
public:
    explicit PXScriptView(PWSPDocument& document);
};
