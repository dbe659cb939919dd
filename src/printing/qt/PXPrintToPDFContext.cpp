#include "printing/qt/PXPrintToPDFContext.h"

#include "core/files/PWAtomicFile.h"
#include "platform/files/PWFileSpec.h"

#include <QBuffer>
#include <QPdfWriter>
#include <atomic>
#include <cstdlib>
#include <malloc.h>

namespace {

/// The largest block whose freeing still moves glibc's thresholds up by itself (its limit on 64 bits), and more
/// than the two buffers of 10 MiB through which Qt's PDF writer compresses each page.
constexpr std::size_t kPageBufferThreshold = 32 * 1024 * 1024;
/// Taken and freed untouched, it raises those thresholds without writing to any of its pages.
constexpr std::size_t kRaisingBlock = kPageBufferThreshold - 64 * 1024;

/// Keeps freed memory in the heap while a PDF is written. Qt's writer takes its page buffers and frees them again at
/// every page; left to itself, the allocator hands them back to the system each time, and the next page faults them
/// in afresh. Once the last PDF is done, the heap is trimmed.
///
/// glibc raises its thresholds by itself whenever a block that it mapped apart is freed: the next block of that size
/// comes from the heap, and the heap keeps twice as much free. Setting them with mallopt would stop that for the
/// rest of the run, and nothing turns it back on, so every large block after the first PDF would be mapped and
/// unmapped afresh. A block of the largest size that it adapts to, taken and freed, raises them instead; where they
/// were fixed from outside the program, they stay as they were set.
class KeptPageBuffers {
public:
    KeptPageBuffers() {
        if (sWriting.fetch_add(1) == 0)
            RaiseThresholds();
    }
    ~KeptPageBuffers() {
        if (sWriting.fetch_sub(1) == 1)
            malloc_trim(0);
    }
    KeptPageBuffers(const KeptPageBuffers&) = delete;
    KeptPageBuffers& operator=(const KeptPageBuffers&) = delete;

private:
    static void RaiseThresholds() {
        void* block = std::malloc(kRaisingBlock);
        // The compiler may not drop the pair, whose only point is what it does to the allocator.
        asm volatile("" : : "r"(block) : "memory");
        std::free(block);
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
