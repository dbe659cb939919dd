#pragma once

#include "platform/print/PWPrintAreaImp.h"
#include "platform/print/PWPrintContextImp.h"

#include <QPainter>
#include <memory>

class QPageLayout;
class QPagedPaintDevice;

/// One job on a `QPrinter` or a `QPdfWriter`. A job that is dropped before its end is aborted where the device can.
class PXPrintContext : public PWPrintContextImp {
public:
    /// The device outlives the context.
    explicit PXPrintContext(QPagedPaintDevice& device);
    explicit PXPrintContext(std::shared_ptr<QPagedPaintDevice> device);
    ~PXPrintContext() override;

    bool StartDocument(const std::string& name) override;
    bool EndDocument() override;
    bool StartPage() override;
    bool EndPage() override;

    /// Its window origin is the print origin already. It must not outlive the context.
    PWGraphics CreateGraphics() override;
    PWRect GetPageRect() const override { return GetPrintableRect(); }
    PWRect GetPrintableRect() const override;
    PWPoint GetPrintOrigin() const override;
    /// Sets the process's paper and, before the job has started, that of a device that writes a file.
    void SetPaperRect(const PWRect& paper) override;
    bool IsPrintToPDF() const override;

    /// The device's units to the inch.
    [[nodiscard]] PWPoint GetViewportExtent() const;
    [[nodiscard]] PWDevicePaper GetDevicePaper() const;
    [[nodiscard]] static PWDevicePaper GetPaperOf(const QPageLayout& layout);

private:
    [[nodiscard]] bool IsWorking() const;

    std::shared_ptr<QPagedPaintDevice> mSharedDevice;
    QPagedPaintDevice& mDevice;
    QPainter mPainter;
    bool mHasPage = false;
};

/// A job on the printer that a preview hands out.
class PXPrintPreviewContext : public PXPrintContext {
public:
    using PXPrintContext::PXPrintContext;

    bool IsPrintToPDF() const override { return false; }
};
