#pragma once

#include "platform/print/PWPrintFactory.h"

/// Knows the desktop's printers.
class PXPrintFactory : public PWPrintFactory {
public:
    std::unique_ptr<PWPrintAreaImp> CreatePrintArea() override;
    std::shared_ptr<PWPrintSpecImp> CreateDefaultPrintSpec() override;
};
