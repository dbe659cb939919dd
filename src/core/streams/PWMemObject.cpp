#include "core/streams/PWMemObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

/// Stored lengths have 32 bits, so no block may outgrow them.
int CheckedSize(std::int64_t size) {
    if (!std::in_range<int>(size))
        throw std::length_error("Memory block too long");
    return static_cast<int>(size);
}

} // namespace

PWMemObject::PWMemObject(int capacity, int growthStep) : mGrowthStep(std::max(growthStep, 0)) {
    Reserve(capacity);
}

PWMemObject::PWMemObject(std::string_view bytes) : mBytes(bytes.data(), CheckedSize(std::ssize(bytes))) {}

void PWMemObject::Write(const void* source, int count) {
    if (count <= 0)
        return;
    const int end = CheckedSize(std::int64_t{mPosition} + count);
    if (end > GetSize())
        SetSize(end);
    std::memcpy(mBytes.data() + mPosition, source, count);
    mPosition = end;
}

int PWMemObject::Read(void* destination, int count) {
    count = std::min(count, GetSize() - mPosition);
    if (count <= 0)
        return 0;
    std::memcpy(destination, mBytes.data() + mPosition, count);
    mPosition += count;
    return count;
}

void PWMemObject::Insert(const void* source, int count) {
    if (count <= 0)
        return;
    Reserve(CheckedSize(std::ssize(mBytes) + count));
    mBytes.insert(mPosition, static_cast<const char*>(source), count);
    mPosition += count;
}

void PWMemObject::Delete(int count) {
    if (count > 0)
        mBytes.erase(mPosition, count);
}

void PWMemObject::Reserve(int capacity) {
    const std::size_t held = mBytes.capacity();
    if (std::cmp_greater(capacity, held))
        mBytes.reserve(std::max({static_cast<std::size_t>(capacity), held * 2, held + mGrowthStep}));
}

void PWMemObject::SetPosition(int position) {
    mPosition = std::clamp(position, 0, GetSize());
}

void PWMemObject::SetSize(int size) {
    Reserve(size);
    mBytes.resize(std::max(size, 0));
    SetPosition(mPosition);
}
