#include "text/styled/PWEmbeddedRefIterator.h"

#include "core/ranges/PWRangeSpec.h"
#include "text/engine/PWEngineWrapper.h"
#include "text/styled/PWStyleWalker.h"

PWEmbeddedRef PWEmbeddedRefIterator::Next(WalkDirection direction, int& offset) const {
    const bool forward = direction == WalkDirection::Forward;
    PWRange range = forward ? PWRange(offset, mText.GetWholeRange().end) : PWRange(0, offset);
    PWEmbeddedRef object = Next(direction, range);
    offset = forward ? range.start : range.end;
    return object;
}

PWEmbeddedRef PWEmbeddedRefIterator::Next(WalkDirection direction, PWRange& range) const {
    const bool forward = direction == WalkDirection::Forward;
    int& found = forward ? range.start : range.end;
    for (PWStyleWalker run(mText, range); forward ? run.Current() : run.Previous();) {
        if (!run.GetStyleRef())
            continue;
        // Copies of one object that stand side by side share a run.
        const int touched = forward ? run.GetClippedRange().start : run.GetClippedRange().end - 1;
        found = touched - (touched - run.GetStyleRunStart()) % PWEmbeddedRef::kLength;
        return PWEmbeddedRef(run.GetStyleRef());
    }
    found = kNone;
    return {};
}
