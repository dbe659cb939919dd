#pragma once

#include "platform/print/PWPrintSpecImp.h"

#include <QSizeF>

class QPrinter;

/// A job for one of the system's printers. The print dialog reads the orientation and the paper from it.
class PXPrintSpec : public PWPrintSpecImp {
public:
    /// A context that prints nothing while there is no printer.
    std::unique_ptr<PWPrintContextImp> CreatePrintContext() override;

    /// Null until the print dialog, or whoever made the specification, has set one.
    [[nodiscard]] const std::shared_ptr<QPrinter>& GetPrinter() const { return mPrinter; }
    void SetPrinter(std::shared_ptr<QPrinter> printer) { mPrinter = std::move(printer); }

    [[nodiscard]] bool IsChanged() const { return mChanged; }
    void MarkChanged() override { mChanged = true; }

    /// In inches; 0 by 0 until it is set.
    [[nodiscard]] QSizeF GetPaperSize() const { return mPaperSize; }
    /// Also makes the paper the current page rectangle.
    void SetPaperSize(double width, double height) override;

private:
    std::shared_ptr<QPrinter> mPrinter;
    bool mChanged = false;
    QSizeF mPaperSize{0, 0};
};
