#include "core/files/PWLibraryFunctions.h"

#include "core/files/PWModules.h"

void* PWLibraryFunctions::Find(const char* name) {
    return pw::modules::FindLibraryEntry(mLibrary, name, mFailure);
}
