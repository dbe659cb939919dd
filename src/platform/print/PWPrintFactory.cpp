#include "platform/print/PWPrintFactory.h"

#include "core/errors/PWException.h"
#include "platform/print/PWPrintAreaImp.h"

std::unique_ptr<PWPrintAreaImp> PWPrintFactory::CreatePrintArea() {
    return std::make_unique<PWPrintAreaImp>();
}

std::shared_ptr<PWPrintSpecImp> PWPrintFactory::CreateDefaultPrintSpec() {
    throw PWNoDefaultPrinterException();
}
