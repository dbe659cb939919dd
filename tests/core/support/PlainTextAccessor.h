#pragma once

#include "core/ranges/PWRangeSpecAccessor.h"

#include <algorithm>
#include <string>

/// A string as a text for range specifications: one page, a line to a paragraph, a unit to each step across.
class PlainTextAccessor : public PWRangeSpecAccessor {
public:
    explicit PlainTextAccessor(std::u16string text) : mText(std::move(text)) {}

    void Select(int anchor, int caret) {
        mAnchor = anchor;
        mCaret = caret;
    }

    PWGenericRange<int> GetParagraphRangeByID(const PWUUID&) const override { return kNoRange; }
    PWGenericRange<int> GetParagraphRange(int offset) const override {
        const auto text = Between(u"\r", offset);
        return {text.start, std::min(text.end + 1, Length())};
    }
    PWGenericRange<int> GetWordRange(int offset) const override { return Between(u" \r", offset); }
    PWGenericRange<int> GetLineRange(int offset) const override { return GetParagraphRange(offset); }
    PWGenericRange<int> GetPageRange(int page) const override { return page == 0 ? GetWholeRange() : kNoRange; }
    PWGenericRange<int> GetSelectionOffsets() const override { return {std::min(mAnchor, mCaret), std::max(mAnchor, mCaret)}; }
    PWGenericRange<int> GetWholeRange() const override { return {0, Length()}; }
    PWGenericRange<int> GetVisibleRange() const override { return GetWholeRange(); }
    int OffsetAtPoint(const PWGenericPoint<int>& point) const override { return point.x; }
    int GetAnchorOffset() const override { return mAnchor; }
    char16_t GetCharAt(int offset) const override { return offset >= 0 && offset < Length() ? mText[offset] : u'\0'; }

private:
    int Length() const { return static_cast<int>(mText.size()); }

    PWGenericRange<int> Between(std::u16string_view breaks, int offset) const {
        const auto before = std::u16string_view(mText).substr(0, offset).find_last_of(breaks);
        return {static_cast<int>(before + 1), static_cast<int>(std::min(mText.find_first_of(breaks, offset), mText.size()))};
    }

    std::u16string mText;
    int mAnchor = 0;
    int mCaret = 0;
};
