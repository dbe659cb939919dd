#include "views/documents/PXTextFrame.h"

#include "document/PWEngineDocument.h"
#include "text/pages/PWMultiPageText.h"
#include "views/documents/PXEngineDocument.h"
#include "views/documents/PXTextView.h"
#include "views/text/PXEngineWindow.h"
#include "views/text/PXPageNumberStatusPanelCommand.h"

#include <QLayout>

PXTextFrame::PXTextFrame(std::unique_ptr<PXEngineDocument> document) : PXDocumentFrame(std::move(document)) {
    PWEngineDocument& core = GetPlatformDocument().GetEngineDocument();
    mView = std::make_unique<PXTextView>(std::make_unique<PXEngineWindow>(core));
    layout()->addWidget(mView.get());
    core.PrepareText();

    mCommands.OnUpdate({CommandId::CurrentPage}, [&core, this](PWCommandUIObject& ui) {
        PXPageNumberStatusPanelCommand(core.GetText(), mRestLayout,
                                       PXPageNumberStatusPanelCommand::Window::TextDocument)
            .Update(ui);
    });
}

PXTextFrame::~PXTextFrame() {
    GetPlatformDocument().SetFrame(nullptr);
}

void PXTextFrame::UpdateViews() {
    GetPlatformDocument().GetEngineDocument().GetText()->ApplyColorsToEngine();
    if (mView)
        mView->Refresh();
}
