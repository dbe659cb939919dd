#include "platform/files/PWFile.h"

#include "platform/files/PWDirectory.h"
#include "platform/files/PWFileSystemFactory.h"

PWFile::PWFile(const PWDirectory& directory, const std::string& fileName)
    : PWFile(PWFileSpec(directory.GetDirectorySpec(), fileName)) {}

PWFile::PWFile(const PWFileSpec& spec) : mImp(PWFileSystemFactory::GetInstance()->CreateFileImp(spec)) {}
