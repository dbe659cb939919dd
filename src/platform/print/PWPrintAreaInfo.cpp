#include "platform/print/PWPrintAreaInfo.h"

#include "core/PWImmortal.h"
#include "platform/print/PWPrintFactory.h"

struct PWPrintAreaInfo::ProcessPaper {
    bool known = false;
    PWRect printerSheet;
    PWRect sheet;
    PWRect inset;
    PWRect printableSize;
};

namespace {

constexpr int kPaperInset = 8;
constexpr int kDeviceInset = 9;
/// A printer that claims narrower paper is not believed.
constexpr int kLeastPaperWidth = 288;
constexpr PWRect kLetterSheet{0, 0, 612, 792};
constexpr PWRect kLetterPrintable = PWRect::FromSize(9, 9, 595, 775);

PWRect Inset(const PWRect& rect, int by) {
    return rect.Inflated(-by, -by);
}

PWRect SizeOf(const PWRect& rect) {
    return rect - rect.GetTopLeft();
}

} // namespace

PWPrintAreaInfo::PWPrintAreaInfo() {
    PWPrintFactory* factory = PWPrintFactory::GetInstance();
    mImp = factory ? factory->CreatePrintArea() : std::make_unique<PWPrintAreaImp>();
}

PWPrintAreaInfo::ProcessPaper& PWPrintAreaInfo::GetProcessPaper() const {
    auto& paper = pw::Immortal<ProcessPaper>();
    if (paper.known)
        return paper;
    const auto printer = mImp->GetDefaultPrinterPaper();
    if (printer && printer->sheet.width >= kLeastPaperWidth)
        paper = {true, printer->sheet, printer->sheet, Inset(printer->sheet, kPaperInset), SizeOf(printer->printable)};
    else
        paper = {true, kLetterSheet, kLetterSheet, kLetterPrintable, kLetterPrintable};
    return paper;
}

PWRect PWPrintAreaInfo::GetPrintableRect() const {
    return GetProcessPaper().sheet;
}

PWRect PWPrintAreaInfo::GetInsetPrintableRect() const {
    return GetProcessPaper().inset;
}

PWRect PWPrintAreaInfo::GetPrintableSize() const {
    return GetProcessPaper().printableSize;
}

PWRect PWPrintAreaInfo::GetDefaultPaperRect() const {
    return GetProcessPaper().printerSheet;
}

void PWPrintAreaInfo::SetPaperRect(const PWRect& paper) const {
    ProcessPaper& process = GetProcessPaper();
    process.sheet = paper;
    process.inset = Inset(paper, kPaperInset);
}

void PWPrintAreaInfo::Invalidate() {
    pw::Immortal<ProcessPaper>().known = false;
}

PWRect PWPrintAreaInfo::GetPageRect(const PWPrintContextImp& context) const {
    if (mImp->IsPreview(context))
        return GetPrintableRect();
    return mImp->GetDevicePaper(context).value_or(PWDevicePaper()).sheet;
}

PWRect PWPrintAreaInfo::GetInsetPageRect(const PWPrintContextImp& context) const {
    if (mImp->IsPreview(context))
        return GetInsetPrintableRect();
    const auto paper = mImp->GetDevicePaper(context);
    return paper ? Inset(paper->sheet, kDeviceInset) : PWRect();
}

PWRect PWPrintAreaInfo::GetPrintableArea(const PWPrintContextImp& context) const {
    if (mImp->IsPreview(context))
        return GetPrintableSize();
    return SizeOf(mImp->GetDevicePaper(context).value_or(PWDevicePaper()).printable);
}

int PWPrintAreaInfo::GetTopUnprintableMargin(const PWPrintContextImp& context) const {
    return mImp->GetDevicePaper(context).value_or(PWDevicePaper()).printable.y;
}

int PWPrintAreaInfo::GetBottomUnprintableMargin(const PWPrintContextImp& context) const {
    const PWDevicePaper paper = mImp->GetDevicePaper(context).value_or(PWDevicePaper());
    return paper.sheet.height - paper.printable.y - paper.printable.height;
}
