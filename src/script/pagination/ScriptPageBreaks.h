#pragma once

#include "script/elements/ElementType.h"

#include <string>

class PWElementList;
class PWMultiPageText;
class PWSPText;
class PWStyledText;

namespace textengine {
struct PageBreak;
}

/// Where a script's next page starts: at a locked page, or else where the page rules put it, early enough that the
/// marks of a speech or a scene that runs on fit under the page's last line. `pageBottom` is where its text area ends.
[[nodiscard]] int PWSPPaginationHook(const PWSPText& text, const textengine::PageBreak& pageBreak, int pageBottom);

/// The room that a page of `pages`, which starts at the offset of the script, keeps free above its first line for the
/// marks of a speech or a scene that goes on there: what they need beyond the space between the header and the text.
/// `pages` is the script or the copy that breaks its pages in speed view.
[[nodiscard]] int PWSPMeasureTopMarksRoom(const PWSPText& script, const PWMultiPageText& pages, int page,
                                          int pageStart);

/// What the paragraph at the offset paginates as. Dual dialogue, and an element of no class, count as General.
[[nodiscard]] ElementType PWGetPaginationType(const PWSPText& text, int offset);

/// The start of the cue of the speech that holds the offset; -1 outside a speech.
/// The text is the script's, or a piece of it.
[[nodiscard]] int PWFindCueOfSpeech(const PWElementList& elements, const PWStyledText& text, int offset);
/// That cue without its extensions; empty outside a speech.
[[nodiscard]] std::string PWSpeakingCharacterName(const PWElementList& elements, const PWStyledText& text, int offset);
