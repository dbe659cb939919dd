#pragma once

#include "core/streams/PWMemObject.h"
#include "core/streams/PWStreamIMP.h"

/// A memory block, which must outlive it, as the store of a stream.
class PWMemStreamIMP final : public PWStreamIMP {
public:
    explicit PWMemStreamIMP(PWMemObject& memory) : mMemory(memory) {}

    [[nodiscard]] int GetPosition() const override { return mMemory.GetPosition(); }
    void SetPosition(int position) override { mMemory.SetPosition(position); }
    [[nodiscard]] int GetSize() const override { return mMemory.GetSize(); }
    void SetSize(int size) override { mMemory.SetSize(size); }
    void Read(void* destination, int count) override { mMemory.Read(destination, count); }
    void Write(const void* source, int count) override { mMemory.Write(source, count); }

private:
    PWMemObject& mMemory;
};
