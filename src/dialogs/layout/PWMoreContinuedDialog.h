#pragma once

#include "script/pagination/PWMoreContinued.h"

class PWScript;

/// Holds a copy of a script's marks for page breaks while they are edited.
class PWMoreContinuedDialog {
public:
    explicit PWMoreContinuedDialog(PWScript& script);

    [[nodiscard]] PWMoreContinued& GetSettings() { return mSettings; }
    /// Makes the copy the script's, and breaks the pages anew.
    void Apply() const;

private:
    PWScript& mScript;
    PWMoreContinued mSettings;
};
