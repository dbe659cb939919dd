#include "views/documents/PXDocumentFrame.h"

#include "views/documents/PXEngineDocument.h"
#include "views/documents/PXView.h"

#include <QBoxLayout>

PXDocumentFrame::PXDocumentFrame(std::unique_ptr<PXEngineDocument> document) : mDocument(std::move(document)) {
    mDocument->SetFrame(this);
    (new QVBoxLayout(this))->setContentsMargins({});
}

PXDocumentFrame::~PXDocumentFrame() {
    mDocument->SetFrame(nullptr);
}

PXCommandRoute PXDocumentFrame::GetCommandRoute() const {
    PXCommandRoute route = GetActiveView().GetCommandRoute();
    std::ranges::copy(mDocument->GetCommandRoute(), std::back_inserter(route));
    route.push_back(&mCommands);
    return route;
}

PXEngineWindow* PXDocumentFrame::FindTextWindow() const {
    return GetActiveView().FindTextWindow();
}

PXDocumentFrame* PXDocumentFrame::FindFrameOf(QWidget& widget) {
    for (QWidget* up = &widget; up; up = up->parentWidget()) {
        if (auto* frame = dynamic_cast<PXDocumentFrame*>(up))
            return frame;
    }
    return nullptr;
}

PXPrintPreviewScope::PXPrintPreviewScope(PXDocumentFrame* frame) : mFrame(frame) {
    if (mFrame)
        mFrame->PrepareForPrintPreview();
}

PXPrintPreviewScope::~PXPrintPreviewScope() {
    if (mFrame)
        mFrame->EndPrintPreview();
}
