#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>

class PWPrintAreaImp;
class PWPrintSpecImp;

/// Makes what printing needs from the platform. The base stands for a machine without printers.
class PWPrintFactory : public PWAbstractSingleton<PWPrintFactory> {
public:
    virtual ~PWPrintFactory() = default;

    [[nodiscard]] virtual std::unique_ptr<PWPrintAreaImp> CreatePrintArea();
    /// Throws `PWNoDefaultPrinterException` when there is no default printer.
    [[nodiscard]] virtual std::shared_ptr<PWPrintSpecImp> CreateDefaultPrintSpec();
};
