#pragma once

#include "dialogs/controls/PXSheetPage.h"

class QLabel;

/// The Font page of the Elements dialog: a plain view, which the dialog fills and whose buttons it handles.
class PXFontTab : public PXSheetPage {
public:
    PXFontTab(std::function<void()> chooseFont, std::function<void()> applyToAll);

    void ShowFontDescription(const std::string& description);

private:
    QLabel* mDescription;
};
