#include "boards/qt/PXBeatBoardView.h"

#include "boards/qt/PXBeatBoardPane.h"
#include "boards/qt/PXBoardView.h"
#include "views/documents/PXViewFactory.h"

PXBeatBoardView::PXBeatBoardView(PWSPDocument& document) : PXBeatBoardView(new PXBoardView(&document)) {}

PXBeatBoardView::PXBeatBoardView(PXBoardView* view) : PXView(view), mBoardView(view) {
    std::ignore = view->GetPane();
    view->AttachBoard(PWScript::BoardSlot::BeatBoard);
}

PXBeatBoardView::~PXBeatBoardView() = default;

void PXBeatBoardView::Register() {
    PXViewFactory::Register(PanelType::BeatBoard, [](PWSPDocument& document, int mode) -> std::unique_ptr<PXView> {
        // Mode 1 was a board hosted in another toolkit's window; it is this view too. Any other is refused.
        if (mode != 0 && mode != 1)
            return nullptr;
        return std::make_unique<PXBeatBoardView>(document);
    });
}

PXCommandRoute PXBeatBoardView::GetCommandRoute() const {
    return {&mBoardView->GetCommands()};
}

PWDisplayPane* PXBeatBoardView::GetDisplayPane() const {
    return &mBoardView->GetPane();
}

void PXBeatBoardView::Refresh() {
    mBoardView->viewport()->update();
}
