#pragma once

#include "core/PWAbstractSingleton.h"
#include "platform/files/PWFile.h"

/// The platform's unbuffered access to one file. Failures throw PWFileException or PWDiskFullException.
class PWFileStreamImp {
public:
    explicit PWFileStreamImp(PWFile file) : mFile(std::move(file)) {}
    virtual ~PWFileStreamImp() = default;

    [[nodiscard]] const PWFile& GetFile() const { return mFile; }

    virtual void Open(PWFileMode mode) = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;
    /// Syncs to disk. In PWFileMode::Replace it also puts the new content in the file's place, and closes.
    virtual void Flush() = 0;
    /// In PWFileMode::Replace, discards whatever has not been flushed.
    virtual void Close() = 0;

    /// Throws when the file holds less than `count` more bytes.
    virtual void ReadBytes(void* destination, int count) = 0;
    virtual void WriteBytes(const void* source, int count) = 0;
    [[nodiscard]] virtual int GetPosition() const = 0;
    virtual void SetPosition(int position) = 0;
    [[nodiscard]] virtual int GetSize() const = 0;
    virtual void SetSize(int size) = 0;

private:
    PWFile mFile;
};

class PWStreamFactory : public PWAbstractSingleton<PWStreamFactory> {
public:
    [[nodiscard]] static std::unique_ptr<PWStreamFactory> CreateDefaultInstance();
    virtual ~PWStreamFactory() = default;

    /// Not yet open.
    [[nodiscard]] virtual std::unique_ptr<PWFileStreamImp> CreateFileStreamImp(const PWFile& file) const = 0;
};
