#include "printing/PWPrintObject.h"

#include "platform/print/PWPrintContextImp.h"
#include "platform/progress/PWProgressUpdater.h"
#include "tables/keys/NumberedStrings.h"

#include <fmt/format.h>

namespace {

void Require(bool deviceWorked) {
    if (!deviceWorked)
        throw PWPrintException();
}

} // namespace

bool PWPrintObject::PrintDocument(PWPrintContextImp& context, const std::string& title) const {
    if (GetPageCount() == 0)
        return false;
    context.SetPaperRect(GetPaperRect());
    Require(context.StartDocument(title));
    try {
        Print(context);
    } catch (...) {
        if (!context.IsPrintToPDF())
            context.EndDocument();
        throw;
    }
    Require(context.EndDocument());
    return true;
}

void PWPrintObject::Print(PWPrintContextImp& context) const {
    PWProgressUpdater progress;
    progress.StartProgress(fmt::format("{} {}", strings::kPrinting.GetString(), GetJobName()), GetPageCount());
    for (int index = 0; index < GetPageCount(); ++index) {
        Require(context.StartPage());
        PrintPage(context, index);
        Require(context.EndPage());
        progress.UpdateProgress(index + 1);
    }
    progress.StopProgress();
}
