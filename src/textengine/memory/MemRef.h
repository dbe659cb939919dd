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
/// Every access is checked: a null handle or an index outside the array fails with `OutOfRange`. A resize that fails
/// keeps the records. Spans last until the next change of count.
template <typename T>
class MemRef {
public:
    MemRef() = default;
    /// `count` zeroed records.
    explicit MemRef(std::size_t count) : mRecords(std::make_shared<std::vector<T>>()) { SetCount(count); }
    explicit MemRef(std::span<const T> records)
        : mRecords(std::make_shared<std::vector<T>>(records.begin(), records.end())) {}

    explicit operator bool() const { return mRecords != nullptr; }
    /// Whether both are handles to the same array.
    friend bool operator==(const MemRef&, const MemRef&) = default;

    [[nodiscard]] std::size_t Count() const { return mRecords ? mRecords->size() : 0; }
    [[nodiscard]] std::span<T> Records() const { return mRecords ? std::span<T>(*mRecords) : std::span<T>(); }
    [[nodiscard]] T& operator[](std::size_t index) const { return Slice(index, 1).front(); }
    [[nodiscard]] std::span<T> Slice(std::size_t first, std::size_t count) const {
        if (first > Count() || count > Count() - first) {
            Fail(ErrorCode::OutOfRange);
        }
        return Records().subspan(first, count);
    }

    void SetCount(std::size_t count) const {
        Change([&](std::vector<T>& records) { records.resize(count); });
    }
    void Insert(std::size_t index, std::span<const T> added) const {
        const auto at = Slice(0, index).size();
        Change([&](std::vector<T>& records) { records.insert(records.begin() + at, added.begin(), added.end()); });
    }
    void Append(std::span<const T> added) const { Insert(Count(), added); }
    void Delete(std::size_t index, std::size_t count) const {
        const auto end = index + Slice(index, count).size();
        Change([&](std::vector<T>& records) { records.erase(records.begin() + index, records.begin() + end); });
    }
    /// Gives back the room that is not in use.
    void Compact() const {
        Change([](std::vector<T>& records) { records.shrink_to_fit(); });
    }

    /// A handle to a copy of the records; null for null.
    [[nodiscard]] MemRef Duplicate() const { return mRecords ? MemRef(std::span<const T>(Records())) : MemRef(); }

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

/// Whether the two hold the same records.
template <typename T>
[[nodiscard]] bool EqualMemory(const MemRef<T>& a, const MemRef<T>& b) {
    return std::ranges::equal(a.Records(), b.Records());
}

using ByteRef = MemRef<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

} // namespace textengine
