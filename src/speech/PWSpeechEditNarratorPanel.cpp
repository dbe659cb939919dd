#include "speech/PWSpeechEditNarratorPanel.h"

#include "core/strings/PWStringUtils.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/elements/PWElementList.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

std::string UpperName(const PWElement& element) {
    std::string name = element.GetName();
    PWStringUtils::ToUpper(name);
    return name;
}

/// The number that "%d" would read at the start of the text, blanks skipped; -1 when there is none.
int ReadNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end != text.data() ? number : -1;
}

} // namespace

void PWSpeechEditNarratorPanel::LoadElementChecks() {
    const std::set<std::string>& skipped = mPrefs.GetNarratorElements();
    for (int index = 0; index < mElements.GetCount(); ++index)
        SetElementCheck(index, !skipped.contains(UpperName(mElements.GetElementAt(index))));
}

void PWSpeechEditNarratorPanel::SaveElementChecks() {
    std::set<std::string> skipped;
    for (int index = 0; index < mElements.GetCount(); ++index) {
        if (IsElementUnchecked(index))
            skipped.insert(UpperName(mElements.GetElementAt(index)));
    }
    mPrefs.SetNarratorElements(std::move(skipped));
}

namespace pw::speech {

std::string MakeNewActorName(const std::vector<PWActor>& actors, const std::string& base) {
    const std::string stem = base.empty() ? base : base.substr(0, base.size() - 1);
    // Wide enough that the number after the largest that a name can hold is still one more.
    long long largest = 0;
    for (const PWActor& actor : actors) {
        const std::string name = actor.GetName();
        if (name.starts_with(stem))
            largest = std::max<long long>(largest, ReadNumber(std::string_view(name).substr(stem.size())));
    }
    return base + std::to_string(largest + 1);
}

std::string MakePreviewGreeting(const std::string& actorName) {
    return "Hello, this is " + actorName.substr(0, actorName.find('('));
}

} // namespace pw::speech
