#include "online/PWDefaultTemplate.h"

#include "online/PWPersona.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/prefs/PWPreference.h"

#include <filesystem>

std::string PWDefaultTemplate::FindFormatTemplate(int format) {
    const std::string folderAndName = PWPersona::GetFormatTemplate(format);
    const std::size_t slash = folderAndName.find('/');
    if (slash == std::string::npos)
        return {};
    const std::filesystem::path folder =
        std::filesystem::path(PWDirectoryFactory::GetInstance()->GetTemplatesDirectorySpec().GetFullPath()) /
        folderAndName.substr(0, slash);
    const std::string name = folderAndName.substr(slash + 1);
    std::error_code failure;
    std::string found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        // A later match stands in for an earlier one, as the folder lists them.
        if (entry.is_regular_file(failure) && entry.path().stem().string() == name)
            found = entry.path().string();
    }
    return found;
}

void PWDefaultTemplate::SetForFormat(int format) {
    if (const std::string path = FindFormatTemplate(format); !path.empty())
        PWPreference().Save(kKey, path);
}

PWFileSpec PWDefaultTemplate::Get() {
    const PWFileSpec chosen(PWPreference().Get(kKey, std::string()));
    if (chosen.Exists())
        return chosen;
    return PWFileSpec(PWDirectoryFactory::GetInstance()->GetTemplatesDirectorySpec().GetFullPath() + kScreenplay);
}
