#pragma once

#include "navigator/controllers/PWNavTagsController.h"

#include <memory>
#include <string>

/// The Navigator's tags pane, as far as the tag dialogs need one: it keeps its selection in the stored settings and
/// shows nothing.
class DialogsTagsPane : public PWNavTagsController {
public:
    void SetEditingEnabled(bool /*enabled*/) override {}
    void SetSceneTitle(const std::string& /*title*/) override {}
    PWNavTagCtlrSettings GetSelection() const override { return GetStoredSettings(); }
    void SetSelection(const PWNavTagCtlrSettings& rows) override { StoreSettings(rows); }
    void SelectionRemoved() override {}
    std::shared_ptr<PWFile> ChooseImportFile() override { return nullptr; }
};
