#include "editing/find/PWTextPattern.h"

#include "core/strings/PWStringUtils.h"

#include <unicode/uchar.h>

PWTextPattern::PWTextPattern(const FindQuery& query)
    : mMatchCase(query.matchCase), mWholeWord(query.wholeWord), mUnits(PWStringUtils::GetWStringFromUTF8(query.text)) {
    // Unit by unit like the text, or a sharp s would grow into two letters and never find itself.
    for (char16_t& unit : mUnits)
        unit = Fold(unit);
    BuildSkipTable();
}

char16_t PWTextPattern::Fold(char16_t unit) const {
    if (unit == u'‘' || unit == u'’')
        return u'\'';
    if (unit == u'“' || unit == u'”')
        return u'"';
    // The one-letter mapping: the first letter of a longer one would make a sharp s find every s.
    return mMatchCase ? unit : static_cast<char16_t>(u_toupper(unit));
}

void PWTextPattern::BuildSkipTable() {
    const int last = GetLength() - 1;
    for (int index = 0; index < last; ++index)
        mSkips[mUnits[index]] = last - index;
}

bool PWTextPattern::OccursAt(const Reader& read, int offset) const {
    int index = GetLength() - 1;
    while (index >= 0 && CharsMatch(read(offset + index), mUnits[index]))
        --index;
    return index < 0;
}

int PWTextPattern::SearchForward(const Reader& read, const PWRange& range) const {
    for (int offset = range.start; offset <= range.end - GetLength();) {
        if (OccursAt(read, offset))
            return offset;
        const auto skip = mSkips.find(Fold(read(offset + GetLength() - 1)));
        offset += skip == mSkips.end() ? GetLength() : skip->second;
    }
    return kNotFound;
}

int PWTextPattern::SearchBackward(const Reader& read, const PWRange& range) const {
    for (int offset = range.end - GetLength(); offset >= range.start; --offset) {
        if (OccursAt(read, offset))
            return offset;
    }
    return kNotFound;
}
