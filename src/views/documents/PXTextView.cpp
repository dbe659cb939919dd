#include "views/documents/PXTextView.h"

#include "views/text/PXSPDisplay.h"

PXTextView::PXTextView(std::unique_ptr<PXEngineWindow> window) : PXView(window.get()), mWindow(std::move(window)) {}

PXTextView::~PXTextView() = default;

PXCommandRoute PXTextView::GetCommandRoute() const {
    return {&mWindow->GetCommands()};
}

PWDisplayPane* PXTextView::GetDisplayPane() const {
    return mWindow.get();
}

void PXTextView::Refresh() {
    mWindow->UpdateSelectionDisplay();
    mWindow->Invalidate();
}

PXScriptView::PXScriptView(PWSPDocument& document) : PXTextView(std::make_unique<PXSPDisplay>(document)) {}
