#include "text/scraps/PWEngineScrapText.h"

#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "text/PWStyledText.h"

#include <string_view>

std::uint32_t PWEngineScrapText::IdentityOf(const PWStyledText& text) {
    return static_cast<std::uint32_t>(std::hash<PWUUID>()(text.GetUUID()));
}

void PWEngineScrapText::SetSource(const PWStyledText& text, const PWGenericRange<int>& range) {
    mSourceIdentity = IdentityOf(text);
    mSourceRange = range;
}

bool PWEngineScrapText::IsFromText(const PWStyledText& text) const {
    return !mSourceRange.IsNull() && mSourceIdentity == IdentityOf(text);
}

bool PWEngineScrapText::IsPartialCopy() const {
    if (mOrigin == ScrapOrigin::Conversion || mOrigin == ScrapOrigin::TextField)
        return mState.partOfText;
    return !mState.wholeSentence && !(mState.startsAtParagraphStart && mState.endsAtParagraphEnd);
}

void PWEngineScrapText::TrimTrailingWhiteSpace() {
    constexpr std::u16string_view kWhiteSpace = u"\t\r ";
    if (mText) {
        int end = mText->GetLength();
        while (end > 0 && kWhiteSpace.find(mText->GetCharAt(end - 1)) != std::u16string_view::npos)
            --end;
        mText->RemoveRange(PWRangeSpec(end, mText->GetLength()));
    }
    mState.endsWithParagraphMark = false;
}

int PWEngineScrapText::PrepareInsertionPoint(PWStyledText& target, int offset) {
    const PWRangeSpec place(offset);
    const PWGenericRange<int> words = target.GetRange(PWParagraphRangeSpec(ParagraphMode::WithoutMark, place));
    if (!mState.endsWithParagraphMark)
        target.SetText("\r", place);
    if (offset != words.start && offset != words.end)
        target.SetText("\r", place);
    return offset == words.start ? offset : offset + 1;
}

void PWEngineScrapText::Read(PWIStream& stream) {
    PWEngineScrapBase::Read(stream);
    auto text = std::make_shared<PWStyledText>();
    stream >> *text >> mState >> mOrigin >> mSourceIdentity >> mSourceRange;
    mText = std::move(text);
}

void PWEngineScrapText::Write(PWOStream& stream) const {
    PWEngineScrapBase::Write(stream);
    if (mText)
        stream << *mText;
    else
        stream << pw::stream::kNoLength;
    stream << mState << mOrigin << mSourceIdentity << mSourceRange;
}
