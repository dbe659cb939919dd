#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>

class PWFileSpec;
class PWPrintContextImp;

/// Makes the print contexts that write PDF files. There is none until the application installs one.
class PWPDFFactory : public PWAbstractSingleton<PWPDFFactory> {
public:
    virtual ~PWPDFFactory() = default;

    /// The file is replaced, whole, when the context's document ends, and is not touched before.
    [[nodiscard]] virtual std::unique_ptr<PWPrintContextImp> CreatePDFContext(const PWFileSpec& file) = 0;
};
