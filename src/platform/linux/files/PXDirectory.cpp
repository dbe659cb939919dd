#include "platform/linux/files/PXDirectory.h"

#include "core/files/PWFileDescriptor.h"
#include "platform/linux/files/PXFileSystemObject.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>

std::string PXDirectory::GetName() const {
    return PXFileSystemObject(GetFullPath()).GetLastComponent();
}

bool PXDirectory::IsWritable() const {
    return PXFileSystemObject(GetFullPath()).MayWrite();
}

void PXDirectory::CreateFile(const std::string& name) const {
    PWFileDescriptor(GetFullPath() + name, O_RDONLY | O_CREAT).Close();
}

void PXDirectory::CreateSubdirectory(const std::string& name) const {
    std::error_code ignored;
    std::filesystem::create_directory(GetFullPath() + name, ignored);
}

void PXDirectory::CreateDirectoryPath(const std::string& relativePath) const {
    std::error_code ignored;
    std::filesystem::create_directories(GetFullPath() + relativePath, ignored);
}

bool PXDirectory::MakeHiddenAndSystem() const {
    if (!GetDirectorySpec().IsValid())
        return false;
    const std::string name = GetName();
    std::fstream list(PXFileSystemObject(GetFullPath()).GetParent().GetFullPath() + ".hidden",
                      std::ios::in | std::ios::app);
    bool lastLineIsOpen = false;
    for (std::string line; std::getline(list, line); lastLineIsOpen = list.eof()) {
        if (line == name)
            return true;
    }
    list.clear();
    return static_cast<bool>(list << (lastLineIsOpen ? "\n" : "") << name << std::endl);
}
