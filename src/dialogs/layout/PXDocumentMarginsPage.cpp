#include "dialogs/layout/PXDocumentMarginsPage.h"

#include "core/PWCoreUtils.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXMeasurementCtrl.h"
#include "text/pages/PWMultiPageText.h"

namespace {

constexpr double kMaxMarginInches = 4;

void AddMargin(PXForm& form, const QString& label, PWMeasurement& margin, int points) {
    margin.SetAsPoints(points);
    form.Add(label, new PXMeasurementCtrl(margin, PWMeasurement(0), PWMeasurement(kMaxMarginInches)))
        ->SetStepsOnly([](const PWMeasurement&) { return true; });
}

} // namespace

PXDocumentMarginsPage::PXDocumentMarginsPage(PWMultiPageText& text)
    : PXSheetPage("Margins"), PWDocumentMarginsPage(text), mPaper(new QComboBox) {
    const std::vector<PXForm*> columns = GetForm().AddColumns(2);
    PXForm& body = columns[0]->AddGroup("Text margins");
    AddMargin(body, "&Top:", mTop, text.GetTopMargin());
    AddMargin(body, "&Bottom:", mBottom, text.GetBottomMargin());
    PXForm& bands = columns[1]->AddGroup("Header/Footer margins");
    AddMargin(bands, "&Header:", mHeader, text.GetHeaderMargin());
    AddMargin(bands, "&Footer:", mFooter, text.GetFooterMargin());

    GetForm().Add("&Paper Type:", mPaper);
    FillComboBox(*mPaper, PWPageSize::GetKnownSizes(), &PWPageSize::name);
    mPaper->setCurrentIndex(mPaper->findText(QString::fromStdString(text.GetPageSizeName())));
}

std::string PXDocumentMarginsPage::GetPageSizeName() const {
    return mPaper->currentText().toStdString();
}

int PXDocumentMarginsPage::ToPoints(const PWMeasurement& margin) {
    return PWCoreUtils::Round(margin.GetAsPoints());
}
