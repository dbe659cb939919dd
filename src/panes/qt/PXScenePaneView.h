#pragma once

#include "views/commands/PXCommandMap.h"
#include "views/documents/PXView.h"

#include <memory>

class PWIndexCardPrinter;
class PWPrintCardsDialog;
class PWPrintSpecImp;
class PWScenePane;
class PWSPDocument;
class PXScenePane;

/// A panel of a script's frame that shows the script's scenes: as index cards (their summaries, mode 0, or the
/// start of their text, mode 1), or as the rows of the Scene View.
class PXScenePaneView final : public PXView {
public:
    PXScenePaneView(PWSPDocument& document, PanelType type, int mode);
    ~PXScenePaneView() override;

    /// Lets the script's frames show Index Cards and the Scene View in a panel.
    static void Register();

    [[nodiscard]] PXScenePane& GetPane() const { return *mPane; }
    [[nodiscard]] PXCommandRoute GetCommandRoute() const override;
    [[nodiscard]] PanelType GetPanelType() const override { return mType; }
    [[nodiscard]] PWDisplayPane* GetDisplayPane() const override;
    void Refresh() override;

    /// The cards as the Print Cards dialog lays them out, or the rows as they show, of the chosen scenes only when
    /// asked for; false when the dialog was cancelled.
    bool Print();
    /// The cards' pages as the Print Cards dialog lays them out, to page through and print; false for rows, or
    /// when the dialog was cancelled.
    bool PrintPreview();

private:
    void DisableTextCommands();

    /// The cards of the script's scenes laid out as the dialog says, for paper of the specification.
    [[nodiscard]] std::unique_ptr<PWIndexCardPrinter> MakeCardPrinter(std::shared_ptr<PWPrintSpecImp> spec,
                                                                      const PWPrintCardsDialog& dialog) const;

    PXScenePaneView(PWSPDocument& document, PXScenePane* pane, PanelType type, int mode);

    PWSPDocument& mDocument;
    PXScenePane* mPane;
    PanelType mType;
    PXCommandMap mCommands;
};
