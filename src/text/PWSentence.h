#pragma once

#include "text/TextTypes.h"

#include <string>
#include <utility>

/// The characters of a sentence, and where in its text it starts.
class PWSentence {
public:
    PWSentence() = default;
    PWSentence(std::string text, int start) : mText(std::move(text)), mStart(start) {}

    [[nodiscard]] const std::string& GetText() const { return mText; }
    [[nodiscard]] PWRange GetRange() const;
    /// Without trailing spaces and paragraph marks; the empty range at 0 when there is no text at all.
    [[nodiscard]] PWRange GetTrimmedRange() const;

private:
    std::string mText;
    int mStart = 0;
};
