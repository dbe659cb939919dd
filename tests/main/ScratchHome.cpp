#include "tests/main/ScratchHome.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

ScratchHome::ScratchHome() {
    std::string pattern = fs::temp_directory_path() / "penwick-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), pattern);
    }
    mRoot = pattern;

    // The temporary folder too, so that a test's temporary files, whatever their names, are its process's own while
    // other test programs run beside it, and go with the rest.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                                 "XDG_RUNTIME_DIR", "TMPDIR"}) {
        const fs::path folder = mRoot / variable;
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::owner_all);
        setenv(variable, folder.c_str(), 1);
    }
    // The system's own messages are compared in English.
    setenv("LANGUAGE", "C", 1);
    // Keeps tests away from the desktop's keyring and notifications.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

ScratchHome::~ScratchHome() {
    std::error_code ignored;
    fs::remove_all(mRoot, ignored);
}
