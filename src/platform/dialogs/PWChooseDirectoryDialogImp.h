#pragma once

#include "platform/files/PWDirectory.h"
#include "platform/files/PWDirectorySpec.h"

#include <utility>

/// Asks for a folder.
class PWChooseDirectoryDialogImp {
public:
    explicit PWChooseDirectoryDialogImp(PWDirectorySpec initial) : mDirectory(std::move(initial)) {}
    virtual ~PWChooseDirectoryDialogImp() = default;

    /// False when the user cancelled.
    virtual bool Run() = 0;
    /// The chosen folder, or the initial one until a folder has been chosen.
    [[nodiscard]] PWDirectory GetDirectory() const { return PWDirectory(mDirectory); }

protected:
    PWDirectorySpec mDirectory;
};
