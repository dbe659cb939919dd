#include "panes/keys/CaretMotions.h"

#include "core/strings/Ascii.h"
#include "text/PWStyledText.h"

#include <algorithm>
#include <unicode/uchar.h>

namespace {

PWRange ParagraphAt(const PWStyledText& text, int offset) {
    return text.ResolveRange(PWParagraphRangeSpec(ParagraphMode::WithoutMark, PWRangeSpec(offset)));
}

PWRange LineAt(const PWStyledText& text, int offset) {
    return text.ResolveRange(PWLineRangeSpec(PWRangeSpec(offset)));
}

bool IsWordSpace(char16_t unit) {
    return unit != u'\r' && u_isUWhiteSpace(unit);
}

/// Apostrophes, straight or curly, belong to their words.
bool IsWordPunctuation(char16_t unit) {
    if (unit == u'\'' || unit == u'\u2018' || unit == u'\u2019')
        return false;
    return ascii::IsPunct(unit) || u_ispunct(unit);
}

bool IsWordCharacter(char16_t unit) {
    return !IsWordSpace(unit) && !IsWordPunctuation(unit);
}

using CharacterTest = bool (*)(char16_t);

int SkipForward(const PWStyledText& text, int offset, int limit, CharacterTest test) {
    while (offset < limit && test(text.GetCharAt(offset)))
        offset = std::max(offset + 1, text.GetAdjacentCharacterRange(offset, WalkDirection::Forward).end);
    return offset;
}

int SkipBack(const PWStyledText& text, int offset, int limit, CharacterTest test) {
    while (offset > limit && test(text.GetCharAt(offset - 1)))
        offset = std::min(offset - 1, text.GetAdjacentCharacterRange(offset, WalkDirection::Backward).start);
    return offset;
}

int WordEnd(const PWStyledText& text, int offset) {
    return SkipForward(text, offset, ParagraphAt(text, offset).end, IsWordCharacter);
}

int KeepOnLine(const PWStyledText& text, int end) {
    const char16_t next = text.GetCharAt(end);
    if (end == text.GetLength() || next == u'\r' || next == u'\n' || next == u' ')
        return end;
    return text.GetAdjacentCharacterRange(end, WalkDirection::Backward).start;
}

} // namespace

namespace motions {

int DocumentStart(const PWStyledText& /*text*/, int /*offset*/) {
    return 0;
}

int DocumentEnd(const PWStyledText& text, int /*offset*/) {
    return text.GetLength();
}

int LineStart(const PWStyledText& text, int offset) {
    return LineAt(text, offset).start;
}

int LineEnd(const PWStyledText& text, int offset) {
    return KeepOnLine(text, LineAt(text, offset).end);
}

int TrimmedLineEnd(const PWStyledText& text, int offset) {
    const PWRange line = LineAt(text, offset);
    const int end = SkipBack(text, line.end, line.start, IsWordSpace);
    return end < line.end ? end : KeepOnLine(text, end);
}

int NextWordStart(const PWStyledText& text, int offset) {
    const int limit = ParagraphAt(text, offset).end;
    if (offset >= limit)
        return std::min(offset + 1, text.GetLength());
    int end = WordEnd(text, offset);
    if (end == offset)
        end = SkipForward(text, offset, limit, IsWordPunctuation);
    return SkipForward(text, end, limit, IsWordSpace);
}

int PreviousWordStart(const PWStyledText& text, int offset) {
    const int limit = ParagraphAt(text, offset).start;
    if (offset <= limit)
        return std::max(offset - 1, 0);
    const int end = SkipBack(text, offset, limit, IsWordSpace);
    const int start = SkipBack(text, end, limit, IsWordPunctuation);
    return start < end ? start : SkipBack(text, end, limit, IsWordCharacter);
}

int NextWordEnd(const PWStyledText& text, int offset) {
    if (const int end = WordEnd(text, offset); end != offset)
        return end;
    const int start = NextWordStart(text, offset);
    return WordEnd(text, start == ParagraphAt(text, start).end ? NextParagraphStart(text, start) : start);
}

int NextParagraphStart(const PWStyledText& text, int offset) {
    return std::min(ParagraphAt(text, offset).end + 1, text.GetLength());
}

int PreviousParagraphStart(const PWStyledText& text, int offset) {
    return ParagraphAt(text, std::max(offset - 1, 0)).start;
}

int NextParagraphEnd(const PWStyledText& text, int offset) {
    const int end = ParagraphAt(text, offset).end;
    return offset < end ? end : ParagraphAt(text, NextParagraphStart(text, offset)).end;
}

} // namespace motions
