#pragma once

#include <memory>
#include <string>

/// The platform's side of a PWDirectorySpec.
class PWDirectorySpecImp {
public:
    virtual ~PWDirectorySpecImp() = default;

    [[nodiscard]] virtual bool Exists() const = 0;
    [[nodiscard]] virtual std::string GetFullPath() const = 0;
    [[nodiscard]] virtual std::string GetPathToLastSlash() const = 0;
    [[nodiscard]] virtual bool IsEqual(const PWDirectorySpecImp& other) const {
        return GetFullPath() == other.GetFullPath();
    }
};

/// Names a folder, which need not exist. An immutable value; an empty one answers "" and false.
class PWDirectorySpec {
public:
    PWDirectorySpec() = default;
    explicit PWDirectorySpec(const std::string& path);
    explicit PWDirectorySpec(std::unique_ptr<PWDirectorySpecImp> imp) : mImp(std::move(imp)) {}

    /// Whether the folder exists.
    [[nodiscard]] bool IsValid() const { return mImp && mImp->Exists(); }
    /// Normalised, and ending in "/".
    [[nodiscard]] std::string GetFullPath() const { return mImp ? mImp->GetFullPath() : ""; }
    [[nodiscard]] std::string GetPathToLastSlash() const { return mImp ? mImp->GetPathToLastSlash() : ""; }
    [[nodiscard]] const PWDirectorySpecImp* GetImp() const { return mImp.get(); }

    /// An empty spec equals none, not even itself.
    bool operator==(const PWDirectorySpec& other) const { return mImp && other.mImp && mImp->IsEqual(*other.mImp); }

private:
    std::shared_ptr<const PWDirectorySpecImp> mImp;
};
