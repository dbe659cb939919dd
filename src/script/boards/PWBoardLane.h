#pragma once

#include "core/geometry/PWGenericRect.h"
#include "core/values/PWUUID.h"

#include <string>

/// What a board keeps of one of its lanes: a band of the Story Map that shows the paragraphs of one outline element.
/// Only the Story Map has lanes. The band is laid out anew whenever the lanes change, and is never stored.
struct PWBoardLane {
    PWUUID id;
    /// The style sheet of the element whose paragraphs the lane shows; -1 when none.
    int styleId = -1;
    /// The element's outline level; 0 for the lane that mirrors the script, -1 when unknown.
    int level = -1;
    std::string label;
    /// The element definition's name.
    std::string description;
    bool isScriptLane = false;
    PWGenericRect<int> rect;

    /// The band and whether it mirrors the script are not part of a lane's identity.
    [[nodiscard]] bool operator==(const PWBoardLane& other) const {
        return id == other.id && styleId == other.styleId && level == other.level && label == other.label &&
               description == other.description;
    }
};
