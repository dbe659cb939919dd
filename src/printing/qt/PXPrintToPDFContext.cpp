#include "printing/qt/PXPrintToPDFContext.h"

#include "core/files/PWAtomicFile.h"
#include "platform/files/PWFileSpec.h"

#include <QBuffer>
#include <QPdfWriter>
#include <atomic>
#include <malloc.h>

namespace {

/// What the allocator gives back to the system by itself, glibc's defaults.
constexpr int kDefaultHeapThreshold = 128 * 1024;
/// Larger than the two buffers of 10 MiB through which Qt's PDF writer compresses each page.
constexpr int kPageBufferThreshold = 32 * 1024 * 1024;

/// Keeps freed memory in the heap while a PDF is written. Qt's writer takes its page buffers and frees them again at
/// every page; left to itself, the allocator hands them back to the system each time, and the next page faults them
/// in afresh. Once the last PDF is done, the defaults come back and the heap is trimmed.
class KeptPageBuffers {
public:
    KeptPageBuffers() {
        if (sWriting.fetch_add(1) == 0)
            SetThresholds(kPageBufferThreshold);
    }
    ~KeptPageBuffers() {
        if (sWriting.fetch_sub(1) == 1) {
            SetThresholds(kDefaultHeapThreshold);
            malloc_trim(0);
        }
    }
    KeptPageBuffers(const KeptPageBuffers&) = delete;
    KeptPageBuffers& operator=(const KeptPageBuffers&) = delete;

private:
    /// A block this large is mapped apart rather than taken from the heap, and the heap keeps twice as much free.
    static void SetThresholds(int mapped) {
        mallopt(M_MMAP_THRESHOLD, mapped);
        mallopt(M_TRIM_THRESHOLD, 2 * mapped);
    }

    static inline std::atomic<int> sWriting{0};
};

} // namespace

struct PXPrintToPDFContext::Output {
    Output() {
        bytes.open(QIODevice::WriteOnly);
        writer.setCreator("Penwick");
    }

    /// First in, last out: the writer's buffers are freed while it is held.
    KeptPageBuffers kept;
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
