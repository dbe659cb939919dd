#pragma once

#include "core/color/PWColor.h"
#include "dialogs/controls/PXSheetPage.h"

class PWMultiPageText;

/// A document's own colours: those that it stores, whichever theme it is shown in.
class PXDocumentColorsPage : public PXSheetPage {
public:
    explicit PXDocumentColorsPage(PWMultiPageText& text);
    void Apply() override;

private:
    PWMultiPageText& mText;
    PWColor mPageColor;
    PWColor mTextColor;
    PWColor mInvisiblesColor;
};
