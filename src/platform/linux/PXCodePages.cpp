#include "platform/linux/PXCodePages.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <link.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <vector>

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct Stretch {
    std::uintptr_t begin;
    std::uintptr_t end;
};

bool LargePagesOffered() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}

bool UnderValgrind() {
    const char* preloaded = std::getenv("LD_PRELOAD");
    return preloaded != nullptr && std::string_view(preloaded).find("vgpreload") != std::string_view::npos;
}

/// The whole large pages inside each loaded object's executable segments.
std::vector<Stretch> CodeStretches() {
    std::vector<Stretch> stretches;
    dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* found) {
            for (ElfW(Half) index = 0; index < object->dlpi_phnum; ++index) {
                const ElfW(Phdr)& segment = object->dlpi_phdr[index];
                if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0 || (segment.p_flags & PF_W) != 0)
                    continue;
                const std::uintptr_t start = object->dlpi_addr + segment.p_vaddr;
                const std::uintptr_t begin = (start + kLargePage - 1) & ~(kLargePage - 1);
                const std::uintptr_t end = (start + segment.p_memsz) & ~(kLargePage - 1);
                if (begin < end)
                    static_cast<std::vector<Stretch>*>(found)->push_back({begin, end});
            }
            return 0;
        },
        &stretches);
    return stretches;
}

/// Copies the stretch onto anonymous memory on large pages and moves the copy over it. The copy goes in only when it
/// lies on large pages, since otherwise it would only cost memory; until the last step the code is untouched.
bool Move(const Stretch& stretch) {
    const std::size_t length = stretch.end - stretch.begin;
    // A mapping of one large page more than needed holds a stretch that starts on a large page's boundary.
    void* mapped = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return false;
    const auto mappedAt = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t copyAt = (mappedAt + kLargePage - 1) & ~(kLargePage - 1);
    if (copyAt > mappedAt)
        munmap(mapped, copyAt - mappedAt);
    if (const std::uintptr_t tail = mappedAt + length + kLargePage - (copyAt + length); tail > 0)
        munmap(reinterpret_cast<void*>(copyAt + length), tail);
    auto* copy = reinterpret_cast<void*>(copyAt);

    madvise(copy, length, MADV_HUGEPAGE);
    std::memcpy(copy, reinterpret_cast<const void*>(stretch.begin), length);
    if (madvise(copy, length, MADV_COLLAPSE) != 0 || mprotect(copy, length, PROT_READ | PROT_EXEC) != 0) {
        munmap(copy, length);
        return false;
    }
    // The kernel swaps the mappings in one step, so that code running here, this function's own included, runs on
    // from the copy's identical bytes.
    if (mremap(copy, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, reinterpret_cast<void*>(stretch.begin)) ==
        MAP_FAILED) {
        munmap(copy, length);
        return false;
    }
    return true;
}

} // namespace

std::size_t PXCodePages::MoveOntoLargePages() {
    if (kSanitized || UnderValgrind() || !LargePagesOffered())
        return 0;
    std::size_t moved = 0;
    for (const Stretch& stretch : CodeStretches())
        if (Move(stretch))
            moved += stretch.end - stretch.begin;
    return moved;
}
