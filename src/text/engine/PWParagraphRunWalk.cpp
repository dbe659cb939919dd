#include "text/engine/PWParagraphRunWalk.h"

#include "text/engine/PWEngineWrapper.h"
#include "textengine/TextRecord.h"
#include "textengine/model/Runs.h"
#include "textengine/selection/Selection.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace {

/// What a walk in the direction takes in one step at the offset.
PWRange PieceAt(WalkDirection direction, const PWEngineWrapper& text, int offset) {
    if (direction == WalkDirection::Forward)
        return text.GetParagraphRange(offset);
    const textengine::OffsetRange run = textengine::LocateParRun(text.EngineRef(), offset).range;
    return {run.begin, run.end};
}

} // namespace

void PWWalkParagraphRuns(WalkDirection direction, const PWRange& range, const PWEngineWrapper& text,
                         const PWParagraphRunVisitor& visitor) {
    const textengine::TextRecord& engineText = text.EngineRef();
    const int first = std::max(range.start, 0);
    const int last = std::max(first, std::min(range.end, engineText.size) - 1);
    const bool forward = direction == WalkDirection::Forward;
    for (int offset = forward ? first : last; first <= offset && offset <= std::min(last, engineText.size);) {
        PWRange piece = PieceAt(direction, text, offset);
        piece.flag = piece.end >= engineText.size;
        if (visitor(piece, textengine::GetParRecordAt(engineText, offset)) == PWVisitorStatus::Stop)
            return;
        offset = forward ? std::max(piece.end, offset + 1) : piece.start - 1;
    }
}

int PWMoveCaretBeforeMarkedRuns(PWEngineWrapper& text) {
    textengine::TextRecord& engineText = text.EngineRef();
    const int start = text.GetSelectionOffsets().start;
    if (start < engineText.size || !engineText.attributes.Has(textengine::TextAttribute::HideHiddenText))
        return start;
    int caret = start;
    PWWalkParagraphRuns(WalkDirection::Backward, {0, start}, text,
                        [&](const PWRange& run, const textengine::ParRecord& paragraph) {
                            if (!paragraph.canHide)
                                return PWVisitorStatus::Stop;
                            caret = std::max(run.start - 1, 0);
                            return PWVisitorStatus::Continue;
                        });
    // An empty last paragraph that shows is a place for the caret, whatever lies before it.
    if (caret == start || !textengine::GetParRecordAt(engineText, start).canHide)
        return start;
    textengine::SetSelectionRange(engineText, caret, caret);
    return caret;
}

bool PWIsSpaceAt(const PWRangeSpecAccessor& text, int offset) {
    const char16_t unit = text.GetCharAt(offset);
    return u_isspace(unit) || u_isWhitespace(unit);
}

bool PWIsWordBreakAt(const PWRangeSpecAccessor& text, int offset) {
    return PWIsSpaceAt(text, offset) || u_ispunct(text.GetCharAt(offset));
}
