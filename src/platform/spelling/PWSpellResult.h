#pragma once

#include "core/geometry/PWGenericRange.h"

#include <climits>

/// What a check found. The values are those that the checkers and the spelling window pass around.
enum class SpellFinding : int {
    Misspelled = 0,
    RepeatedWord = 1,
    Uncapitalized = 2,
    None = 3,
    /// The spelling window's walk goes on at the finding's offset; only a script text's manager makes it.
    ContinueWalk = 4,
};

/// How a text is being checked. Only the spelling window's walk through a script is told apart.
enum class SpellCheckMode : int {
    AsYouType = 0,
    Walk = 1,
};

/// One finding of a check. The range is relative to the checked string as the engine returns it, and relative to the
/// text once the spell-check service has placed it.
struct PWSpellResult {
    SpellFinding findingKind = SpellFinding::None;
    PWGenericRange<int> findingRange{INT_MAX, 0};
    /// Set when one word was split over several pieces of the text, around an embedded object.
    bool isFirstPart = false;
    bool isLastPart = false;

    bool operator==(const PWSpellResult&) const = default;
};
