#pragma once

#include "platform/qt/dialogs/PXCommonDialogFactory.h"

/// The platform's file dialogs, with our own for printing and for fonts.
class PXPenwickCommonDialogFactory : public PXCommonDialogFactory {
public:
    [[nodiscard]] std::unique_ptr<PWPrintDialog> CreatePrintDialog(PWDocument* document) override;
    bool ChooseFont(PWFontDesc& font, bool offerHighlight) override;
};

/// Fills in what the lower layers ask of the window layers: dialogs, menus, and where the writer is working.
void InstallWindowLayerServices();
