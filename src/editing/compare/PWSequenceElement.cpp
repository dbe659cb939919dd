#include "editing/compare/PWSequenceElement.h"

#include "core/ranges/RangeSpecs.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "text/TextTypes.h"

#include <algorithm>

namespace {

/// Characters as typed, not as a capitals style shows them, and without the marks of embedded objects.
constexpr PWTextOptions kComparedText = kWithoutEmbeds;

int GetTextEnd(const PWSPText& text) {
    return text.GetLength();
}

PWGenericRange<int> FindWordAt(const PWSPText& text, int offset) {
    return text.ResolveRange(PWWordRangeSpec(PWRangeSpec(offset)));
}

} // namespace

PWSequenceElement::PWSequenceElement(PWScript* script, int /*offset*/, int state) : mScript(script), mState(state) {}

void PWSequenceElement::Set(const PWGenericRange<int>& range, std::string text) {
    mRange = range;
    mText = std::move(text);
}

PWParagraphElement::PWParagraphElement(PWScript* script, int offset, int state)
    : PWSequenceElement(script, offset, state) {
    const PWSPText& text = *script->GetText();
    const PWRangeSpec at(offset);
    Set(text.ResolveRange(PWParagraphRangeSpec(ParagraphMode::WithMark, at)),
        text.GetTextOfRange(PWParagraphRangeSpec(ParagraphMode::WithoutMark, at), kComparedText));
}

PWWordElement::PWWordElement(PWScript* script, int offset, int state) : PWSequenceElement(script, offset, state) {
    const PWSPText& text = *script->GetText();
    const int textEnd = GetTextEnd(text);
    PWGenericRange<int> range = FindWordAt(text, offset);
    if (range.IsNull() || range.end <= offset)
        range = FindWordAt(text, offset + 1);
    if (range.IsNull() || range.start > offset)
        range = PWGenericRange<int>(offset, range.IsNull() ? offset + 1 : range.start);
    range.start = offset;
    // However the text finds its words, an element moves the walk on.
    range.end = std::clamp(range.end, std::min(offset + 1, textEnd), std::max(textEnd, offset));
    while (range.end < textEnd && text.GetCharacterAt(range.end) == u' ')
        ++range.end;
    Set(range, text.GetTextOfRange(PWRangeSpec(range), kComparedText));
}

PWWordElement PWWordElement::MakeTextEnd(PWScript* script, int offset, int state) {
    PWWordElement element(script, state);
    element.Set(PWGenericRange<int>(offset, offset), "\r");
    element.SetLast(true);
    return element;
}
