#include "platform/qt/print/PXPrintContext.h"

#include "core/PWCoreUtils.h"
#include "platform/print/PWPrintAreaInfo.h"
#include "platform/qt/graphics/PXGraphicsImp.h"

#include <QPdfWriter>
#include <QPrinter>

PXPrintContext::PXPrintContext(QPagedPaintDevice& device) : mDevice(device) {}

PXPrintContext::PXPrintContext(std::shared_ptr<QPagedPaintDevice> device)
    : mSharedDevice(std::move(device)), mDevice(*mSharedDevice) {}

PXPrintContext::~PXPrintContext() {
    if (auto* printer = dynamic_cast<QPrinter*>(&mDevice); printer && mPainter.isActive())
        printer->abort();
}

bool PXPrintContext::StartDocument(const std::string& name) {
    if (mPainter.isActive())
        return true;
    // Either way, the device's coordinates are to start at the paper's corner.
    if (auto* printer = dynamic_cast<QPrinter*>(&mDevice)) {
        printer->setDocName(QString::fromStdString(name));
        printer->setFullPage(true);
    } else if (auto* writer = dynamic_cast<QPdfWriter*>(&mDevice)) {
        writer->setTitle(QString::fromStdString(name));
        writer->setPageMargins(QMarginsF());
    }
    mHasPage = false;
    return mPainter.begin(&mDevice);
}

bool PXPrintContext::EndDocument() {
    if (!mPainter.isActive() || !mPainter.end())
        return false;
    const auto* printer = dynamic_cast<const QPrinter*>(&mDevice);
    return !printer || printer->printerState() != QPrinter::Error;
}

bool PXPrintContext::StartPage() {
    // A job begins with its first page open.
    if (!IsWorking() || (std::exchange(mHasPage, true) && !mDevice.newPage()))
        return false;
    const PWPoint perInch = GetViewportExtent();
    const PWPoint origin = GetPrintOrigin();
    constexpr double kPerInch = PWCoreUtils::kPointsPerInch;
    mPainter.setTransform(
        QTransform::fromScale(perInch.x / kPerInch, perInch.y / kPerInch).translate(origin.x, origin.y));
    return true;
}

bool PXPrintContext::EndPage() {
    return IsWorking();
}

bool PXPrintContext::IsWorking() const {
    const auto* printer = dynamic_cast<const QPrinter*>(&mDevice);
    return mPainter.isActive() && (!printer || printer->printerState() == QPrinter::Active);
}

PWGraphics PXPrintContext::CreateGraphics() {
    PWGraphics graphics(std::make_shared<PXGraphicsImp>(mPainter));
    graphics.SetWindowOrigin(GetPrintOrigin());
    return graphics;
}

PWRect PXPrintContext::GetPrintableRect() const {
    return PWPrintAreaInfo().GetPrintableRect();
}

PWPoint PXPrintContext::GetPrintOrigin() const {
    return GetDevicePaper().printable.GetTopLeft();
}

void PXPrintContext::SetPaperRect(const PWRect& paper) {
    PWPrintAreaInfo().SetPaperRect(paper);
    if (mPainter.isActive() || !IsPrintToPDF())
        return;
    const QSize size(paper.width, paper.height);
    const bool landscape = paper.width > paper.height;
    mDevice.setPageSize(QPageSize(landscape ? size.transposed() : size));
    mDevice.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PXPrintContext::IsPrintToPDF() const {
    const auto* printer = dynamic_cast<const QPrinter*>(&mDevice);
    return !printer || printer->outputFormat() == QPrinter::PdfFormat;
}

PWPoint PXPrintContext::GetViewportExtent() const {
    return {mDevice.logicalDpiX(), mDevice.logicalDpiY()};
}

PWDevicePaper PXPrintContext::GetDevicePaper() const {
    return GetPaperOf(mDevice.pageLayout());
}

PWDevicePaper PXPrintContext::GetPaperOf(const QPageLayout& layout) {
    QPageLayout inPoints = layout;
    inPoints.setUnits(QPageLayout::Point);
    const QRect sheet = inPoints.fullRectPoints();
    const QMargins dead = inPoints.minimumMargins().toMargins();
    return {PWRect(0, 0, sheet.width(), sheet.height()),
            PWRect(dead.left(), dead.top(), sheet.width() - dead.right(), sheet.height() - dead.bottom())};
}
