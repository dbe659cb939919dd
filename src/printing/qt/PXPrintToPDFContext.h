#pragma once

#include "platform/qt/print/PXPrintContext.h"
#include "printing/pdf/PWPDFFactory.h"

/// A job that makes a PDF in memory and, once that is complete, puts it in a file's place.
class PXPrintToPDFContext : public PXPrintContext {
public:
    explicit PXPrintToPDFContext(std::string path);

    /// Throws when the file cannot be written.
    bool EndDocument() override;

private:
    struct Output;

    PXPrintToPDFContext(std::string path, const std::shared_ptr<Output>& output);

    std::string mPath;
    /// Owned by the base, along with its device.
    const Output& mOutput;
};

class PXPDFFactory : public PWPDFFactory {
public:
    [[nodiscard]] std::unique_ptr<PWPrintContextImp> CreatePDFContext(const PWFileSpec& file) override;
};
