#include "platform/files/PWDirectory.h"

#include "core/errors/PWException.h"
#include "platform/files/PWFileSysObjIterator.h"
#include "platform/files/PWFileSystemFactory.h"

#include <cerrno>

PWDirectory::Iterator& PWDirectory::Iterator::operator++() {
    mPosition->Advance();
    return *this;
}

const PWFileSysObj& PWDirectory::Iterator::operator*() const {
    return *mPosition->GetEntry();
}

bool PWDirectory::Iterator::operator==(const Iterator& other) const {
    return mPosition->IsEqual(*other.mPosition);
}

PWDirectory::PWDirectory(const PWDirectorySpec& spec)
    : mImp(PWFileSystemFactory::GetInstance()->CreateDirectoryImp(spec)) {}

PWDirectory PWDirectory::Below(const std::string& relativePath) const {
    const std::string path = GetFullPath();
    return PWDirectory(path.empty() ? PWDirectorySpec() : PWDirectorySpec(path + relativePath));
}

PWDirectory PWDirectory::GetDirectory(const std::string& name) const {
    PWDirectory directory = Below(name);
    if (!directory.GetDirectorySpec().IsValid())
        throw PWPathNotFoundException("Directory " + directory.GetFullPath() + " not found");
    return directory;
}

PWFile PWDirectory::CreateFile(const std::string& name, PWFileType /*type*/) const {
    if (!GetDirectorySpec().IsValid())
        throw PWFileException(ENOENT);
    mImp->CreateFile(name);
    return GetFile(name);
}

bool PWDirectory::DeleteFile(const std::string& name) const {
    return GetDirectorySpec().IsValid() && PWFileSpec(GetDirectorySpec(), name).Delete();
}

PWDirectory PWDirectory::CreateSubdirectory(const std::string& name) const {
    if (!GetDirectorySpec().IsValid())
        return PWDirectory(PWDirectorySpec());
    mImp->CreateSubdirectory(name);
    return Below(name);
}

PWDirectory PWDirectory::CreateDirectoryPath(const std::string& relativePath) const {
    if (!GetFullPath().empty())
        mImp->CreateDirectoryPath(relativePath);
    return Below(relativePath);
}

PWDirectory::Iterator PWDirectory::Begin(bool recursive) const {
    return Iterator(std::make_shared<PWFileSysObjIterator>(*this, recursive));
}

PWDirectory::Iterator PWDirectory::End() const {
    return Iterator(std::make_shared<PWFileSysObjIterator>(*this));
}
