#pragma once

#include "core/values/PWVisitorStatus.h"
#include "text/TextTypes.h"
#include "textengine/Types.h"

#include <functional>

class PWEngineWrapper;
class PWRangeSpecAccessor;

/// The range is flagged when it reaches the end of the text. The record lasts until formats change.
using PWParagraphRunVisitor = std::function<PWVisitorStatus(const PWRange&, const textengine::ParRecord&)>;

/// Visits, whole and with their formats, the paragraphs that a range touches: forward one by one, backward in runs
/// of one format. Nothing is laid out.
void PWWalkParagraphRuns(WalkDirection direction, const PWRange& range, const PWEngineWrapper& text,
                         const PWParagraphRunVisitor& visitor);

/// While hidden text is not shown, takes a caret at the end of the text out of the paragraphs there that can be
/// hidden. Returns the start of the selection.
int PWMoveCaretBeforeMarkedRuns(PWEngineWrapper& text);

/// White space or punctuation. Both are false outside the text.
[[nodiscard]] bool PWIsWordBreakAt(const PWRangeSpecAccessor& text, int offset);
[[nodiscard]] bool PWIsSpaceAt(const PWRangeSpecAccessor& text, int offset);
