#include "text/input/PWAutoCapitalizer.h"

#include "core/ranges/PWRangeSpecAccessor.h"
#include "core/strings/PWStringUtils.h"
#include "tables/keys/CoreStrings.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <utility>

namespace {

bool IsWordCharacter(char16_t character) {
    return character == u'.' || u_isalnum(character);
}

/// The word that ends last in the text, full stops included; it is taken off the text.
std::u16string_view TakeLastWord(std::u16string_view& text) {
    const auto last = std::find_if(text.rbegin(), text.rend(), IsWordCharacter);
    const auto beforeFirst = std::find_if_not(last, text.rend(), IsWordCharacter);
    const std::u16string_view word(beforeFirst.base(), last.base());
    text = {text.begin(), beforeFirst.base()};
    return word;
}

} // namespace

bool PWAutoCapitalizer::IsAbbreviation(std::u16string_view text) {
    static const std::u16string abbreviations =
        PWStringUtils::GetWStringFromUTF8(strings::kSentenceAbbreviations.GetString());
    const std::u16string_view word = TakeLastWord(text);
    for (std::u16string_view rest = abbreviations; !word.empty() && !rest.empty();) {
        if (PWStringUtils::EqualsNoCase(word, TakeLastWord(rest)))
            return true;
    }
    return false;
}

bool PWAutoCapitalizer::WantsCapital(char16_t character, const PWRangeSpecAccessor& text) {
    const PWGenericRange<int> selection = text.GetSelectionOffsets();
    // A key typed over a selection lands where the selection starts, so that is where a paragraph must start.
    const bool startsParagraph = text.GetParagraphRange(selection.start).start == selection.start;
    const bool caretMoved = std::exchange(mLastOffset, selection.start) + 1 != selection.start;
    if (startsParagraph || caretMoved) {
        Reset();
        Feed(text.GetCharAt(selection.start - 1));
    }
    const bool startsSentence = Feed(character);
    return u_islower(character) && (startsParagraph || startsSentence);
}

void PWAutoCapitalizer::Reset() {
    mState = State::InSentence;
    mTyped.clear();
}

bool PWAutoCapitalizer::Feed(char16_t character) {
    const bool isSpace = character == u' ';
    const bool isPeriod = character == u'.';
    switch (mState) {
    case State::InSentence:
        if (isPeriod)
            mState = State::AfterPeriod;
        else if (character == u'!' || character == u'?')
            mState = State::AfterExclamation;
        break;
    case State::AfterPeriod:
        mState = isSpace ? State::AfterPeriodAndSpace : isPeriod ? State::AfterTwoPeriods : State::InSentence;
        break;
    case State::AfterTwoPeriods:
        mState = State::InSentence;
        break;
    case State::AfterExclamation:
        if (isSpace)
            mState = State::NewSentence;
        break;
    case State::AfterPeriodAndSpace:
    case State::NewSentence:
        if (isSpace) {
            mState = State::NewSentence;
            break;
        }
        const bool startsSentence = mState == State::NewSentence || !IsAbbreviation(mTyped);
        Reset();
        mTyped += character;
        return startsSentence;
    }
    mTyped += character;
    return false;
}
