#pragma once

#include <string>
#include <string_view>

/// A growable block of bytes with a position, where 0 <= position <= size. Copies are deep.
class PWMemObject {
public:
    PWMemObject() = default;
    /// An empty block with room for `capacity` bytes. It grows geometrically, and by `growthStep` at least.
    explicit PWMemObject(int capacity, int growthStep = 0);
    /// A block that holds the bytes, positioned at its start.
    explicit PWMemObject(std::string_view bytes);

    /// Overwrites from the position on, growing as needed.
    void Write(const void* source, int count);
    /// Copies as much of `count` as there is, and returns how much that was.
    int Read(void* destination, int count);
    void Insert(const void* source, int count);
    void Delete(int count);
    /// Drops everything after the position.
    void Truncate() { SetSize(mPosition); }
    void Reserve(int capacity);

    [[nodiscard]] bool AtEnd() const { return mPosition >= GetSize(); }
    [[nodiscard]] int GetPosition() const { return mPosition; }
    void SetPosition(int position);
    [[nodiscard]] int GetSize() const { return static_cast<int>(mBytes.size()); }
    /// New bytes are zero.
    void SetSize(int size);

    [[nodiscard]] char* GetData() { return mBytes.data(); }
    [[nodiscard]] const char* GetData() const { return mBytes.data(); }
    [[nodiscard]] std::string_view GetBytes() const { return mBytes; }

private:
    std::string mBytes;
    int mGrowthStep = 0;
    int mPosition = 0;
};
