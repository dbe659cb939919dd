#pragma once

#include <cstddef>

/// The program's machine code, and that of its larger libraries, moved onto the processor's 2 MB pages.
///
/// A key typed after a pause of a second or more finds nothing of the program left in the processor's caches or in
/// its table of page addresses: on a virtual machine, every 4 KB page of code that the key runs through costs a walk
/// of two sets of page tables, themselves fetched from memory again, before its first instruction. A key runs code
/// on some hundreds of pages, so that the walks cost more than the instructions. On 2 MB pages a handful of walks
/// reaches all of it.
struct PXCodePages {
    /// Copies each whole 2 MB stretch of the program's code, and of each library loaded with it, onto a large page,
    /// and puts the copy in the code's place, at the same addresses, so that nothing that refers to the code sees a
    /// change. Nothing is moved where the system gives no large pages, or where a sanitizer or valgrind, which find
    /// their way through the code by the files it was mapped from, watches the program. Call it first in `main`,
    /// before other threads run. Returns the number of bytes moved.
    static std::size_t MoveOntoLargePages();
};
