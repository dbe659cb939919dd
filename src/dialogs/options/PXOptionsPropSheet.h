#pragma once

#include "dialogs/controls/PXPropertySheet.h"

class PWMultiPageText;

/// The Options dialog: the application's settings and, when there is a text, those of its document.
class PXOptionsPropSheet : public PXPropertySheet {
public:
    explicit PXOptionsPropSheet(PWMultiPageText* text);
};

/// Runs it for the document in front, unless that is secured.
void ShowOptionsDialog();
