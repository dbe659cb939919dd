#include "platform/linux/PXCodePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <link.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

int Twice(int value) {
    return 2 * value;
}

/// The executable segment of the test program itself.
std::pair<std::uintptr_t, std::size_t> OwnCode() {
    std::pair<std::uintptr_t, std::size_t> code{};
    dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* found) {
            for (ElfW(Half) index = 0; index < object->dlpi_phnum; ++index) {
                const ElfW(Phdr)& segment = object->dlpi_phdr[index];
                if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) != 0) {
                    *static_cast<std::pair<std::uintptr_t, std::size_t>*>(found) = {
                        object->dlpi_addr + segment.p_vaddr, segment.p_memsz};
                    return 1;
                }
            }
            return 0;
        },
        &code);
    return code;
}

/// The kilobytes on large pages that the system reports for the mapping holding the address.
long LargePageKilobytesAt(std::uintptr_t address) {
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        if (std::istringstream(line) >> std::hex >> begin >> dash >> end && dash == '-') {
            inside = begin <= address && address < end;
            continue;
        }
        if (inside && line.rfind("AnonHugePages:", 0) == 0)
            return std::stol(line.substr(14));
    }
    return -1;
}

} // namespace

TEST(CodePages, MovedCodeKeepsItsBytesAndRunsOnLargePages) {
    const auto [start, size] = OwnCode();
    ASSERT_GT(size, 0u);
    const std::vector<char> before(reinterpret_cast<const char*>(start), reinterpret_cast<const char*>(start + size));

    const std::size_t moved = PXCodePages::MoveOntoLargePages();

    EXPECT_EQ(0, std::memcmp(before.data(), reinterpret_cast<const void*>(start), size));
    volatile int value = 21;
    EXPECT_EQ(42, Twice(value));
    if (moved == 0)
        GTEST_SKIP() << "no large pages here (a sanitizer, valgrind, or a system that offers none)";
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const std::uintptr_t firstWhole = (start + kLargePage - 1) & ~(kLargePage - 1);
    if (firstWhole + kLargePage <= start + size) {
        EXPECT_GE(LargePageKilobytesAt(firstWhole), 2048);
    }
    // A second call finds the code moved already and moves it again, to the same effect.
    PXCodePages::MoveOntoLargePages();
    EXPECT_EQ(0, std::memcmp(before.data(), reinterpret_cast<const void*>(start), size));
}
