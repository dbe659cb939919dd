#include "script/elements/PWSceneHeading.h"

#include "core/strings/PWStringUtils.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"

#include <unicode/uchar.h>

#include <algorithm>

using PWStringUtils::GetUTF8FromWideChars;
using PWStringUtils::GetWStringFromUTF8;

namespace {

using Span = PWGenericRange<int>;
constexpr std::size_t kNowhere = std::u16string_view::npos;

Span MakeSpan(std::size_t start, std::size_t length) {
    return {static_cast<int>(start), static_cast<int>(start + length)};
}

bool IsLetterOrDigit(char16_t unit) {
    return u_isalnum(unit) || PWStringUtils::IsHighSurrogate(unit) || PWStringUtils::IsLowSurrogate(unit);
}

/// The beginning of a separator with which the text ends; else the empty span there. Blanks alone begin none.
Span FindUnfinishedSeparator(std::u16string_view text, std::u16string_view separator) {
    for (std::u16string_view typed = separator; typed.find_first_not_of(u' ') != kNowhere; typed.remove_suffix(1)) {
        if (text.ends_with(typed))
            return MakeSpan(text.size() - typed.size(), typed.size());
    }
    return MakeSpan(text.size(), 0);
}

Span FindIntroSeparator(std::u16string_view text, std::u16string_view separator, const std::vector<std::string>& intros) {
    std::size_t from = 0;
    for (const std::string& known : intros) {
        const std::u16string intro = GetWStringFromUTF8(known);
        if (PWStringUtils::EqualsNoCase(text.substr(0, intro.size()), intro))
            from = std::max(from, intro.size());
    }
    const std::size_t found = separator.empty() ? kNowhere : text.find(separator, from);
    return found != kNowhere ? MakeSpan(found, separator.size()) : FindUnfinishedSeparator(text, separator);
}

/// In what follows the intro's separator.
Span FindTimeSeparator(std::u16string_view text, std::u16string_view separator, const std::vector<std::string>& locations) {
    const auto isText = [&](const std::string& known) { return PWStringUtils::EqualsNoCase(text, GetWStringFromUTF8(known)); };
    if (separator.empty() || std::ranges::any_of(locations, isText))
        return MakeSpan(text.size(), 0);
    if (const Span unfinished = FindUnfinishedSeparator(text, separator); !unfinished.IsEmpty())
        return unfinished;
    const std::size_t found = text.rfind(separator);
    return found != kNowhere ? MakeSpan(found, separator.size()) : MakeSpan(text.size(), 0);
}

std::vector<std::string> NamesHolding(const std::vector<PWNameObject>& list, const std::string& separator) {
    std::vector<std::string> names;
    for (const PWNameObject& entry : list) {
        if (std::string name = entry.GetName(); name.find(separator) != name.npos)
            names.push_back(std::move(name));
    }
    return names;
}

PWSceneHeading::Vocabulary VocabularyOf(const PWSPText& text) {
    const PWTypewiseLists& lists = text.GetData();
    return {.introSeparator = lists.sceneIntroSeparator,
            .timeSeparator = lists.timeOfDaySeparator,
            .intros = NamesHolding(lists.sceneIntros, lists.sceneIntroSeparator),
            .locations = NamesHolding(lists.locations, lists.timeOfDaySeparator)};
}

} // namespace

PWSceneHeading::PWSceneHeading(const PWSPText& text) : PWTextElement(text) {
    Parse(VocabularyOf(text));
}

PWSceneHeading::PWSceneHeading(const PWSPText& text, std::u16string heading) : PWSceneHeading(std::move(heading), VocabularyOf(text)) {}

PWSceneHeading::PWSceneHeading(std::u16string heading, const Vocabulary& vocabulary) : PWTextElement(std::move(heading)) {
    Parse(vocabulary);
}

void PWSceneHeading::Parse(const Vocabulary& vocabulary) {
    mIntroSeparator = GetWStringFromUTF8(vocabulary.introSeparator);
    mTimeSeparator = GetWStringFromUTF8(vocabulary.timeSeparator);

    const std::u16string_view text = GetText();
    const Span first = FindIntroSeparator(text, mIntroSeparator, vocabulary.intros);
    const Span second = FindTimeSeparator(text.substr(first.end), mTimeSeparator, vocabulary.locations);
    mIntro = {0, first.start};
    mLocation = {first.end, first.end + second.start};
    mTime = {first.end + second.end, GetLength()};
}

std::string PWSceneHeading::ExtractIntro(std::string_view heading, std::string_view introSeparator, bool trim) {
    const std::size_t end = heading.find(introSeparator);
    std::u16string intro = GetWStringFromUTF8(heading.substr(0, end));
    while (trim && !intro.empty() && !IsLetterOrDigit(intro.back()))
        intro.pop_back();
    return GetUTF8FromWideChars(intro);
}

std::string PWSceneHeading::ExtractLocation(std::string_view heading, std::string_view introSeparator, std::string_view timeSeparator, bool trim) {
    const std::size_t separator = heading.find(introSeparator);
    if (separator == heading.npos || separator == 0)
        return {};
    const std::u16string rest = GetWStringFromUTF8(heading.substr(separator));
    std::string location = GetUTF8FromWideChars({std::ranges::find_if(rest, IsLetterOrDigit), rest.end()});
    location.erase(std::min(location.rfind(timeSeparator), location.size()));
    return TrimBlanks(location, trim);
}

std::string PWSceneHeading::ExtractTimeOfDay(std::string_view heading, std::string_view timeSeparator, bool trim) {
    const std::size_t separator = heading.rfind(timeSeparator);
    return separator == heading.npos ? std::string() : TrimBlanks(heading.substr(separator + timeSeparator.size()), trim);
}

PWGenericRange<int> PWSceneHeading::GetPartRange(TextPart part) const {
    return part == TextPart::Intro ? mIntro : part == TextPart::Location ? mLocation : mTime;
}

TextPart PWSceneHeading::PartAt(int offset) const {
    if (offset <= mIntro.end)
        return TextPart::Intro;
    return offset > mLocation.end ? TextPart::TimeOfDay : TextPart::Location;
}

TextPart PWSceneHeading::NextPart(int offset) const {
    if (GetLocationPart().empty() || offset <= mLocation.start)
        return TextPart::Location;
    return mTime.IsEmpty() ? TextPart::TimeOfDay : TextPart::Transition;
}

int PWSceneHeading::PartEnd(int offset, bool keepBlanks) const {
    const Span part = GetPartRange(PartAt(offset));
    return keepBlanks ? part.end : BeforeSpaces(part.start, part.end);
}

bool PWSceneHeading::IsCaretAtOpenEnd(int offset) const {
    return mTime.IsEmpty() && (offset == mLocation.end || offset == mTime.start);
}

std::string PWSceneHeading::GetSeparatorRemainder(int offset) const {
    if (offset > mIntro.end && offset <= mLocation.start)
        return GetUTF8FromWideChars(mIntroSeparator.substr(mLocation.start - mIntro.end));
    if (offset > mLocation.end && offset <= mTime.start)
        return GetUTF8FromWideChars(mTimeSeparator.substr(mTime.start - mLocation.end));
    return {};
}
