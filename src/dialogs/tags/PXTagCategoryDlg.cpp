#include "dialogs/tags/PXTagCategoryDlg.h"

#include "dialogs/controls/PXColorButton.h"
#include "dialogs/controls/PXForm.h"
#include "navigator/controllers/PWNavTagsController.h"
#include "platform/qt/PXConversions.h"
#include "script/tags/PWTagCategory.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

PXTagCategoryDlg::PXTagCategoryDlg(const QString& title, const QString& okText, PWNavTagsController* controller,
                                   const PWTagCategory* category)
    : PXDialog(title), mController(controller) {
    if (category) {
        mCategory = category->Id();
        mName = category->Name();
        const PWFontDesc& format = category->AccessFontDesc();
        const auto bits = format.GetStyle();
        mBold = (bits & PWStyleBits::Bold) != 0;
        mItalic = (bits & PWStyleBits::Italic) != 0;
        mUnderline = (bits & PWStyleBits::Underline) != 0;
        if (format.IsTextColorValid())
            mTextColor = format.GetTextColor();
        if (format.IsBackColorValid())
            mHighlightColor = format.GetBackColor();
    }
    PXForm& form = GetForm();
    mNameBox = form.AddEdit("Category &Name:", mName);
    mNameBox->setAccessibleName("Category Name");
    PXForm& look = form.AddGroup({});
    look.AddCheck("&Bold", mBold);
    look.AddCheck("&Italic", mItalic);
    look.AddCheck("&Underline", mUnderline);
    look.Add("&Text Color:", new PXColorButton(mTextColor));
    look.Add("&Highlight Color:", new PXColorButton(mHighlightColor));
    GetOKButton()->setText(okText);
    connect(mNameBox, &QLineEdit::textChanged, this, [this] { OnNameChanged(); });
    OnNameChanged();
}

void PXTagCategoryDlg::OnNameChanged() {
    GetOKButton()->setEnabled(!mNameBox->text().trimmed().isEmpty());
}

bool PXTagCategoryDlg::OnOK() {
    if (!mController) {
        reject();
        return false;
    }
    // The controller says why a name will not do, and the dialog stays.
    return mController->CheckCategoryName(mNameBox->text().toStdString(), mCategory);
}

std::string PXTagCategoryDlg::GetName() const {
    return mNameBox->text().trimmed().toStdString();
}

PWFontDesc PXTagCategoryDlg::GetFontDesc() const {
    PWFontDesc format;
    std::int64_t style = PWStyleBits::Plain;
    if (mBold)
        style |= PWStyleBits::Bold;
    if (mItalic)
        style |= PWStyleBits::Italic;
    if (mUnderline)
        style |= PWStyleBits::Underline;
    format.SetStyle(style);
    format.SetValidStyles(PWStyleBits::Bold | PWStyleBits::Italic | PWStyleBits::Underline);
    format.SetTextColor(mTextColor);
    format.SetBackColor(mHighlightColor);
    return format;
}
