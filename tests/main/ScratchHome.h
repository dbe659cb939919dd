#pragma once

#include <filesystem>

/// Points the home and XDG folders at a new temporary folder, which is removed when the object dies,
/// so that no test reads or changes the settings and documents of the person who runs it.
class ScratchHome {
public:
    ScratchHome();
    ~ScratchHome();

    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

private:
    std::filesystem::path mRoot;
};
