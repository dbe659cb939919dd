#pragma once

#include "dialogs/controls/PXSheetPage.h"
#include "dialogs/options/PWAppOptions.h"

/// The application's general settings: typing, documents, auto-save and backups.
class PXAppOptionsPage : public PXSheetPage {
public:
    PXAppOptionsPage();
    void Apply() override { mOptions.Apply(); }

protected:
    bool DoDataExchange(Direction direction) override;

private:
    void AddHelpGroup();
    void AddDocumentsGroup();
    void AddAutoSaveGroup();
    void AddBackupGroup();

    PWAppOptions mOptions = PWAppOptions::Load();
};
