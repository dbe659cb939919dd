#pragma once

#include "text/PWTextInterface.h"

/// A resolved range together with its text, which must outlive it.
class PWTextRange {
public:
    /// The selection, with the flag that the text keeps for its end.
    explicit PWTextRange(const PWTextInterface& text)
        : mText(text), mRange(text.ResolveRange(pw::textinterface::range::SELECTION)) {}
    /// Only the offsets: whatever the flag meant to the specification, it means nothing here.
    PWTextRange(const PWTextInterface& text, const PWRangeSpec& range)
        : mText(text), mRange(WithoutFlag(text.ResolveRange(range))) {}

    [[nodiscard]] const PWRange& GetRange() const { return mRange; }
    [[nodiscard]] bool StartsAtZero() const { return mRange.start == 0; }
    [[nodiscard]] PWRange GetStartParagraphRange() const { return ParagraphAt(mRange.start); }
    [[nodiscard]] PWRange GetEndParagraphRange() const { return ParagraphAt(mRange.end); }
    [[nodiscard]] bool StartsWithReturn() const { return HasReturnAt(mRange.start); }
    [[nodiscard]] bool EndsWithReturn() const { return HasReturnAt(mRange.end - 1); }
    [[nodiscard]] bool EndParagraphIsLast() const { return GetEndParagraphRange().end == mText.GetLength(); }

private:
    [[nodiscard]] static PWRange WithoutFlag(const PWRange& range) { return {range.start, range.end}; }
    [[nodiscard]] PWRange ParagraphAt(int offset) const {
        return mText.ResolveRange(PWParagraphRangeSpec(PWRangeSpec(offset)));
    }
    [[nodiscard]] bool HasReturnAt(int offset) const {
        return !mRange.IsEmpty() && mText.GetCharacterAt(offset) == u'\r';
    }

    const PWTextInterface& mText;
    PWRange mRange;
};
