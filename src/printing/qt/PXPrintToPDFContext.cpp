#include "printing/qt/PXPrintToPDFContext.h"

#include "core/files/PWAtomicFile.h"
#include "platform/files/PWFileSpec.h"

#include <QBuffer>
#include <QPdfWriter>

struct PXPrintToPDFContext::Output {
    Output() {
        bytes.open(QIODevice::WriteOnly);
        writer.setCreator("Penwick");
    }

    QBuffer bytes;
    QPdfWriter writer{&bytes};
};

PXPrintToPDFContext::PXPrintToPDFContext(std::string path)
    : PXPrintToPDFContext(std::move(path), std::make_shared<Output>()) {}

PXPrintToPDFContext::PXPrintToPDFContext(std::string path, const std::shared_ptr<Output>& output)
    : PXPrintContext(std::shared_ptr<QPagedPaintDevice>(output, &output->writer)), mPath(std::move(path)),
      mOutput(*output) {}

bool PXPrintToPDFContext::EndDocument() {
    if (!PXPrintContext::EndDocument())
        return false;
    const QByteArray& pdf = mOutput.bytes.data();
    PWAtomicFile::Replace(mPath, {pdf.begin(), pdf.end()});
    return true;
}

std::unique_ptr<PWPrintContextImp> PXPDFFactory::CreatePDFContext(const PWFileSpec& file) {
    return std::make_unique<PXPrintToPDFContext>(file.GetFullPath());
}
