#include "script/elements/PWCharacterElement.h"

#include "core/strings/PWStringUtils.h"

#include <algorithm>

std::string PWCharacterElement::StripExtension(std::string_view cue, bool trimStart) {
    std::string name(cue.substr(0, cue.find('(')));
    PWStringUtils::TrimRight(name);
    return trimStart ? TrimBlanks(name) : name;
}

std::string PWCharacterElement::GetExtension(std::string_view cue, bool trimEnd) {
    const std::size_t start = cue.rfind('(');
    return start == cue.npos ? std::string() : TrimBlanks(cue.substr(start), trimEnd);
}

std::string PWCharacterElement::GetNamePart() const {
    return TrimBlanks(Slice(0, GetNameEnd()));
}

std::string PWCharacterElement::GetExtensionPart() const {
    return GetExtension(Slice(0, GetLength()));
}

TextPart PWCharacterElement::PartAt(int offset) const {
    return offset <= GetNameEnd() ? TextPart::Name : TextPart::Extension;
}

int PWCharacterElement::PartEnd(int offset, bool keepBlanks) const {
    const int end = PartAt(offset) == TextPart::Name ? GetNameEnd() : GetLength();
    return keepBlanks ? end : BeforeSpaces(0, end);
}

bool PWCharacterElement::IsCaretAtOpenEnd(int offset) const {
    return offset == GetLength() && !GetExtensionPart().ends_with(')');
}

int PWCharacterElement::GetNameEnd() const {
    return static_cast<int>(std::min(GetText().find(u'('), GetText().size()));
}
