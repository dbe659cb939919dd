#pragma once

#include "script/elements/ElementType.h"

#include <string>

class PWSPText;

/// What a page says of the speech and the scene that run over its ends. A mark that is not called for, or is
/// switched off, is empty. The marks at the top stand on the lines above the page's first line, under its header,
/// and those at the foot on the lines under its last one: the page keeps room for both within its text area, where
/// its margin has none.
struct PWPageMarks {
    /// Pages count from 0.
    [[nodiscard]] static PWPageMarks Find(const PWSPText& text, int page);
    /// Only the marks at the top of a page that starts at the offset, the scene's count of pages left out, since that
    /// takes the pages before; the page need not be laid out.
    [[nodiscard]] static PWPageMarks FindAtTop(const PWSPText& text, int pageStart);
    /// Only the marks at the foot of a page whose successor starts at the offset; the page need not be laid out.
    [[nodiscard]] static PWPageMarks FindAtFoot(const PWSPText& text, int nextPageStart);

    /// The lines that the marks at the top take above the page's first one: "CONTINUED:" stands on the second
    /// above it, the cue with its "(CONT'D)" on the first.
    [[nodiscard]] int CountLinesAbove() const;
    /// The lines that the marks at the foot take under the page's last one: "(MORE)" stands on the first,
    /// "(CONTINUED)" on the second.
    [[nodiscard]] int CountLinesBelow() const;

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

/// Whether the element begins, or ends, an act, which ends the scene before it.
[[nodiscard]] bool PWIsActBreak(ElementType type);

/// What goes after a cue to mark it as continued: a blank and "(CONT'D)", or nothing if it was typed there.
[[nodiscard]] std::string PWGetContinuedSuffix(const PWSPText& text, std::string cue);
