#include "text/scraps/PWSmartCopyPasteState.h"

#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "text/PWSentence.h"
#include "text/PWStyledText.h"
#include "text/engine/PWParagraphRunWalk.h"

#include <array>

namespace {

using State = PWSmartCopyPasteState;
using textengine::chars::kParagraphBreak;

constexpr std::array kStreamedFlags{
    &State::startsAtParagraphStart, &State::endsAtParagraphEnd,    &State::separatorBefore,
    &State::separatorAfter,         &State::wholeSentence,         &State::startsWithParagraphMark,
    &State::endsWithParagraphMark,  &State::handlesParagraphMarks, &State::partOfText,
};

bool HoldsWholeSentence(const PWStyledText& text, const PWGenericRange<int>& range) {
    const PWSentence first = text.GetSentence(range.start);
    const PWSentence last = text.GetSentence(range.end);
    if (first.GetRange().start == range.start)
        return range.end >= first.GetTrimmedRange().end;
    if (const PWGenericRange<int> trimmed = last.GetTrimmedRange(); trimmed.end == range.end && !trimmed.IsEmpty())
        return last.GetRange().start >= range.start;
    return first.GetRange().end < last.GetRange().start;
}

} // namespace

PWSmartCopyPasteState::PWSmartCopyPasteState(const PWStyledText& text, const PWRangeSpec& spec) {
    const PWGenericRange<int> range = text.GetRange(spec);
    const PWGenericRange<int> paragraph = text.GetParagraphRange(range.start);
    const PWGenericRange<int> lastWords =
        text.GetRange(PWParagraphRangeSpec(ParagraphMode::WithoutMark, PWRangeSpec(range.end)));

    startsAtParagraphStart = range.start == paragraph.start;
    endsAtParagraphEnd = range.end == paragraph.end || range.end == lastWords.end;
    separatorBefore = range.start == 0 || PWIsWordBreakAt(text, range.start - 1);
    separatorAfter = range.end >= text.GetLength() || PWIsWordBreakAt(text, range.end);
    wholeSentence = HoldsWholeSentence(text, range);
    startsWithParagraphMark = text.GetCharAt(range.start) == kParagraphBreak;
    endsWithParagraphMark = range.end > 0 && text.GetCharAt(range.end - 1) == kParagraphBreak;
    partOfText = range != text.GetWholeRange();
}

void PWSmartCopyPasteState::Read(PWIStream& stream) {
    for (const auto flag : kStreamedFlags)
        stream >> this->*flag;
}

void PWSmartCopyPasteState::Write(PWOStream& stream) const {
    for (const auto flag : kStreamedFlags)
        stream << this->*flag;
}
