#pragma once

#include "textengine/model/StyleRecord.h"
#include "textengine/objects/EmbedRecord.h"

/// The procedures by which a style measures and draws an object instead of its characters.
namespace textengine {

struct Line;

/// Whether objects of the kind show a string.
[[nodiscard]] bool IsTextKind(EmbedKind kind);

/// Replaces those of the style's procedures that its object has its own of.
void InstallObjectProcs(StyleRecord& style);
/// Makes an object's style an ordinary one.
void ClearObjectFields(const TextRecord& text, StyleRecord& style);

/// The object's content within the line, given where its left edge lies; in the coordinates of the line.
[[nodiscard]] Rect PlaceObject(const EmbedRecord& embed, const Line& line, double left);

} // namespace textengine
