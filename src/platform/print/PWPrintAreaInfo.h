#pragma once

#include "platform/print/PWPrintAreaImp.h"

#include <memory>

/// The paper and the printable area, in points: of a print context's device, and of the process as a whole.
/// The process's paper is the default printer's until a document sets its own, and US Letter without a printer.
class PWPrintAreaInfo {
public:
    PWPrintAreaInfo();

    /// The whole of the process's paper.
    [[nodiscard]] PWRect GetPrintableRect() const;
    [[nodiscard]] PWRect GetInsetPrintableRect() const;
    /// As wide and as high as the default printer can print.
    [[nodiscard]] PWRect GetPrintableSize() const;
    /// The default printer's paper, whatever has been set since.
    [[nodiscard]] PWRect GetDefaultPaperRect() const;
    void SetPaperRect(const PWRect& paper) const;
    /// Has the default printer asked again.
    static void Invalidate();

    /// All of these are zero for a context without a device.
    [[nodiscard]] PWRect GetPageRect(const PWPrintContextImp& context) const;
    [[nodiscard]] PWRect GetInsetPageRect(const PWPrintContextImp& context) const;
    [[nodiscard]] PWRect GetPrintableArea(const PWPrintContextImp& context) const;
    [[nodiscard]] int GetTopUnprintableMargin(const PWPrintContextImp& context) const;
    [[nodiscard]] int GetBottomUnprintableMargin(const PWPrintContextImp& context) const;

private:
    struct ProcessPaper;
    [[nodiscard]] ProcessPaper& GetProcessPaper() const;

    std::shared_ptr<PWPrintAreaImp> mImp;
};
