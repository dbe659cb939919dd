#pragma once

#include "core/values/PWUUID.h"
#include "text/TextTypes.h"

/// The block of dual dialogue that is unfolded for editing, if any is.
struct PWDualDialogueEditState {
    [[nodiscard]] bool IsOpen() const { return !range.IsEmpty(); }
    bool operator==(const PWDualDialogueEditState&) const = default;

    /// From the first cue to the end of the second speech, without its paragraph mark.
    PWRange range;
    /// The block's name among collaborators.
    PWUUID id;
};
