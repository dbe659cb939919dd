#include "text/PWTextInterface.h"

PWParagraphIterator PWTextInterface::GetParagraphIteratorAt(const PWTextPosition& position) const {
    return {*this, position};
}

PWParagraphIterator PWTextInterface::GetParagraphEndIterator() const {
    return {*this, PWTextPosition(0), true};
}

PWRange PWTextInterface::GetParagraphRangeByNumber(int number) const {
    const PWParagraphIterator end = GetParagraphEndIterator();
    for (PWParagraphIterator paragraph = GetParagraphIteratorAt(PWTextPosition(0)); paragraph != end; ++paragraph) {
        if (number-- == 0)
            return *paragraph;
    }
    return kNoRange;
}
