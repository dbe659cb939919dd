#include "core/ranges/RangeSpecs.h"

#include "core/strings/Ascii.h"

namespace {

using Range = PWGenericRange<int>;

/// Every paragraph but the last has a mark; the last may or may not.
Range InMode(ParagraphMode mode, Range paragraph, const PWRangeSpecAccessor& text) {
    if (mode == ParagraphMode::WithMark || paragraph.IsEmpty())
        return paragraph;
    if (paragraph.end != text.GetWholeRange().end || text.GetCharAt(paragraph.end - 1) == u'\r')
        --paragraph.end;
    return paragraph;
}

Range GetParagraphText(const PWRangeSpecAccessor& text, int offset) {
    return InMode(ParagraphMode::WithoutMark, text.GetParagraphRange(offset), text);
}

int SkipSpaces(const PWRangeSpecAccessor& text, int offset, int limit) {
    while (offset < limit && text.GetCharAt(offset) == u' ')
        ++offset;
    return offset;
}

/// Behind the last terminator and spaces that end before the offset.
int FindSentenceStart(const PWRangeSpecAccessor& text, const Range& paragraph, int offset) {
    int start = paragraph.start;
    for (int i = start; i < std::min(offset, paragraph.end); ++i) {
        if (!ascii::IsSentenceEnd(text.GetCharAt(i)))
            continue;
        const int behindTerminator = i + 1;
        i = SkipSpaces(text, behindTerminator, offset);
        if (i > behindTerminator && i < offset)
            start = i;
    }
    return start;
}

/// Behind the first terminator after the offset, and its spaces.
int FindSentenceEnd(const PWRangeSpecAccessor& text, const Range& paragraph, int offset) {
    for (int i = offset + 1; i < paragraph.end; ++i) {
        if (ascii::IsSentenceEnd(text.GetCharAt(i))) {
            const int next = SkipSpaces(text, i + 1, paragraph.end);
            return next < paragraph.end ? next : i + 1;
        }
    }
    return paragraph.end == text.GetWholeRange().end ? paragraph.end : paragraph.end - 1;
}

} // namespace

Range PWDocumentRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    return {0, text.GetWholeRange().end};
}

Range PWSelectionRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    return text.GetSelectionOffsets();
}

Range PWVisibleRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    return text.GetVisibleRange();
}

Range PWPageRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    return text.GetPageRange(mPage);
}

Range PWRectangleRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    const int start = text.OffsetAtPoint(mRect.GetTopLeft());
    const bool isPoint = mRect.width == 0 && mRect.height == 0;
    return {start, isPoint ? start : text.OffsetAtPoint(mRect.GetBottomRight())};
}

Range PWAnchoredRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    const Range selection = text.GetSelectionOffsets();
    const SelectionEnd atStart = selection.start < text.GetAnchorOffset() ? SelectionEnd::Active : SelectionEnd::Anchor;
    const int offset = mEnd == atStart ? selection.start : selection.end;
    return {offset, offset};
}

Range PWCharacterRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    const int start = ResolveInner(text).start;
    return start == kNoRange.start ? kNoRange : Range(start, start + 1);
}

Range PWWordRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    const Range inner = ResolveInner(text);
    const Range word = text.GetWordRange(inner.start);
    const bool inside = inner.start > word.start && inner.end < word.end;
    return mInsideOnly && inner.IsEmpty() && !inside ? inner : word;
}

Range PWLineRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    const int offset = ResolveInner(text).start;
    if (const Range paragraph = text.GetParagraphRange(offset); paragraph.IsEmpty())
        return paragraph;
    Range line = text.GetLineRange(std::min(offset, text.GetWholeRange().end - 1));
    if (!line.IsEmpty()) {
        if (const char16_t last = text.GetCharAt(line.end - 1); last == u'\n' || last == u'\r')
            --line.end;
    }
    return line;
}

Range PWSentenceRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    const int offset = ResolveInner(text).start;
    if (offset == kNoRange.start)
        return kNoRange;
    const Range paragraph = text.GetParagraphRange(offset);
    return {FindSentenceStart(text, paragraph, offset), FindSentenceEnd(text, paragraph, offset)};
}

Range PWParagraphRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    return InMode(mMode, text.GetParagraphRange(ResolveInner(text).start), text);
}

Range ParagraphIDRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    return InMode(mMode, text.GetParagraphRangeByID(mIdentifier), text);
}

Range PWSmartExtendRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    Range range = ResolveInner(text);
    const Range whole = text.GetWholeRange();
    if (range == whole || range.start == kNoRange.start)
        return range;

    const Range first = GetParagraphText(text, range.start);
    const int lastEnd = range.end > first.end ? GetParagraphText(text, range.end).end : first.end;
    // The start of the text is a boundary like a line break.
    const char16_t before = range.start == 0 ? u'\n' : text.GetCharAt(range.start - 1);
    const char16_t after = text.GetCharAt(range.end);

    const bool takesMark = mIncludeParagraphMark && lastEnd < whole.end && range == Range(first.start, lastEnd);
    const bool takesBlankAfter =
        (ascii::IsPunct(before) || ascii::IsSpace(before)) && ascii::IsSpace(after) && range.end != lastEnd;
    if (takesMark || takesBlankAfter)
        ++range.end;
    else if ((before == u' ' && ascii::IsPunct(after)) || before == u'\t')
        --range.start;
    return range;
}

namespace pw::textinterface::range {

const PWSelectionRangeSpec SELECTION;
const PWDocumentRangeSpec DOCUMENT;
const PWRangeSpecStartOrEnd START_OF_DOCUMENT(RangeEnd::Start, DOCUMENT);
const PWRangeSpecStartOrEnd END_OF_DOCUMENT(RangeEnd::End, DOCUMENT);
const PWParagraphRangeSpec PARAGRAPH(ParagraphMode::WithMark, SELECTION);
const PWRangeSpecStartOrEnd START_OF_PARAGRAPH(RangeEnd::Start, PARAGRAPH);
const PWRangeSpecStartOrEnd END_OF_PARAGRAPH(RangeEnd::End, PARAGRAPH);
const PWParagraphRangeSpec PARAGRAPH_TEXT(ParagraphMode::WithoutMark, SELECTION);
const PWRangeSpecStartOrEnd START_OF_PARAGRAPH_TEXT(RangeEnd::Start, PARAGRAPH_TEXT);
const PWRangeSpecStartOrEnd END_OF_PARAGRAPH_TEXT(RangeEnd::End, PARAGRAPH_TEXT);
const PWSentenceRangeSpec SENTENCE(SELECTION);
const PWTextPosition SELECTION_START(RangeEnd::Start, SELECTION);
const PWTextPosition SELECTION_END(RangeEnd::End, SELECTION);
const PWTextPosition SELECTION_ANCHOR(RangeEnd::Start, PWAnchoredRangeSpec(SelectionEnd::Anchor));
const PWTextPosition SELECTION_ACTIVE_END(RangeEnd::Start, PWAnchoredRangeSpec(SelectionEnd::Active));

} // namespace pw::textinterface::range
