#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>

class PWPrintContextImp;
class PWStyledText;

/// Draws one page of a text, with its header and footer, on the page that a print context has started.
class PWEnginePrinterImp {
public:
    virtual ~PWEnginePrinterImp() = default;

    /// Prints the page that starts at the offset. Returns where the next starts: 0 at the end, and without a device.
    virtual int PrintPage(PWStyledText& text, PWPrintContextImp& context, int pageStart);
};

class PWEnginePrinterFactory : public PWAbstractSingleton<PWEnginePrinterFactory> {
public:
    virtual ~PWEnginePrinterFactory() = default;

    [[nodiscard]] virtual std::unique_ptr<PWEnginePrinterImp> CreatePrinter() {
        return std::make_unique<PWEnginePrinterImp>();
    }
};
