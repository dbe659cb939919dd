#pragma once

#include "platform/dialogs/PWChooseDirectoryDialogImp.h"

#include <string>

/// Asks for a folder, starting in the initial one.
class PXChooseDirectoryDialog : public PWChooseDirectoryDialogImp {
public:
    PXChooseDirectoryDialog(PWDirectorySpec initial, std::string title)
        : PWChooseDirectoryDialogImp(std::move(initial)), mTitle(std::move(title)) {}

    bool Run() override;

private:
    std::string mTitle;
};

/// The path of the folder that the user chooses; the initial one when the user cancels.
[[nodiscard]] std::string PXBrowseForFolder(const std::string& initialFolder, const std::string& title);
