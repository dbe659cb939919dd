#include "dialogs/layout/PXDocumentColorsPage.h"

#include "core/color/PWColorUtils.h"
#include "dialogs/controls/PXColorButton.h"
#include "dialogs/controls/PXForm.h"
#include "text/pages/PWMultiPageText.h"

PXDocumentColorsPage::PXDocumentColorsPage(PWMultiPageText& text)
    : PXSheetPage("Colors"), mText(text), mPageColor(text.GetPageColorValue()), mTextColor(text.GetTextColorValue()),
      mInvisiblesColor(text.GetInvisiblesColor()) {
    PXForm& form = GetForm();
    PXColorButton* page = form.Add("&Background:", new PXColorButton(mPageColor));
    PXColorButton* ink = form.Add("&Text:", new PXColorButton(mTextColor));
    PXColorButton* invisibles = form.Add("&Invisibles:", new PXColorButton(mInvisiblesColor));
    connect(form.Add(new QCheckBox("&Use system colors")), &QCheckBox::toggled, this, [=](bool checked) {
        if (!checked)
            return;
        page->SetColor(PWColorUtils::GetWindowColor());
        ink->SetColor(PWColorUtils::GetWindowTextColor());
        invisibles->SetColor(PWColorUtils::GetShadowColor());
    });
}

void PXDocumentColorsPage::Apply() {
    mText.SetPageColor(mPageColor);
    mText.SetTextColor(mTextColor);
    mText.SetInvisiblesColor(mInvisiblesColor);
    mText.GetHeaderMgr().SetPageColor(mText.GetPageColor());
    mText.GetHeaderMgr().SetTextColor(mText.GetTextColor());
}
