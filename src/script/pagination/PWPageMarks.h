#pragma once

#include <string>

class PWSPText;

/// What a page says, in its margins, of the speech and the scene that run over its ends.
/// A mark that is not called for, or is switched off, is empty. None takes room from the text.
struct PWPageMarks {
    /// Pages count from 0.
    [[nodiscard]] static PWPageMarks Find(const PWSPText& text, int page);

    bool operator==(const PWPageMarks&) const = default;

    /// "CONTINUED:", and from the scene's third page on "CONTINUED: (2)".
    std::string sceneTop;
    /// "ANN (CONT'D)"
    std::string dialogueTop;
    /// "(MORE)"
    std::string dialogueBottom;
    /// "(CONTINUED)"
    std::string sceneBottom;
};

/// What goes after a cue to mark it as continued: a blank and "(CONT'D)", or nothing if it was typed there.
[[nodiscard]] std::string PWGetContinuedSuffix(const PWSPText& text, std::string cue);
