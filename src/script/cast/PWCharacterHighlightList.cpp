#include "script/cast/PWCharacterHighlightList.h"

#include "core/strings/PWStringUtils.h"

#include <algorithm>

namespace {

auto IsNamed(std::string_view name) {
    return [name](const PWCharacterHighlight& entry) { return PWStringUtils::EqualsNoCase(entry.name, name); };
}

} // namespace

const PWCharacterHighlight* PWCharacterHighlightList::Find(std::string_view name) const {
    const auto found = std::ranges::find_if(mEntries, IsNamed(name));
    return found == mEntries.end() ? nullptr : &*found;
}

PWCharacterHighlight& PWCharacterHighlightList::FindOrAdd(std::string_view name) {
    const auto found = std::ranges::find_if(mEntries, IsNamed(name));
    return found == mEntries.end() ? mEntries.emplace_back(PWCharacterHighlight{std::string(name)}) : *found;
}

void PWCharacterHighlightList::Rename(std::string_view oldName, std::string newName) {
    if (const auto found = std::ranges::find_if(mEntries, IsNamed(oldName)); found != mEntries.end())
        found->name = std::move(newName);
}

bool PWCharacterHighlightList::ToggleHighlight(std::size_t index) {
    PWCharacterHighlight& entry = mEntries.at(index);
    entry.highlighted = !entry.highlighted;
    return entry.highlighted;
}

void PWCharacterHighlightList::SetColor(std::size_t index, const PWColor& color) {
    PWCharacterHighlight& entry = mEntries.at(index);
    entry.color = color;
    entry.highlighted = true;
}

bool PWCharacterHighlightList::AreAllHighlighted() const {
    return !mEntries.empty() && std::ranges::all_of(mEntries, &PWCharacterHighlight::highlighted);
}

void PWCharacterHighlightList::SetAll(bool highlighted) {
    for (PWCharacterHighlight& entry : mEntries)
        entry.highlighted = highlighted;
}
