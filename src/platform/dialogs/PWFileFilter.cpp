#include "platform/dialogs/PWFileFilter.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <fmt/format.h>

namespace {

/// Takes the text up to a separator, and the separator, off the front of `rest`.
std::string_view TakeField(std::string_view& rest, char separator) {
    const std::string_view field = rest.substr(0, rest.find(separator));
    rest.remove_prefix(std::min(rest.size(), field.size() + 1));
    return field;
}

} // namespace

std::string PWFileFilterEntry::GetExtension() const {
    if (patterns.empty())
        return {};
    std::string extension = patterns.front();
    extension.erase(0, extension.find_first_not_of('*'));
    return extension.find_first_of("*?") == std::string::npos ? extension : std::string();
}

PWFileFilter::PWFileFilter(std::string_view text) {
    while (!text.empty()) {
        PWFileFilterEntry entry{std::string(TakeField(text, '|'))};
        if (text.empty())
            break;
        for (std::string_view patterns = TakeField(text, '|'); !patterns.empty();)
            entry.patterns.emplace_back(TakeField(patterns, ';'));
        mEntries.push_back(std::move(entry));
    }
}

std::string PWFileFilter::MakeText(const std::vector<std::string>& extensions) {
    return fmt::format("*.{}|*.{}|", fmt::join(extensions, ", *."), fmt::join(extensions, ";*."));
}

std::string PWFileFilter::ProposeName(std::string_view name, std::string_view extension) const {
    if (name.empty() || extension.empty())
        return std::string(name);
    const std::string wanted = extension.starts_with('.') ? std::string(extension) : fmt::format(".{}", extension);
    // "Pilot.PWX" is a document's name as much as "Pilot.pwx" is, and saving it again keeps it.
    if (boost::iends_with(name, wanted))
        return std::string(name);
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos) {
        const auto isItsType = [&](const PWFileFilterEntry& entry) {
            return boost::iequals(entry.GetExtension(), name.substr(dot));
        };
        if (std::ranges::any_of(mEntries, isItsType))
            name = name.substr(0, dot);
    }
    return std::string(name) + wanted;
}

std::string PWFileFilter::CompleteName(std::string_view name, std::size_t entry) const {
    if (entry >= mEntries.size())
        return std::string(name);
    // "Page.htm" is already an HTML document's name, though ".html" comes first.
    const auto isOwnExtension = [&](std::string_view pattern) {
        pattern.remove_prefix(std::min(pattern.find_first_not_of('*'), pattern.size()));
        return !pattern.empty() && pattern.find_first_of("*?") == std::string_view::npos && boost::iends_with(name, pattern);
    };
    const PWFileFilterEntry& chosen = mEntries[entry];
    return std::string(name) + (std::ranges::any_of(chosen.patterns, isOwnExtension) ? "" : chosen.GetExtension());
}
