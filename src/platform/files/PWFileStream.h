#pragma once

#include "core/PWNoncopyable.h"
#include "core/streams/PWStreamIMP.h"
#include "platform/files/PWFile.h"

#include <exception>
#include <string>

class PWFileStreamImp;

/// Buffered access to one file, for reading or for writing, and the store for a stream over it:
///
///     PWFileStream file(target, PWFileMode::Replace);
///     PWOStream stream(file);
///     stream << document;
///     file.Commit();
///
/// Failures throw PWFileException or PWDiskFullException. Only Commit() tells that everything has been written.
class PWFileStream final : public PWStreamIMP, pw::noncopyable {
public:
    /// Transfers of this size or more go straight to the file.
    static constexpr int kBufferSize = 10240;

    PWFileStream(const PWFile& file, PWFileMode mode);
    PWFileStream(const PWFileSpec& spec, PWFileMode mode) : PWFileStream(PWFile(spec), mode) {}
    /// Never throws: flushes in PWFileMode::Write, discards what is uncommitted in PWFileMode::Replace.
    ~PWFileStream() override;

    /// The whole content of a file.
    [[nodiscard]] static std::string ReadAll(const PWFileSpec& spec);

    /// Reading past the end throws.
    void Read(void* destination, int count) override;
    void Write(const void* source, int count) override;
    [[nodiscard]] int GetPosition() const override { return mPosition; }
    void SetPosition(int position) override;
    [[nodiscard]] int GetSize() const override { return mSize; }
    /// A smaller size shortens the file; a greater one is only recorded.
    void SetSize(int size) override;

    /// Hands what is buffered to the system.
    void Flush();
    /// Returns once everything is on the disk. In PWFileMode::Replace it replaces the file and ends the stream.
    void Commit();

private:
    [[nodiscard]] int GetWindowEnd() const { return mWindowStart + static_cast<int>(mWindow.size()); }
    /// Runs a step that changes the file, remembering a failure so that no later Commit() passes over it.
    template <typename Step>
    void ChangeFile(Step step);

    std::unique_ptr<PWFileStreamImp> mFile;
    PWFileMode mMode;
    std::string mWindow; ///< The file's bytes from mWindowStart on: read ahead, or not yet written.
    int mWindowStart = 0;
    int mPosition = 0;
    int mSize = 0;
    std::exception_ptr mWriteFailure;
};
