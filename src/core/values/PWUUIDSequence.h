#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace PWUUIDTools {

/// While one lives, `CreateUUID` on this thread hands out the ids of one fixed sequence, from its start, in place of
/// random ones: the same work then makes the same ids, so that equal documents save to equal bytes. For tests and
/// the fuzzers; such ids are unique only within the scope.
class ScopedSequence {
public:
    ScopedSequence();
    ~ScopedSequence();
    ScopedSequence(const ScopedSequence&) = delete;
    ScopedSequence& operator=(const ScopedSequence&) = delete;

    /// Fills the bytes from the sequence of the innermost scope on this thread; outside any, false.
    static bool Fill(std::span<std::uint8_t> bytes);

private:
    std::optional<std::uint64_t> mOuter;
};

} // namespace PWUUIDTools
