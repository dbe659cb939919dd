#include "platform/files/PWFileSpec.h"

#include "platform/files/PWFileSystemFactory.h"

PWFileSpec::PWFileSpec(const std::string& path) : mImp(PWFileSystemFactory::GetInstance()->CreateFileSpecImp(path)) {}

PWFileSpec::PWFileSpec(const PWDirectorySpec& directory, const std::string& fileName)
    : PWFileSpec(directory.GetFullPath() + fileName) {}

void PWFileSpec::SetFlag(bool flag) const {
    if (mImp)
        mImp->SetFlag(flag);
}
