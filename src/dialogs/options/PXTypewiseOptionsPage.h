#pragma once

#include "dialogs/controls/PXSheetPage.h"
#include "dialogs/options/OptionRecords.h"

/// Where Typewise works, and how it offers its lists.
class PXTypewiseOptionsPage : public PXSheetPage {
public:
    PXTypewiseOptionsPage();
    void Apply() override { mOptions.Apply(); }

private:
    PWTypewiseOptions mOptions = PWTypewiseOptions::Load();
};
