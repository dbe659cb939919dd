#include "dialogs/options/DocumentPages.h"

#include "dialogs/controls/PXFontButton.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXMeasurementCtrl.h"
#include "platform/print/PWPrintAreaInfo.h"
#include "script/ScriptNotifications.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/text/PWSPText.h"

namespace {
constexpr int kMaxPageNumber = 9999;
}

void ShowChangedSettings(PWStyledText& text) {
    text.RelayoutRange(PWDocumentRangeSpec());
    text.Redraw();
    text.Post(notifications::kDocModified);
}

PXDocumentOptionsPage::PXDocumentOptionsPage(PWMultiPageText& text) : PXSheetPage("Options"), mOptions(text) {
    PXForm& form = GetForm();
    form.AddChoice("&Line spacing:", {"Very Tight", "Tight", "Normal", "Loose"}, mOptions.lineSpacing);
    form.AddCheck("&Enable smart quotes", mOptions.smartQuotes);
    form.AddCheck("&Break dialogue and action at sentences", mOptions.breakAtSentences)->setEnabled(mOptions.isScript);
}

void PXDocumentOptionsPage::Apply() {
    if (mOptions == PWDocumentOptions(*mOptions.text))
        return;
    mOptions.Apply();
    ShowChangedSettings(*mOptions.text);
}

PXHeaderFooterOptionsPage::PXHeaderFooterOptionsPage(PWMultiPageText& text, bool offerStartingPage)
    : PXSheetPage("Options"), mText(text), mOptions(PWHeaderFooterOptions::Load(text.GetHeaderMgr())) {
    PXForm& form = GetForm();
    form.AddDependentCheck(form.AddCheck("Show &header", mOptions.showHeader), "Show h&eader on first page",
                           mOptions.headerOnFirstPage);
    form.AddDependentCheck(form.AddCheck("Show &footer", mOptions.showFooter), "Show footer on f&irst page",
                           mOptions.footerOnFirstPage);
    if (offerStartingPage) {
        form.AddNumber("Sta&rting page number:", mOptions.startingPageNumber, 0, kMaxPageNumber)
            ->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
}

void PXHeaderFooterOptionsPage::Apply() {
    if (mOptions == PWHeaderFooterOptions::Load(mText.GetHeaderMgr()))
        return;
    mOptions.Apply(mText.GetHeaderMgr());
    ShowChangedSettings(mText);
}

PXNumbersOptionsPage::PXNumbersOptionsPage(PWSPText& text)
    : PXSheetPage("Options"), mText(text), mOptions(PWSceneNumberOptions::Load(text.GetSceneNumberMgr())) {
    AddSide("Show numbers on &left", mOptions.showOnLeft, "L&ocation:", "Left location", mOptions.leftLocation);
    AddSide("Show numbers on &right", mOptions.showOnRight, "Lo&cation:", "Right location", mOptions.rightLocation);
    GetForm().AddGroup("Font").Add(new PXFontButton(mOptions.font));
}

void PXNumbersOptionsPage::AddSide(const QString& label, bool& shown, const QString& locationLabel,
                                   const QString& locationName, PWMeasurement& location) {
    const PWRect page = PWPrintAreaInfo().GetInsetPrintableRect();
    const double current = location.GetAsPoints();
    // A location that another paper left outside the page must not stand in the way of the other settings.
    const PWMeasurement minimum(std::min<double>(page.x, current), PWMeasurementUnit::Points);
    const PWMeasurement maximum(std::max<double>(page.x + page.width, current), PWMeasurementUnit::Points);
    GetForm().AddCheck(label, shown);
    // Both fields are labelled "Location:": the name says which side each places, as the label beside it cannot.
    GetForm().Add(locationLabel, new PXMeasurementCtrl(location, minimum, maximum))->setAccessibleName(locationName);
}

void PXNumbersOptionsPage::Apply() {
    if (mOptions == PWSceneNumberOptions::Load(mText.GetSceneNumberMgr()))
        return;
    mOptions.Apply(mText.GetSceneNumberMgr());
    ShowChangedSettings(mText);
}
