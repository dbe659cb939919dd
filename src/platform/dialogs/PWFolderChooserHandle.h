#pragma once

#include "platform/dialogs/PWChooseDirectoryDialogImp.h"
#include "platform/dialogs/PWDialogFactory.h"

#include <memory>
#include <optional>
#include <string>

/// Asks the user for a folder.
class PWFolderChooserHandle {
public:
    PWFolderChooserHandle(const PWDirectorySpec& initial, const std::string& prompt)
        : mDialog(PWDialogFactory::Get().ChooseDirectory(initial, prompt)) {}

    /// Nothing when the user cancels.
    [[nodiscard]] std::optional<PWDirectory> Run() {
        return mDialog && mDialog->Run() ? std::optional(mDialog->GetDirectory()) : std::nullopt;
    }

private:
    std::unique_ptr<PWChooseDirectoryDialogImp> mDialog;
};
