#pragma once

#include "text/pages/PWEnginePrinterImp.h"

#include <memory>

class PWMultiPageText;

/// Puts one whole page on paper: its background, the watermark, and then the text, in the colours for printing.
class PWEnginePrinter {
public:
    /// Draws the page, counted from 0, on the one that the context has started.
    void PrintPage(PWMultiPageText& text, PWPrintContextImp& context, int page) const;

private:
    std::unique_ptr<PWEnginePrinterImp> mImp = PWEnginePrinterFactory::GetInstance()->CreatePrinter();
};
