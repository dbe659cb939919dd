#pragma once

#include "dialogs/controls/PXPropertySheet.h"

class PWSPDocument;

/// Numbers a script's scenes or removes their numbers, and sets how the numbers look. `DoModal` does all of it.
class PXSceneNumbersDialog : public PXPropertySheet {
public:
    explicit PXSceneNumbersDialog(PWSPDocument& document);
};
