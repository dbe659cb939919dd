#pragma once

#include <filesystem>

/// Points the home, XDG and temporary folders into a new temporary folder, which is removed when the object dies,
/// so that no test reads or changes the settings and documents of the person who runs it, nor those of another test
/// program running at the same time.
class ScratchHome {
public:
    ScratchHome();
    ~ScratchHome();

    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

private:
    std::filesystem::path mRoot;
};
