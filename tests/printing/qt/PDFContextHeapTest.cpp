#include "printing/qt/PXPrintToPDFContext.h"
#include "tests/core/support/TemporaryFolder.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <malloc.h>
#include <optional>

namespace {

/// About the size of one of the buffers through which Qt's PDF writer compresses a page.
constexpr std::size_t kPageBuffer = 12 * 1024 * 1024;

/// How much of the heap's top could go back to the system once a block of a page buffer's size has been taken,
/// written to and freed again.
std::size_t KeptAfterPageBuffer() {
    void* block = std::malloc(kPageBuffer);
    std::memset(block, 1, kPageBuffer);
    std::free(block);
    return mallinfo2().keepcost;
}

TEST(PDFContextHeap, KeepsFreedPageBuffersWhileAPDFIsWrittenAndGivesThemBackAfter) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer brings an allocator of its own, which the setting does not reach";
#endif
    TemporaryFolder folder;
    std::optional<PXPrintToPDFContext> context(std::in_place, folder.Path("kept.pdf"));
    EXPECT_GE(KeptAfterPageBuffer(), kPageBuffer);
    EXPECT_GE(KeptAfterPageBuffer(), kPageBuffer) << "the second page finds the first page's memory";

    context.reset();
    EXPECT_LT(mallinfo2().keepcost, kPageBuffer);
    EXPECT_LT(KeptAfterPageBuffer(), kPageBuffer);
}

} // namespace
