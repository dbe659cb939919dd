#pragma once

#include "core/color/PWColor.h"
#include "core/styles/PWFontDesc.h"
#include "core/values/PWUUID.h"
#include "dialogs/controls/PXDialog.h"

#include <string>

class PWNavTagsController;
class PWTagCategory;
class QLineEdit;

/// Names a tag category and sets how its tags look: bold, italic, underline, a text and a highlight colour. The
/// Navigator's tags controller refuses a name that another category has; the caller stores what was chosen.
class PXTagCategoryDlg : public PXDialog {
public:
    /// Without a controller, OK changes nothing.
    PXTagCategoryDlg(const QString& title, const QString& okText, PWNavTagsController* controller,
                     const PWTagCategory* category);

    /// Trimmed.
    [[nodiscard]] std::string GetName() const;
    /// Only the style bits and the two colours are valid.
    [[nodiscard]] PWFontDesc GetFontDesc() const;

protected:
    bool OnOK() override;

private:
    void OnNameChanged();

    PWNavTagsController* mController;
    PWUUID mCategory;
    std::string mName;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    PWColor mTextColor = PWColor::kBlack;
    PWColor mHighlightColor = PWColor::kWhite;
    QLineEdit* mNameBox;
};

/// A new category, added under its name.
class PXAddTagCategoryDlg : public PXTagCategoryDlg {
public:
    explicit PXAddTagCategoryDlg(PWNavTagsController* controller)
        : PXTagCategoryDlg("New Category", "Add", controller, nullptr) {}
};

/// A category, changed in place.
class PXEditTagCategoryDlg : public PXTagCategoryDlg {
public:
    PXEditTagCategoryDlg(const PWTagCategory& category, PWNavTagsController* controller)
        : PXTagCategoryDlg("Edit Category", "OK", controller, &category) {}
};
