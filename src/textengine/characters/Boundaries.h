#pragma once

#include "textengine/Types.h"
#include "textengine/characters/CharInfo.h"

#include <optional>
#include <string>

/// Where characters, words and paragraphs begin and end. Nothing here needs the layout.
namespace textengine {

/// The bits of `asked` that apply to the character at the offset; none at the end of the text.
[[nodiscard]] CharInfo GetCharInfo(TextRecord& text, Offset offset, CharInfo asked);
/// The first character from the offset on that has any of the bits.
[[nodiscard]] std::optional<Offset> FindCharWithInfo(TextRecord& text, CharInfo bits, Offset from);
/// The offset past the units that continue a character from the offset on: the offset itself when there are none.
[[nodiscard]] Offset SkipClusterForward(TextRecord& text, Offset offset);
/// The first unit of the character that the offset lies in, going no lower than `lowest`.
[[nodiscard]] Offset SkipClusterBackward(TextRecord& text, Offset offset, Offset lowest = 0);
/// All the units of the character that the offset lies in.
[[nodiscard]] std::u16string GetCharCluster(TextRecord& text, Offset offset);

/// The word around the offset. Between two separators it is the one after the offset, or with `backward` before it.
[[nodiscard]] OffsetRange FindWordBounds(TextRecord& text, Offset offset, bool backward = false,
                                         bool withBlanks = false);
/// The stretch between control characters around the offset.
[[nodiscard]] OffsetRange GetUnitBounds(TextRecord& text, Offset offset, bool backward = false);
/// The paragraph around the offset, its paragraph end included, as the text's hook sees it.
[[nodiscard]] OffsetRange FindParagraphBounds(TextRecord& text, Offset offset);

/// The nearest offset from the given one on, in the direction (-1 or 1), where the caret may rest.
[[nodiscard]] Offset MoveByCluster(TextRecord& text, Offset offset, int direction);

} // namespace textengine
