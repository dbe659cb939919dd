#pragma once

#include "dialogs/controls/PXDialog.h"
#include "dialogs/font/PWFontDialog.h"

class QLabel;

/// The font dialog. What is mixed shows as a blank, or as a box that is half checked.
class PXFontDialog : public PXDialog, public PWFontDialog {
public:
    PXFontDialog(const PWFontDesc& format, bool showHighlight);

    /// Runs the dialog; false, with the format as it was, when the user cancels.
    static bool Choose(PWFontDesc& format, bool showHighlight);

private:
    void AddFontList(PXForm& form);
    void AddStyleList(PXForm& form);
    void AddSizeList(PXForm& form);
    void AddColors(PXForm& form, bool showHighlight);
    void AddStyleBox(PXForm& form, const QString& label, std::int64_t bit);
    void ShowPreview();

    PWColor mTextColor;
    PWColor mHighlight;
    QLabel* mPreview;
};
