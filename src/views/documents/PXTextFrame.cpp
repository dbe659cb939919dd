#include "views/documents/PXTextFrame.h"

#include "document/PWEngineDocument.h"
#include "document/PWSPDocument.h"
#include "script/text/PWSPText.h"
#include "spelling/PWAutoSpellChecker.h"
#include "spelling/PWIgnoreUncapPolicy.h"
#include "spelling/PWStyledTextSpellMgr.h"
#include "text/pages/PWMultiPageText.h"
#include "views/documents/PXEngineDocument.h"
#include "views/documents/PXSPDocument.h"
#include "views/documents/PXTextView.h"
#include "views/documents/PXTitlePageDocument.h"
#include "views/text/PXEngineWindow.h"
#include "views/text/PXPageNumberStatusPanelCommand.h"

#include <QLayout>

PXTextFrame::PXTextFrame(std::unique_ptr<PXEngineDocument> document) : PXDocumentFrame(std::move(document)) {
    PWEngineDocument& core = GetPlatformDocument().GetEngineDocument();
    mView = std::make_unique<PXTextView>(std::make_unique<PXEngineWindow>(core));
    layout()->addWidget(mView.get());
    core.PrepareText();
    StartSpelling(core);

    mCommands.OnUpdate({CommandId::CurrentPage}, [&core, this](PWCommandUIObject& ui) {
        PXPageNumberStatusPanelCommand(core.GetText(), mRestLayout,
                                       PXPageNumberStatusPanelCommand::Window::TextDocument)
            .Update(ui);
    });
}

void PXTextFrame::StartSpelling(PWEngineDocument& core) {
    PWStyledText* text = core.GetText();
    if (!text)
        return;
    // The window holds the checker, and goes before the document and its text.
    const auto* titlePage = dynamic_cast<const PXTitlePageDocument*>(&GetPlatformDocument());
    // A title page's lines are credits, which need no capital ("by"), so only a lower-case start within a line counts.
    std::unique_ptr<PWIgnoreUncapPolicy> policy;
    if (titlePage)
        policy = std::make_unique<PWIgnoreUncapAtLineStarts>(*text);
    else
        policy = std::make_unique<PWIgnoreUncapPolicy>();
    auto manager = std::make_shared<PWStyledTextSpellMgr>(text, std::move(policy));
    // A title page ignores what its script ignores.
    if (titlePage)
        manager->SetDocData(&titlePage->GetScriptDocument().GetSPDocument()->GetScriptText()->GetSpellCheckData());
    mView->GetTextWindow().SetAutoSpellChecker(std::make_shared<PWAutoSpellChecker>(text, std::move(manager)));
}

PXTextFrame::~PXTextFrame() {
    GetPlatformDocument().SetFrame(nullptr);
}

void PXTextFrame::UpdateViews() {
    GetPlatformDocument().GetEngineDocument().GetText()->ApplyColorsToEngine();
    if (mView)
        mView->Refresh();
}
