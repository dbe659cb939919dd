#include "text/PWParagraphIterator.h"

#include "text/PWTextInterface.h"

PWParagraphIteratorImp::PWParagraphIteratorImp(const PWTextInterface& text, const PWTextPosition& position,
                                               bool pastEnd)
    : mText(&text), mRange(text.ResolveRange(PWParagraphRangeSpec(position))), mPastEnd(pastEnd) {}

void PWParagraphIteratorImp::Step() {
    mPastEnd = mPastEnd || mRange.end >= mText->GetLength();
    mRange = mText->ResolveRange(PWParagraphRangeSpec(PWRangeSpec(mRange.end)));
}

bool PWParagraphIteratorImp::operator==(const PWParagraphIteratorImp& other) const {
    return mPastEnd == other.mPastEnd && (mPastEnd || mRange == other.mRange);
}

PWParagraphIterator::PWParagraphIterator(const PWTextInterface& text, const PWTextPosition& position, bool pastEnd)
    : mImp(std::make_shared<PWParagraphIteratorImp>(text, position, pastEnd)) {}

PWParagraphIterator& PWParagraphIterator::Next() {
    mImp->Step();
    return *this;
}

PWParagraphIterator PWParagraphIterator::PostIncrement() {
    PWParagraphIterator former = *this;
    former.mImp = std::make_shared<PWParagraphIteratorImp>(*mImp);
    Next();
    return former;
}

PWParagraphIterator& PWParagraphIterator::Advance(int count) {
    for (; count > 0; --count)
        Next();
    return *this;
}

int pw::textinterface::CountParagraphs(PWParagraphIterator first, const PWParagraphIterator& last) {
    int count = 0;
    for (; first != last && !first.Get().IsPastEnd(); ++first)
        ++count;
    return count;
}
