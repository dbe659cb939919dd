#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "textengine/Failure.h"

namespace textengine {

/// A shared handle to a growable array of records, or null.
///
/// Every access is checked: a null handle or an index outside the array fails with `OutOfRange`. A change of count
/// that fails keeps the records as they were. Spans last until the next change of count.
template <typename T>
class MemRef {
public:
    MemRef() = default;
    /// `count` zeroed records.
    explicit MemRef(std::size_t count) : mRecords(std::make_shared<std::vector<T>>()) { SetMemoryCount(*this, count); }
    explicit MemRef(std::span<const T> records)
        : mRecords(std::make_shared<std::vector<T>>(records.begin(), records.end())) {}

    explicit operator bool() const { return mRecords != nullptr; }
    /// Whether both are handles to the same array.
    friend bool operator==(const MemRef&, const MemRef&) = default;

    [[nodiscard]] std::span<T> Records() const { return mRecords ? std::span<T>(*mRecords) : std::span<T>(); }
    [[nodiscard]] T& operator[](std::size_t index) const { return Slice(index, 1).front(); }
    [[nodiscard]] std::span<T> Slice(std::size_t first, std::size_t count) const {
        const std::size_t size = GetMemoryCount(*this);
        if (first > size || count > size - first) {
            Fail(ErrorCode::OutOfRange);
        }
        return Records().subspan(first, count);
    }

    /// The records in use; 0 for null.
    [[nodiscard]] friend std::size_t GetMemoryCount(const MemRef& ref) { return ref.mRecords ? ref.mRecords->size() : 0; }
    /// New records are zeroed.
    friend void SetMemoryCount(const MemRef& ref, std::size_t count) {
        ref.Change([&](std::vector<T>& records) { records.resize(count); });
    }
    friend void InsertMemory(const MemRef& ref, std::size_t index, std::span<const T> added) {
        const auto at = ref.Slice(0, index).size();
        ref.Change([&](std::vector<T>& records) { records.insert(records.begin() + at, added.begin(), added.end()); });
    }
    friend void AppendMemory(const MemRef& ref, std::span<const T> added) {
        InsertMemory(ref, GetMemoryCount(ref), added);
    }
    friend void DeleteMemory(const MemRef& ref, std::size_t index, std::size_t count) {
        const auto end = index + ref.Slice(index, count).size();
        ref.Change([&](std::vector<T>& records) { records.erase(records.begin() + index, records.begin() + end); });
    }
    /// Gives back the room that is not in use.
    friend void CompactMemory(const MemRef& ref) {
        ref.Change([](std::vector<T>& records) { records.shrink_to_fit(); });
    }
    /// A handle to a copy of the records; null for null.
    [[nodiscard]] friend MemRef DuplicateMemory(const MemRef& ref) {
        return ref.mRecords ? MemRef(std::span<const T>(ref.Records())) : MemRef();
    }

private:
    void Change(auto change) const {
        if (!mRecords) {
            Fail(ErrorCode::OutOfRange);
        }
        try {
            change(*mRecords);
        } catch (const std::bad_alloc&) {
            Fail(ErrorCode::OutOfMemory);
        } catch (const std::length_error&) {
            Fail(ErrorCode::OutOfMemory);
        }
    }

    std::shared_ptr<std::vector<T>> mRecords;
};

/// Whether the two hold the same records, every byte of them.
template <typename T>
[[nodiscard]] bool EqualMemory(const MemRef<T>& a, const MemRef<T>& b) {
    return std::ranges::equal(a.Records(), b.Records());
}

using ByteRef = MemRef<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

} // namespace textengine
