#pragma once

#include "collab/PWCollabTypes.h"
#include "textengine/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

class PWColor;

namespace textengine {
class Canvas;
struct Line;
struct LineDrawing;
struct TextRecord;
} // namespace textengine

/// Where the writers of a shared script are, painted into its text: the local writer's caret as a bar in their own
/// colour, and a small bar in each other writer's colour where that writer is. Geometry is in the text's
/// coordinates, which the canvas scrolls and scales, so a bar is as wide at every zoom. The painters are shaped as
/// the engine's `paintCaret` and `markLine` hooks: whoever shares a script's text sets those two hooks to
/// `PWCollabCaretHook` and `PWCollabMarkLineHook` for the session, and puts the previous ones back after it.
/// Each text remembers the caret it painted, so two windows never erase each other's.

using PWSessionUsers = std::unordered_map<std::uint64_t, std::shared_ptr<PWSessionUser>>;

/// How wide both bars are, in points.
inline constexpr int kCollabBarWidth = 2;

/// False for no text, and for one that draws on a device it borrows or into someone else's (a picture, a page).
[[nodiscard]] bool PWCanDrawCollabMarks(const textengine::TextRecord* text);

/// The local caret: from one point left of the caret, as high as the ascent and descent of the character before it,
/// kept inside the caret line's page area. None when the text shows no caret, is setting its selection or has no
/// window.
[[nodiscard]] std::optional<textengine::Rect> PWCollabCaretBar(textengine::TextRecord& text);

/// Paints the local caret bar in the colour, which goes to eight bits a channel on the way, and answers what it
/// covered (empty for nothing).
textengine::Rect PWDrawCollabCaret(textengine::TextRecord& text, textengine::Canvas& canvas, textengine::Point offset,
                                   const PWColor& colour);

/// The caret hook: the local writer's colour from the session, white when the session has none for them.
textengine::Rect PWCollabCaretHook(textengine::TextRecord& text, textengine::Canvas& canvas, textengine::Point offset);

/// Another writer's mark at the offset: one point left of the character there, standing on the bottom of its line
/// and as high as its font's size. None outside the text.
[[nodiscard]] std::optional<textengine::Rect> PWCollabWriterMarkRect(textengine::TextRecord& text, int offset);

/// Paints the writer's mark at the start of their selection in the script text, in the writer's colour. Nothing for
/// a writer not among the users; one without a selection there is given an empty one, and no mark.
void PWDrawCollabWriterMark(textengine::TextRecord& text, const PWSessionUsers& users, std::uint64_t writerId,
                            textengine::Canvas& canvas, textengine::Point offset);

/// Over a line just painted: the mark of every writer but the local one whose mark lies on that line. A mark is
/// painted with its own line, so repainting only that line never loses it.
void PWDrawCollabLineMarks(textengine::TextRecord& text, const textengine::LineDrawing& drawing,
                           const PWSessionUsers& users, std::uint64_t localId);

/// The line hook: the users and the local writer of the session, when there is one.
void PWCollabMarkLineHook(textengine::TextRecord& text, const textengine::LineDrawing& drawing);
