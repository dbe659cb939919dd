#pragma once

#include "platform/files/PWDirectorySpec.h"

/// The platform's side of a PWFileSpec.
class PWFileSpecImp {
public:
    virtual ~PWFileSpecImp() = default;

    [[nodiscard]] virtual PWDirectorySpec GetDirectorySpec() const = 0;
    [[nodiscard]] virtual std::string GetFileName() const = 0;
    [[nodiscard]] virtual std::string GetFullPath() const = 0;
    [[nodiscard]] virtual bool Exists() const = 0;
    virtual bool Delete() const = 0;
    /// A mark that some file systems keep for each file; Linux keeps none.
    [[nodiscard]] virtual bool IsFlagSet() const { return false; }
    virtual void SetFlag(bool /*flag*/) const {}
    [[nodiscard]] virtual bool IsEqual(const PWFileSpecImp& other) const {
        return GetFullPath() == other.GetFullPath();
    }
};

/// Names a file, which need not exist. An immutable value; an empty one answers "" and false.
class PWFileSpec {
public:
    PWFileSpec() = default;
    explicit PWFileSpec(const std::string& path);
    PWFileSpec(const PWDirectorySpec& directory, const std::string& fileName);
    explicit PWFileSpec(std::unique_ptr<PWFileSpecImp> imp) : mImp(std::move(imp)) {}

    [[nodiscard]] bool IsEmpty() const { return !mImp; }
    [[nodiscard]] PWDirectorySpec GetDirectorySpec() const {
        return mImp ? mImp->GetDirectorySpec() : PWDirectorySpec();
    }
    /// The last component, with its extension.
    [[nodiscard]] std::string GetFileName() const { return mImp ? mImp->GetFileName() : ""; }
    [[nodiscard]] std::string GetFullPath() const { return mImp ? mImp->GetFullPath() : ""; }
    /// False for a folder.
    [[nodiscard]] bool Exists() const { return mImp && mImp->Exists(); }
    bool Delete() const { return mImp && mImp->Delete(); }
    [[nodiscard]] bool IsFlagSet() const { return mImp && mImp->IsFlagSet(); }
    void SetFlag(bool flag) const;

    /// Paths compare byte for byte. An empty spec equals none, not even itself.
    bool operator==(const PWFileSpec& other) const { return mImp && other.mImp && mImp->IsEqual(*other.mImp); }

private:
    std::shared_ptr<const PWFileSpecImp> mImp;
};
