#pragma once

/// The byte store under a stream: memory, a file, a setting.
class PWStreamIMP {
public:
    virtual ~PWStreamIMP() = default;

    [[nodiscard]] virtual int GetPosition() const = 0;
    virtual void SetPosition(int position) = 0;
    [[nodiscard]] virtual int GetSize() const = 0;
    virtual void SetSize(int size) = 0;
    /// Streams never ask for more than lies between the position and the size.
    virtual void Read(void* destination, int count) = 0;
    /// Grows the store as needed.
    virtual void Write(const void* source, int count) = 0;
};
