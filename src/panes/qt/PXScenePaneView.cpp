#include "panes/qt/PXScenePaneView.h"

#include "document/PWSPDocument.h"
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
    : PXScenePaneView(MakePane(document, type), type, mode) {}

PXScenePaneView::PXScenePaneView(PXScenePane* pane, PanelType type, int mode)
    : PXView(pane), mPane(pane), mType(type) {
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
    return mPane->GetCommandRoute();
}

PWDisplayPane* PXScenePaneView::GetDisplayPane() const {
    return &mPane->GetScenePane();
}

void PXScenePaneView::Refresh() {
    mPane->GetScenePane().ReloadScenes();
    mPane->viewport()->update();
}
