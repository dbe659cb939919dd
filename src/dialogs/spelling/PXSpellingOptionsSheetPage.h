#pragma once

#include "dialogs/controls/PXSheetPage.h"

class PXSpellCheckOptPage;

/// The spelling options as a page of the Options sheet, saved when the sheet is confirmed.
class PXSpellingOptionsSheetPage final : public PXSheetPage {
public:
    PXSpellingOptionsSheetPage();
    void Apply() override;

private:
    PXSpellCheckOptPage* mOptions;
};
