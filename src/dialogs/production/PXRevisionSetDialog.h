#pragma once

#include "dialogs/controls/PXDialog.h"
#include "script/revisions/PWRevisionObject.h"

/// Edits one revision set's label, mark, colours and style. The set changes on OK.
class PXRevisionSetDialog : public PXDialog {
public:
    explicit PXRevisionSetDialog(PWRevisionObject& set);

    /// A swatch of one of the papers.
    [[nodiscard]] static QIcon MakePaperIcon(const PWColor& color);

private:
    bool OnOK() override;

    PWRevisionObject& mSet;
    std::string mLabel;
    std::string mMark;
    int mPaper;
    bool mFullDraft;
    PWColor mColor;
    bool mBold;
    bool mStrikeout;
    int mUnderline;
};
