#pragma once

#include "core/files/PWAtomicFile.h"
#include "platform/files/PWFileStreamImp.h"

#include <optional>

class PXFileStreamImp final : public PWFileStreamImp {
public:
    using PWFileStreamImp::PWFileStreamImp;

    void Open(PWFileMode mode) override;
    [[nodiscard]] bool IsOpen() const override { return mHandle->IsOpen(); }
    void Flush() override;
    void Close() override;

    void ReadBytes(void* destination, int count) override;
    void WriteBytes(const void* source, int count) override;
    [[nodiscard]] int GetPosition() const override { return mPosition; }
    void SetPosition(int position) override;
    [[nodiscard]] int GetSize() const override;
    void SetSize(int size) override;

private:
    PWFileDescriptor mDirect;
    std::optional<PWAtomicFile> mReplacement;
    PWFileDescriptor* mHandle = &mDirect; ///< Of whichever of the two is in use.
    int mPosition = 0;
};
