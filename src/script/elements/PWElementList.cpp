#include "script/elements/PWElementList.h"

#include "core/input/PWKeyEvent.h"
#include "core/strings/PWStringUtils.h"
#include "script/PWScriptUtils.h"

#include <stdexcept>
#include <utility>

namespace {

bool MatchesShortcut(const std::string& shortcut, const PWKeyEvent& event) {
    const std::vector<std::string> parts = PWStringUtils::Split(shortcut, {"+"});
    const auto has = [&](std::string_view part) { return std::ranges::find(parts, part) != parts.end(); };
    const std::string key = event.GetKey().GetName();

    if (has("Ctrl") && event.IsCommandDown())
        return has(key);
    if (has("Shift") && event.IsShiftDown())
        return shortcut == "Shift+" + key;
    return !event.IsShiftDown() && !event.IsCommandDown() && !shortcut.empty() && shortcut == key;
}

} // namespace

const PWElement& PWElementList::GetElementAt(int index) const {
    if (index < 0 || index >= GetCount())
        throw std::runtime_error("Out of range.");
    return *std::next(begin(), index);
}

PWElement& PWElementList::GetElementAt(int index) {
    return const_cast<PWElement&>(std::as_const(*this).GetElementAt(index));
}

int PWElementList::IndexOfElement(const PWElement* element) const {
    const auto found = element ? std::find(begin(), end(), *element) : end();
    return found == end() ? -1 : static_cast<int>(std::distance(begin(), found));
}

const PWElement* PWElementList::FindElementByType(ElementType type) const {
    return FindIf([&](const PWElement& element) { return element.GetElementType() == type; });
}

const PWElement* PWElementList::FindElementByClass(ElementType elementClass) const {
    return FindIf([&](const PWElement& element) { return element.GetElementClass() == elementClass; });
}

const PWElement* PWElementList::FindElementByName(std::string_view name) const {
    return FindIf([&](const PWElement& element) { return element.GetName() == name; });
}

PWElement* PWElementList::FindElementByName(std::string_view name) {
    return const_cast<PWElement*>(std::as_const(*this).FindElementByName(name));
}

const PWElement* PWElementList::FindElementByDisplayName(std::string_view name) const {
    return FindIf([&](const PWElement& element) { return element.GetDisplayName() == name; });
}

const PWElement* PWElementList::FindElementByWinShortcut(std::string_view shortcut) const {
    return FindIf([&](const PWElement& element) { return element.GetWinShortcut() == shortcut; });
}

const PWElement* PWElementList::FindElementByStyleSheetID(const PWStyleSheetID& id) const {
    return FindIf([&](const PWElement& element) { return element.GetStyleSheetID() == id; });
}

const PWElement* PWElementList::FindElementByKeyEvent(const PWKeyEvent& event) const {
    return FindIf([&](const PWElement& element) { return MatchesShortcut(element.GetWinShortcut(), event); });
}

const PWElement* PWElementList::GetSummaryElement() const {
    const PWElement* summary = FindElementByType(ElementType::OutlineBody);
    return summary ? summary : GetActionElement();
}

const PWElement* PWElementList::FindOutlineElement() const {
    for (const char* name : {kOutline1ElementName, kOutlineElementName}) {
        if (const PWElement* named = FindElementByName(name))
            return named;
    }
    const PWElement* highest = nullptr;
    for (const PWElement& element : *this) {
        if (element.GetElementClass() == ElementType::Outline && (!highest || element.GetOutlineLevel() > highest->GetOutlineLevel()))
            highest = &element;
    }
    return highest;
}

std::string PWElementList::MakeUniqueName(std::string_view base) const {
    std::vector<std::string> names;
    for (const PWElement& element : *this)
        names.push_back(element.GetName());
    return PWScriptUtils::MakeNumberedName(names, base);
}
