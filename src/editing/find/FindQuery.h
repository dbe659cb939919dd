#pragma once

#include <string>

/// What a search looks for.
struct FindQuery {
    std::string text;
    bool matchCase = false;
    bool wholeWord = false;
};
