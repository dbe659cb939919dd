#pragma once

#include "core/values/PWMeasurement.h"
#include "dialogs/controls/PXSheetPage.h"
#include "printing/PWDocumentMarginsPage.h"

class QComboBox;

/// The four margins and the paper.
class PXDocumentMarginsPage : public PXSheetPage, private PWDocumentMarginsPage {
public:
    explicit PXDocumentMarginsPage(PWMultiPageText& text);
    void Apply() override { PWDocumentMarginsPage::Apply(); }

private:
    [[nodiscard]] int GetTopMargin() const override { return ToPoints(mTop); }
    [[nodiscard]] int GetBottomMargin() const override { return ToPoints(mBottom); }
    [[nodiscard]] int GetHeaderMargin() const override { return ToPoints(mHeader); }
    [[nodiscard]] int GetFooterMargin() const override { return ToPoints(mFooter); }
    [[nodiscard]] std::string GetPageSizeName() const override;
    [[nodiscard]] static int ToPoints(const PWMeasurement& margin);

    PWMeasurement mTop;
    PWMeasurement mBottom;
    PWMeasurement mHeader;
    PWMeasurement mFooter;
    QComboBox* mPaper;
};
