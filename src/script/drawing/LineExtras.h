#pragma once

#include "text/TextTypes.h"

class PWDeletionMgr;
class PWGraphics;
class PWRevisionObject;
class PWSPText;
class PWStyledText;

namespace textengine {
struct Line;
struct LineDrawing;
} // namespace textengine

// What is drawn around a line of a script. `drawn` is the script's text itself, or a column of its dual dialogue.

/// The number of a paragraph, in either margin of its first line. The right one is left out only beside a scene
/// heading whose right indent, less six points, reaches past the right number's place.
void PWDrawSceneNumbers(const PWSPText& script, PWGraphics& graphics, const textengine::LineDrawing& line);

/// Where a line's revision mark goes, and what beside its characters has revised it.
struct PWRevisionMarkPlace {
    /// An offset of the script on the line's page.
    int scriptOffset = 0;
    /// On the graphics: where the mark ends, and where the drawn text has its top.
    int right = 0;
    int textTop = 0;
    /// Those of the drawn text; may be null.
    const PWDeletionMgr* deletions = nullptr;
};
/// Whether a comparison of scripts marks the characters from `begin` to `end` of `drawn` as a line that differs: it
/// holds words that only one of the two scripts has. False outside a comparison.
[[nodiscard]] bool PWLineDiffersInComparison(const PWSPText& script, const PWStyledText& drawn, int begin, int end);
/// The set whose mark stands beside the characters `line` of `drawn`: the highest of those that show on the page of
/// `scriptOffset` among the sets of their characters and of `deletions` in them (at their end too when `endsText`).
/// Null when none shows.
[[nodiscard]] const PWRevisionObject* PWFindLineRevision(const PWSPText& script, const PWStyledText& drawn,
                                                         const PWRange& line, bool endsText, int scriptOffset,
                                                         const PWDeletionMgr* deletions);
/// The mark of the highest set that shows on the line; in a comparison of scripts, an asterisk beside what differs.
void PWDrawRevisionMark(const PWSPText& script, const PWStyledText& drawn, PWGraphics& graphics,
                        const textengine::Line& line, const PWRevisionMarkPlace& place);

/// "(CONT'D)" after a cue, if the line is its last.
void PWDrawContinuedMarker(const PWSPText& script, const PWStyledText& drawn, PWGraphics& graphics,
                           const textengine::LineDrawing& line);

/// The tint behind dual dialogue that is open for editing, and the dashed rules above and below it.
void PWDrawDualDialogueEditBox(const PWSPText& script, PWGraphics& graphics, const textengine::LineDrawing& line);
