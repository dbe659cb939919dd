#pragma once

#include <span>

class PWGraphics;
class PWSPText;
class PWStyledText;

namespace textengine {
struct LineDrawing;
}

// What is drawn around a line of a script. `drawn` is the script's text itself, or a column of its dual dialogue.

/// The number of a paragraph, in either margin of its first line. The right one gives way to a long heading.
void PWDrawSceneNumbers(const PWSPText& script, PWGraphics& graphics, const textengine::LineDrawing& line);

/// Where a line's revision mark goes, and what beside its characters has revised it.
struct PWRevisionMarkPlace {
    /// An offset of the script on the line's page.
    int scriptOffset = 0;
    /// Where the mark ends on the graphics.
    int right = 0;
    /// The ids of the sets under which text was deleted from the line.
    std::span<const int> deletions;
};
/// The mark of the highest set that shows on the line; in a comparison of scripts, a bar beside what differs.
void PWDrawRevisionMark(const PWSPText& script, const PWStyledText& drawn, PWGraphics& graphics,
                        const textengine::LineDrawing& line, const PWRevisionMarkPlace& place);

/// "(CONT'D)" after a cue, if the line is its last.
void PWDrawContinuedMarker(const PWSPText& script, const PWStyledText& drawn, PWGraphics& graphics,
                           const textengine::LineDrawing& line);

/// The tint behind dual dialogue that is open for editing, and the dashed rules above and below it.
void PWDrawDualDialogueEditBox(const PWSPText& script, PWGraphics& graphics, const textengine::LineDrawing& line);
