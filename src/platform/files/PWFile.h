#pragma once

#include "platform/files/PWFileSpec.h"
#include "platform/files/PWFileSysObj.h"

#include <cstdint>

class PWDirectory;

enum class PWFileMode {
    Read = 0,
    /// Empties the file at once. For logs and scratch files.
    Write = 1,
    /// For anything of the user's: the file stays as it was until the stream's Commit() has succeeded.
    Replace = 2,
};

/// The platform's side of a PWFile.
class PWFileImp {
public:
    virtual ~PWFileImp() = default;

    [[nodiscard]] virtual PWDirectorySpec GetDirectorySpec() const = 0;
    [[nodiscard]] virtual std::string GetName() const = 0;
    [[nodiscard]] virtual std::string GetFullPath() const = 0;
    [[nodiscard]] virtual bool IsWritable() const = 0;
    [[nodiscard]] virtual bool IsAvailable() const = 0;
    [[nodiscard]] virtual std::int64_t GetSize() const = 0;
    [[nodiscard]] virtual std::string GetModificationDate(const std::string& format) const = 0;
    [[nodiscard]] virtual bool CopyTo(const PWFileSpec& target, bool overwrite) const = 0;
    [[nodiscard]] virtual int Open(PWFileMode mode) = 0;
};

/// A file to act on; making one touches nothing on disk. Copies share the implementation.
class PWFile : public PWFileSysObj {
public:
    PWFile(const PWDirectory& directory, const std::string& fileName);
    explicit PWFile(const PWFileSpec& spec);
    explicit PWFile(std::unique_ptr<PWFileImp> imp) : mImp(std::move(imp)) {}

    [[nodiscard]] PWDirectorySpec GetDirectorySpec() const override { return mImp->GetDirectorySpec(); }
    [[nodiscard]] std::string GetFullPath() const override { return mImp->GetFullPath(); }
    [[nodiscard]] std::string GetName() const override { return mImp->GetName(); }
    [[nodiscard]] PWFileType GetFileType() const override { return pw::filetype::GetTypeForFileName(GetName()); }
    [[nodiscard]] bool IsFile() const override { return true; }
    [[nodiscard]] bool IsWritable() const override { return mImp->IsWritable(); }

    [[nodiscard]] std::string GetFileName() const { return GetName(); }
    [[nodiscard]] PWFileSpec GetFileSpec() const { return PWFileSpec(GetFullPath()); }
    /// Whether its content is at hand, rather than waiting to be fetched.
    [[nodiscard]] bool IsAvailable() const { return mImp->IsAvailable(); }
    /// In bytes; -1 when it cannot be read.
    [[nodiscard]] std::int64_t GetSize() const { return mImp->GetSize(); }
    /// In UTC, with a strftime format; the start of 1970 for a missing file. An empty format means "%m-%d-%Y".
    [[nodiscard]] std::string GetModificationDate(const std::string& format = "%Y-%m-%d %H:%M:%S") const {
        return mImp->GetModificationDate(format.empty() ? "%m-%d-%Y" : format);
    }

    /// The target is written whole or not at all.
    [[nodiscard]] bool CopyTo(const PWFileSpec& target, bool overwrite) const {
        return mImp->CopyTo(target, overwrite);
    }
    /// Opens the existing file, without emptying it, and holds it open: for writing in Write mode, for reading in
    /// the others. Returns 0 or an errno value.
    [[nodiscard]] int Open(PWFileMode mode) { return mImp->Open(mode); }

private:
    std::shared_ptr<PWFileImp> mImp;
};
