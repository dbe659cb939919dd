#include "panes/qt/PXScenePaneView.h"

#include "core/commands/PWCommandUIObject.h"
#include "dialogs/printing/PXPrintCardsDlg.h"
#include "document/PWSPDocument.h"
#include "printing/scenes/PWIndexCardPrinter.h"
#include "printing/scenes/PWOutlinePrinter.h"
#include "panes/qt/PXIndexCardPane.h"
#include "panes/qt/PXOutlinePane.h"
#include "script/PWScript.h"
#include "views/documents/PXPanelViewFactory.h"

namespace {

PXScenePane* MakePane(PWSPDocument& document, PanelType type) {
    if (type == PanelType::IndexCard)
        return new PXIndexCardPane(document.GetScript());
    return new PXOutlinePane(document.GetScript());
}

/// Index cards show summaries or script text; the Scene View has one way to show.
[[nodiscard]] bool IsModeOf(PanelType type, int mode) {
    return mode == PWIndexCardPane::Summaries || (type == PanelType::IndexCard && mode == PWIndexCardPane::ScriptText);
}

} // namespace

PXScenePaneView::PXScenePaneView(PWSPDocument& document, PanelType type, int mode)
    : PXScenePaneView(document, MakePane(document, type), type, mode) {}

PXScenePaneView::PXScenePaneView(PWSPDocument& document, PXScenePane* pane, PanelType type, int mode)
    : PXView(pane), mDocument(document), mPane(pane), mType(type) {
    mCommands.On(CommandId::Print, [this] { Print(); }, [](PWCommandUIObject& ui) { ui.Enable(true); });
    // The document's preview would show the script, not these scenes.
    mCommands.OnUpdate({CommandId::PrintPreview}, [](PWCommandUIObject& ui) { ui.Enable(false); });
    PWScenePane& scenes = pane->GetScenePane();
    scenes.SetMode(mode);
    if (PWScript* script = scenes.GetScript())
        script->UpdateSceneList();
    scenes.ReloadScenes();
    scenes.SelectScenesOfTextSelection();
    scenes.ScrollIntoView(scenes.GetFocusedIndex());
}

PXScenePaneView::~PXScenePaneView() = default;

void PXScenePaneView::Register() {
    for (const PanelType type : {PanelType::Scene, PanelType::IndexCard}) {
        PXPanelViewFactory::Register(type, [type](PWSPDocument& document, int mode) -> std::unique_ptr<PXView> {
            if (!IsModeOf(type, mode))
                return nullptr;
            return std::make_unique<PXScenePaneView>(document, type, mode);
        });
    }
}

PXCommandRoute PXScenePaneView::GetCommandRoute() const {
    PXCommandRoute route = mPane->GetCommandRoute();
    route.push_back(&mCommands);
    return route;
}

bool PXScenePaneView::Print() {
    PWScenePane& scenes = mPane->GetScenePane();
    PWScript* script = scenes.GetScript();
    if (!script)
        return false;
    const std::vector<int> selected = scenes.GetSelectedIndices();
    const std::set<int> chosen(selected.begin(), selected.end());
    const std::string title = mDocument.GetDisplayTitle();
    if (mType == PanelType::IndexCard) {
        PXPrintCardsDlg dialog;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        PWIndexCardPrinter printer(mDocument.GetPrintSpec(), title, *script, chosen,
                                   scenes.GetMode() == PWIndexCardPane::ScriptText);
        printer.Configure(dialog);
        printer.Run();
        return true;
    }
    const auto& outline = static_cast<const PWOutlinePane&>(scenes);
    PWOutlinePrinter printer(mDocument.GetPrintSpec(), title, *script, chosen, outline.GetLines(),
                             outline.GetRowHeight());
    printer.Run();
    return true;
}

PWDisplayPane* PXScenePaneView::GetDisplayPane() const {
    return &mPane->GetScenePane();
}

void PXScenePaneView::Refresh() {
    mPane->GetScenePane().ReloadScenes();
    mPane->viewport()->update();
}
