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
/// Far above the allocator's first threshold for mapping a block apart, and larger than any hole that a page buffer
/// could leave in the heap, which would serve it whatever the threshold.
constexpr std::size_t kLargeBlock = 20 * 1024 * 1024;

/// Takes a block, writes to it and frees it again: whether it was mapped apart from the heap, and how much of the
/// heap's top could then go back to the system.
struct Taken {
    bool mapped = false;
    std::size_t kept = 0;
};
Taken Take(std::size_t size) {
    const std::size_t mappedBefore = mallinfo2().hblks;
    void* block = std::malloc(size);
    std::memset(block, 1, size);
    asm volatile("" : : "r"(block) : "memory");
    Taken taken;
    taken.mapped = mallinfo2().hblks > mappedBefore;
    std::free(block);
    taken.kept = mallinfo2().keepcost;
    return taken;
}

TEST(PDFContextHeap, KeepsFreedPageBuffersWhileAPDFIsWrittenAndGivesThemBackAfter) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer brings an allocator of its own, which the setting does not reach";
#endif
    TemporaryFolder folder;
    std::optional<PXPrintToPDFContext> context(std::in_place, folder.Path("kept.pdf"));
    EXPECT_GE(Take(kPageBuffer).kept, kPageBuffer);
    const Taken second = Take(kPageBuffer);
    EXPECT_FALSE(second.mapped) << "the second page finds the first page's memory";
    EXPECT_GE(second.kept, kPageBuffer);

    context.reset();
    EXPECT_LT(mallinfo2().keepcost, kPageBuffer);

    // The allocator goes on sizing its thresholds by itself after a PDF, as it does before the first: a large block,
    // once freed, is found in the heap when it is taken again rather than mapped afresh every time.
    static_cast<void>(Take(kLargeBlock));
    EXPECT_FALSE(Take(kLargeBlock).mapped);
    context.emplace(folder.Path("again.pdf"));
    context.reset();
    static_cast<void>(Take(kLargeBlock));
    EXPECT_FALSE(Take(kLargeBlock).mapped) << "after a second PDF";
}

} // namespace
