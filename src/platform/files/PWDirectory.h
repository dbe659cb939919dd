#pragma once

#include "platform/files/PWFile.h"

class PWFileSysObjIterator;

/// The platform's side of a PWDirectory. Names are relative to the folder.
class PWDirectoryImp {
public:
    explicit PWDirectoryImp(PWDirectorySpec spec) : mSpec(std::move(spec)) {}
    virtual ~PWDirectoryImp() = default;

    [[nodiscard]] const PWDirectorySpec& GetDirectorySpec() const { return mSpec; }
    [[nodiscard]] std::string GetFullPath() const { return mSpec.GetFullPath(); }

    [[nodiscard]] virtual std::string GetName() const = 0;
    [[nodiscard]] virtual bool IsWritable() const = 0;
    virtual void CreateFile(const std::string& name) const = 0;
    virtual void CreateSubdirectory(const std::string& name) const = 0;
    virtual void CreateDirectoryPath(const std::string& relativePath) const = 0;
    virtual bool MakeHiddenAndSystem() const = 0;

private:
    PWDirectorySpec mSpec;
};

/// A folder to act on; making one touches nothing on disk. Over an empty spec it creates and deletes nothing.
class PWDirectory : public PWFileSysObj {
public:
    /// A position in a listing. Copies share it: advancing one advances them all.
    class Iterator {
    public:
        explicit Iterator(std::shared_ptr<PWFileSysObjIterator> position) : mPosition(std::move(position)) {}

        /// At the end it stays there.
        Iterator& operator++();
        const PWFileSysObj& operator*() const;
        const PWFileSysObj* operator->() const { return &**this; }
        /// Iterators of two PWDirectory objects differ, even if those name one folder.
        bool operator==(const Iterator& other) const;

    private:
        std::shared_ptr<PWFileSysObjIterator> mPosition;
    };

    explicit PWDirectory(const PWDirectorySpec& spec);

    [[nodiscard]] PWDirectorySpec GetDirectorySpec() const override { return mImp->GetDirectorySpec(); }
    [[nodiscard]] std::string GetFullPath() const override { return mImp->GetFullPath(); }
    [[nodiscard]] std::string GetName() const override { return mImp->GetName(); }
    [[nodiscard]] PWFileType GetFileType() const override { return PWFileType::Directory; }
    [[nodiscard]] bool IsFile() const override { return false; }
    [[nodiscard]] bool IsWritable() const override { return mImp->IsWritable(); }

    /// Throws PWPathNotFoundException when there is no such sub-folder.
    [[nodiscard]] PWDirectory GetDirectory(const std::string& name) const;
    [[nodiscard]] PWFile GetFile(const std::string& name) const { return {*this, name}; }

    /// Leaves an existing file as it is. Throws PWFileException when there is none and none can be made.
    PWFile CreateFile(const std::string& name, PWFileType type = PWFileType::Unknown) const;
    bool DeleteFile(const std::string& name) const;
    /// One level; over an empty spec when this folder does not exist. Whether it worked shows in the result's spec.
    PWDirectory CreateSubdirectory(const std::string& name) const;
    /// Every level that is missing, this folder's included.
    PWDirectory CreateDirectoryPath(const std::string& relativePath) const;
    /// Asks file managers not to show the folder.
    bool MakeHiddenAndSystem() const { return mImp->MakeHiddenAndSystem(); }

    /// Entries come sorted by name; with `recursive`, each folder's contents follow it, unless it is a link.
    /// A folder that cannot be listed throws PWFileException.
    [[nodiscard]] Iterator Begin(bool recursive = false) const;
    [[nodiscard]] Iterator End() const;
    [[nodiscard]] Iterator begin() const { return Begin(); }
    [[nodiscard]] Iterator end() const { return End(); }

private:
    [[nodiscard]] PWDirectory Below(const std::string& relativePath) const;

    std::shared_ptr<const PWDirectoryImp> mImp;
};
