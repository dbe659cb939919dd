#include "script/elements/PWTextElement.h"

#include "core/strings/PWStringUtils.h"
#include "script/text/PWSPText.h"

PWTextElement::PWTextElement(const PWSPText& text) : mText(text.GetWideText(pw::textinterface::range::PARAGRAPH_TEXT)) {}

std::string PWTextElement::TrimBlanks(std::string_view text, bool trimEnd) {
    std::string trimmed(text);
    PWStringUtils::TrimLeft(trimmed);
    if (trimEnd)
        PWStringUtils::TrimRight(trimmed);
    return trimmed;
}

std::string PWTextElement::Slice(int start, int end) const {
    return PWStringUtils::GetUTF8FromWideChars(std::u16string_view(mText).substr(start, end - start));
}

int PWTextElement::BeforeSpaces(int start, int end) const {
    while (end > start && mText[end - 1] == u' ')
        --end;
    return end;
}
