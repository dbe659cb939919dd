#include "text/PWWordIterator.h"

#include "core/strings/PWStringUtils.h"
#include "text/PWTextInterface.h"

#include <algorithm>
#include <array>

namespace {

// The C1 values 0x93, 0x94, 0x96 and 0x97 are where older files kept curly quotes and dashes.
constexpr std::array<char16_t, 30> kSeparators = {
    u' ', u'\n',   u'\t',   u'/',      u'`',      u'~',    u'@',    u'#',      u'^',      u'&',
    u'*', u'(',    u')',    u'=',      u'+',      u'"',    u'{',    u'}',      u'[',      u']',
    u'|', u'\x96', u'\x97', u'\x2013', u'\x2014', u'\x93', u'\x94', u'\x201C', u'\x201D', u'\0',
};

constexpr char16_t kParagraphMark = u'\r';

char16_t Straightened(char16_t character) {
    switch (character) {
    case u'\x2018':
    case u'\x2019':
        return u'\'';
    case u'\x201C':
    case u'\x201D':
        return u'"';
    default:
        return character;
    }
}

} // namespace

bool PWWordIterator::IsSeparator(char16_t character) {
    return std::find(kSeparators.begin(), kSeparators.end(), character) != kSeparators.end();
}

PWWordIterator::Word PWWordIterator::GetNextWord(int offset) const {
    const int length = mText.GetLength();
    if (offset < 0 || offset >= length)
        return {.start = std::clamp(offset, 0, length), .end = std::clamp(offset, 0, length)};

    int start = offset;
    while (start < length && IsSeparator(mText.GetCharacterAt(start)))
        ++start;
    if (start >= length)
        return {.start = length, .end = length};

    std::u16string characters;
    int end = start;
    while (end < length && end - start < kMaxWordLength) {
        const char16_t character = mText.GetCharacterAt(end);
        if (IsSeparator(character))
            break;
        if (PWStringUtils::IsHighSurrogate(character) && end - start + 1 == kMaxWordLength)
            break;
        characters += Straightened(character);
        ++end;
        if (character == kParagraphMark)
            break;
    }
    return {.text = PWStringUtils::GetUTF8FromWideChars(characters), .start = start, .end = end, .found = true};
}
