#pragma once

#include "text/TextTypes.h"

#include <memory>

class PWTextInterface;
class PWTextPosition;

/// Where a walk over the paragraphs of a text stands. The text must outlive it.
class PWParagraphIteratorImp {
public:
    PWParagraphIteratorImp(const PWTextInterface& text, const PWTextPosition& position, bool pastEnd);

    /// The paragraph, with its mark.
    [[nodiscard]] const PWRange& GetRange() const { return mRange; }
    [[nodiscard]] bool IsPastEnd() const { return mPastEnd; }
    void Step();
    /// All positions past the end are one.
    bool operator==(const PWParagraphIteratorImp& other) const;

private:
    const PWTextInterface* mText;
    PWRange mRange;
    bool mPastEnd;
};

/// Walks the paragraphs from a position to the end of the text. Copies share their position.
class PWParagraphIterator {
public:
    PWParagraphIterator(const PWTextInterface& text, const PWTextPosition& position, bool pastEnd = false);

    [[nodiscard]] const PWParagraphIteratorImp& Get() const { return *mImp; }
    const PWRange& operator*() const { return mImp->GetRange(); }

    PWParagraphIterator& Next();
    PWParagraphIterator& operator++() { return Next(); }
    /// Steps, and returns an iterator of its own on the paragraph that was left.
    PWParagraphIterator PostIncrement();
    PWParagraphIterator& Advance(int count);

    bool operator==(const PWParagraphIterator& other) const { return *mImp == *other.mImp; }

private:
    std::shared_ptr<PWParagraphIteratorImp> mImp;
};

namespace pw::textinterface {
/// Steps `first`, and so its copies, up to `last`, and returns how many steps that took.
int CountParagraphs(PWParagraphIterator first, const PWParagraphIterator& last);
} // namespace pw::textinterface
