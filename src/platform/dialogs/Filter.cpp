#include "platform/dialogs/Filter.h"

#include "platform/dialogs/PWDialogFactory.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

bool Refuse(const std::string& reason) {
    PWDialogFactory::Message(reason);
    return false;
}

} // namespace

bool Filter::Validate(const std::string&, const PWGenericRange<int>&, const std::string&, bool) const {
    return true;
}

bool PWFileNameFilter::Validate(const std::string&, const PWGenericRange<int>&, const std::string& newText,
                                bool isFinal) const {
    if (!isFinal)
        return true;
    if (newText.empty())
        return Refuse("Please provide a file name.");
    if (newText.find_first_of(R"(!?><:"\/|*)") != std::string::npos)
        return Refuse(R"(The file name is invalid. The following characters are not allowed: !?><:\/|*)");
    return true;
}

bool NumberRangeFilter::Validate(const std::string& oldText, const PWGenericRange<int>& range,
                                 const std::string& newText, bool isFinal) const {
    if (!isFinal)
        return true;
    InputResponse candidate{.text = oldText};
    const int start = std::clamp(range.GetStart(), 0, static_cast<int>(oldText.size()));
    candidate.text.replace(start, std::max(range.GetEnd() - start, 0), newText);
    const int value = candidate.GetTextAsInt();
    if (value < mMinimum || value > mMaximum)
        return Refuse(fmt::format("Please enter a value between {} and {}.", mMinimum, mMaximum));
    return true;
}
