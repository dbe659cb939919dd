#include "platform/files/PWDirectorySpec.h"

#include "platform/files/PWDirectoryFactory.h"

PWDirectorySpec::PWDirectorySpec(const std::string& path)
    : PWDirectorySpec(PWDirectoryFactory::GetInstance()->GetDirectorySpec(path)) {}
