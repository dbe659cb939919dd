#include "platform/files/SpellingFolder.h"

#include "core/errors/PWException.h"
#include "platform/files/PWDirectoryFactory.h"

PWDirectory PXSpellingFolderFinder(const std::string& language) {
    return PXSpellingFolderFinder(language, PWDirectoryFactory::GetInstance()->GetSpellingDirectory());
}

PWDirectory PXSpellingFolderFinder(const std::string& language, const PWDirectory& parent) {
    PWDirectorySpec found;
    try {
        for (const PWFileSysObj& entry : parent) {
            if (!entry.IsFile() && (!found.GetImp() || entry.GetName() == language))
                found = entry.GetDirectorySpec();
        }
    } catch (const PWFileException&) {
        // A spelling folder that is missing holds no language.
    }
    return PWDirectory(found);
}
