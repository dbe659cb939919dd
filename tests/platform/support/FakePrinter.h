#pragma once

#include "platform/print/PWPrintAreaInfo.h"
#include "platform/print/PWPrintFactory.h"

/// Gives the machine a default printer with paper of that many points, for the length of a scope.
class FakePrinter {
public:
    FakePrinter(int width, int height) : mScope(std::make_unique<Factory>(PWRect(0, 0, width, height))) {
        PWPrintAreaInfo::Invalidate();
    }
    ~FakePrinter() { PWPrintAreaInfo::Invalidate(); }

private:
    struct Area : PWPrintAreaImp {
        explicit Area(const PWRect& paper) : sheet(paper) {}
        std::optional<PWDevicePaper> GetDefaultPrinterPaper() const override { return PWDevicePaper{sheet, sheet}; }
        PWRect sheet;
    };
    struct Factory : PWPrintFactory {
        explicit Factory(const PWRect& paper) : sheet(paper) {}
        std::unique_ptr<PWPrintAreaImp> CreatePrintArea() override { return std::make_unique<Area>(sheet); }
        PWRect sheet;
    };

    PWScopedInstance<PWPrintFactory> mScope;
};
