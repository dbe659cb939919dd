#include "platform/qt/print/PXPrintFactory.h"

#include "core/errors/PWException.h"
#include "platform/qt/print/PXPrintContext.h"
#include "platform/qt/print/PXPrintSpec.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

class PXPrintArea : public PWPrintAreaImp {
public:
    std::optional<PWDevicePaper> GetDefaultPrinterPaper() const override {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        if (printer.isNull())
            return std::nullopt;
        return PXPrintContext::GetPaperOf(QPrinter(printer).pageLayout());
    }

    std::optional<PWDevicePaper> GetDevicePaper(const PWPrintContextImp& context) const override {
        const auto* job = dynamic_cast<const PXPrintContext*>(&context);
        return job ? std::optional(job->GetDevicePaper()) : std::nullopt;
    }

    bool IsPreview(const PWPrintContextImp& context) const override {
        return dynamic_cast<const PXPrintPreviewContext*>(&context) != nullptr;
    }
};

} // namespace

std::unique_ptr<PWPrintAreaImp> PXPrintFactory::CreatePrintArea() {
    return std::make_unique<PXPrintArea>();
}

std::shared_ptr<PWPrintSpecImp> PXPrintFactory::CreateDefaultPrintSpec() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        throw PWNoDefaultPrinterException();
    auto spec = std::make_shared<PXPrintSpec>();
    spec->SetPrinter(std::make_shared<QPrinter>(printer, QPrinter::HighResolution));
    return spec;
}
