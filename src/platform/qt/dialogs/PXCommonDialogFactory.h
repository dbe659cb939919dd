#pragma once

#include "platform/qt/dialogs/PXFileDialog.h"

/// The file dialogs. The application's factory derives from this and adds the print and font dialogs.
class PXCommonDialogFactory : public PWCommonDialogFactory {
protected:
    std::unique_ptr<PWChooseDialog> NewChooseDialog(const std::string& title, const std::string& okLabel,
                                                    const std::string& filter) override {
        return std::make_unique<PXFileDialog>(
            PXFileDialog::Options{.filter = filter, .title = title, .okLabel = okLabel});
    }

    std::unique_ptr<PWGenericSaveAsDialog> NewSaveAsDialog(const std::string& title, const std::string& fileName,
                                                           const std::string& defaultExtension,
                                                           const std::string& filter) override {
        return std::make_unique<PXFileDialog>(PXFileDialog::Options{.mode = PXFileDialog::Mode::Save,
                                                                    .filter = filter,
                                                                    .defaultExtension = defaultExtension,
                                                                    .fileName = fileName,
                                                                    .title = title});
    }
};
