#include "core/values/PWUUIDSequence.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

/// Where this thread's sequence stands, while a scope asks for one.
thread_local std::optional<std::uint64_t> tState;

/// SplitMix64: each step gives another number, and none comes again for 2^64 steps.
std::uint64_t Next(std::uint64_t& state) {
    constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15;
    constexpr std::uint64_t kFirstMix = 0xBF58476D1CE4E5B9;
    constexpr std::uint64_t kSecondMix = 0x94D049BB133111EB;
    constexpr int kFirstShift = 30;
    constexpr int kSecondShift = 27;
    constexpr int kLastShift = 31;
    std::uint64_t value = state += kGamma;
    value = (value ^ (value >> kFirstShift)) * kFirstMix;
    value = (value ^ (value >> kSecondShift)) * kSecondMix;
    return value ^ (value >> kLastShift);
}

} // namespace

namespace PWUUIDTools {

ScopedSequence::ScopedSequence() : mOuter(std::exchange(tState, std::uint64_t{0})) {}

ScopedSequence::~ScopedSequence() {
    tState = mOuter;
}

bool ScopedSequence::Fill(std::span<std::uint8_t> bytes) {
    if (!tState)
        return false;
    for (std::size_t start = 0; start < bytes.size(); start += sizeof(std::uint64_t)) {
        std::uint64_t value = Next(*tState);
        for (std::size_t index = start; index < std::min(bytes.size(), start + sizeof value); ++index) {
            bytes[index] = static_cast<std::uint8_t>(value);
            value >>= CHAR_BIT;
        }
    }
    return true;
}

} // namespace PWUUIDTools
