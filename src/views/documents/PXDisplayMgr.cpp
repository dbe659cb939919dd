#include "views/documents/PXDisplayMgr.h"

#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"
#include "views/documents/PXTextView.h"
#include "views/text/PXEngineWindow.h"

namespace {

PXDocumentFrame* GetActiveFrame() {
    const PXDocumentTabs* tabs = PXDocumentTabs::Find();
    return tabs ? tabs->GetActiveFrame() : nullptr;
}

PXDocumentFrame* GetDocumentFrameWnd(const PWDocument& document) {
    const PXDocumentTabs* tabs = PXDocumentTabs::Find();
    return tabs ? tabs->FindFrame(&document) : nullptr;
}

} // namespace

PWDisplayPane* PXDisplayMgr::GetActiveDisplayPane() const {
    const PXDocumentFrame* frame = GetActiveFrame();
    return frame ? frame->GetActiveView().GetDisplayPane() : nullptr;
}

PWDocument* PXDisplayMgr::GetActiveDocument() const {
    const PXDocumentFrame* frame = GetActiveFrame();
    return frame ? frame->GetPlatformDocument().GetDocument() : nullptr;
}

PWSplitView* PXDisplayMgr::GetActiveSplitView() const {
    PXDocumentFrame* frame = GetActiveFrame();
    return frame ? frame->GetSplitView() : nullptr;
}

PWTextDisplay* PXDisplayMgr::GetTextDisplayOf(const PWDocument& document) const {
    const PXDocumentFrame* frame = GetDocumentFrameWnd(document);
    return frame ? frame->FindTextWindow() : nullptr;
}

PWSplitView* PXDisplayMgr::GetSplitViewOf(const PWDocument& document) const {
    PXDocumentFrame* frame = GetDocumentFrameWnd(document);
    return frame ? frame->GetSplitView() : nullptr;
}

int PXWorkspaceHelper::GetStackingNumber(const PWDocument& document) const {
    PXDocumentFrame* frame = GetDocumentFrameWnd(document);
    if (!frame || frame == GetActiveFrame())
        return 0;
    return PXDocumentTabs::Get().count() - PXDocumentTabs::Get().indexOf(frame);
}
