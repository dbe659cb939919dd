#include "panes/qt/PXScenePaneView.h"

#include "core/commands/PWCommandUIObject.h"
#include "dialogs/printing/PXPreviewView.h"
#include "dialogs/printing/PXPrintCardsDlg.h"
#include "document/PWSPDocument.h"
#include "printing/scenes/PWIndexCardPrinter.h"
#include "printing/scenes/PWOutlinePrinter.h"
#include "panes/qt/PXIndexCardPane.h"
#include "panes/qt/PXOutlinePane.h"
#include "panes/scenes/PWScenePaneCommandFactory.h"
#include "platform/qt/print/PXPrintSpec.h"
#include "script/PWScript.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXViewFactory.h"

#include <algorithm>
#include <array>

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
    // The cards have pages of their own to preview; the rows have none, and the document's would show the script.
    mCommands.On(CommandId::PrintPreview, [this] { PrintPreview(); },
                 [type](PWCommandUIObject& ui) { ui.Enable(type == PanelType::IndexCard); });
    // The table read, tagging the cast and showing pictures work on the script's text, which these panels do not
    // show: they stop here rather than reach the document's.
    mCommands.OnUpdate({CommandId::StartReading, CommandId::NextParagraph, CommandId::PreviousParagraph,
                        CommandId::TagsMode, CommandId::TagAllCharacters, CommandId::InsertImage,
                        CommandId::ShowImages},
                       [](PWCommandUIObject& ui) { ui.Enable(false); });
    DisableTextCommands();
    PWScenePane& scenes = pane->GetScenePane();
    scenes.SetMode(mode);
    if (PWScript* script = scenes.GetScript())
        script->UpdateSceneList();
    scenes.ReloadScenes();
    scenes.SelectScenesOfTextSelection();
    scenes.ScrollIntoView(scenes.GetFocusedIndex());
}

PXScenePaneView::~PXScenePaneView() = default;

/// The commands of the script's text are greyed while the scenes are shown, rather than going on to act on the
/// document's text unseen. Those of alternate lines, combining files and the zoom are the document's own.
void PXScenePaneView::DisableTextCommands() {
    // The zoom's own control, which has no name among the commands.
    static constexpr auto kZoomControl = static_cast<CommandId>(405);
    static constexpr std::array kLeftToTheDocument{kZoomControl, CommandId::AddAlt, CommandId::RemoveAlt,
                                                   CommandId::CombineFiles, CommandId::ShowAlts,
                                                   CommandId::InsertImage, CommandId::TagsMode};
    for (const CommandId id : PWScenePaneCommandFactory::GetDisabledCommands()) {
        if (std::ranges::find(kLeftToTheDocument, id) != kLeftToTheDocument.end())
            continue;
        mCommands.OnUpdate({id}, [this](PWCommandUIObject& ui) {
            if (!mPane->GetScenePane().UpdateCommand(ui))
                ui.Enable(false);
        });
    }
}

void PXScenePaneView::Register() {
    for (const PanelType type : {PanelType::Scene, PanelType::IndexCard}) {
        PXViewFactory::Register(type, [type](PWSPDocument& document, int mode) -> std::unique_ptr<PXView> {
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
        if (!dialog.Run())
            return false;
        MakeCardPrinter(mDocument.GetPrintSpec(), dialog)->Run();
        return true;
    }
    const auto& outline = static_cast<const PWOutlinePane&>(scenes);
    PWOutlinePrinter printer(mDocument.GetPrintSpec(), title, *script, chosen, outline.GetLines(),
                             outline.GetRowHeight());
    printer.Run();
    return true;
}

bool PXScenePaneView::PrintPreview() {
    if (mType != PanelType::IndexCard || !mPane->GetScenePane().GetScript())
        return false;
    PXPrintCardsDlg dialog;
    if (!dialog.Run())
        return false;
    bool print = false;
    {
        const PXPrintPreviewScope room(*this);
        // The pages are drawn for paper of their own, so that the document's printer keeps its paper.
        PXPreviewView pages([this, &dialog] { return MakeCardPrinter(std::make_shared<PXPrintSpec>(), dialog); },
                            "Print Preview");
        print = pages.Run();
    }
    if (print)
        MakeCardPrinter(mDocument.GetPrintSpec(), dialog)->Run();
    return true;
}

std::unique_ptr<PWIndexCardPrinter> PXScenePaneView::MakeCardPrinter(std::shared_ptr<PWPrintSpecImp> spec,
                                                                     const PWPrintCardsDialog& dialog) const {
    const PWScenePane& scenes = mPane->GetScenePane();
    const std::vector<int> selected = scenes.GetSelectedIndices();
    auto printer = std::make_unique<PWIndexCardPrinter>(
        std::move(spec), mDocument.GetDisplayTitle(), *scenes.GetScript(),
        std::set<int>(selected.begin(), selected.end()), scenes.GetMode() == PWIndexCardPane::ScriptText);
    printer->Configure(dialog);
    return printer;
}

PWDisplayPane* PXScenePaneView::GetDisplayPane() const {
    return &mPane->GetScenePane();
}

void PXScenePaneView::Refresh() {
    mPane->GetScenePane().ReloadScenes();
    mPane->viewport()->update();
}
