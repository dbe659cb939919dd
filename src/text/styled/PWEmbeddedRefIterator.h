#pragma once

#include "text/TextTypes.h"
#include "text/embeds/PWEmbeddedRef.h"

class PWEngineWrapper;

/// Finds the embedded objects of a text. When there is none the reference is empty and the offset is `kNone`.
class PWEmbeddedRefIterator {
public:
    static constexpr int kNone = -1;

    explicit PWEmbeddedRefIterator(const PWEngineWrapper& text) : mText(text) {}

    /// The first object after the offset or the last before it; the offset becomes the object's.
    [[nodiscard]] PWEmbeddedRef Next(WalkDirection direction, int& offset) const;
    /// The first or the last object that the range touches; the start or the end of the range becomes its offset.
    [[nodiscard]] PWEmbeddedRef Next(WalkDirection direction, PWRange& range) const;

private:
    const PWEngineWrapper& mText;
};
