#include "text/scraps/PWEngineScrapText.h"

#include "core/errors/PWException.h"
#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "text/PWStyledText.h"
#include "text/embeds/PWEmbeddedTextRef.h"

#include <string_view>

namespace {

/// Throws for damage that would otherwise show only once the text is pasted.
void CheckSoundness(PWStyledText& text) {
    // Damaged styles can run a paragraph's mark into what follows, and walks over paragraphs then never get past it.
    for (int offset = 1; offset <= text.GetLength(); ++offset) {
        if (text.GetCharAt(offset - 1) == u'\r' && text.GetParagraphRange(offset).start < offset)
            throw PWCorruptedFileException();
    }

    // Objects are decoded when they are needed, so a damaged one would fail every later save.
    text.ForEachEmbeddedRef(WalkDirection::Forward, PWDocumentRangeSpec(),
                            [&text](const PWEmbeddedRef& reference, int) {
                                const std::unique_ptr<PWEmbeddedRef> object = reference.Load(&text);
                                if (const auto* holder = dynamic_cast<const PWEmbeddedTextRef*>(object.get()))
                                    CheckSoundness(*holder->GetText());
                            });
}

} // namespace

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
    CheckSoundness(*text);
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
