#include "printing/PWPrintEngineObject.h"

#include "core/PWCoreUtils.h"
#include "tables/keys/PrintStrings.h"
#include "text/pages/PWMultiPageText.h"
#include "text/pages/PWPageNavigator.h"

PWPrintEngineObject::PWPrintEngineObject(PWMultiPageText& text, std::string_view pageRange) : mText(text) {
    AddPages(text, PWPageNavigator(text.CountPages(), false, pageRange, text));
}

void PWPrintEngineObject::AddPages(PWMultiPageText& text, PWPageNavigator chosen) {
    for (chosen.First(); chosen.HasPage(); chosen.Next())
        mPages.push_back({&text, chosen.GetCurrentPage()});
}

PWRect PWPrintEngineObject::GetPaperRect() const {
    const PWPoint size = PWCoreUtils::InchesToPointsPair({mText.GetPaperWidth(), mText.GetPaperHeight()});
    return PWRect::FromSize(0, 0, size.x, size.y);
}

std::string PWPrintEngineObject::GetPageLabel(int index) const {
    return GetPage(index).text->FormatNumberLabel(GetPage(index).number);
}

void PWPrintEngineObject::PrintPage(PWPrintContextImp& context, int index) const {
    mPrinter.PrintPage(*GetPage(index).text, context, GetPage(index).number);
}

std::string PWPrintEngineObject::GetJobName() const {
    return strings::kPrintJobDocument.GetString();
}
