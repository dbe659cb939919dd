#pragma once

#include "text/TextTypes.h"

#include <string>

/// A word of a text, as the spell-check service cuts it.
struct PWSpellWord {
    /// UTF-8, with typographic quotes straightened.
    std::string wordText;
    PWRange wordExtent{0, 0};
    bool found = false;
};
