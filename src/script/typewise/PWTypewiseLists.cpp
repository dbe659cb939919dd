#include "script/typewise/PWTypewiseLists.h"

#include "core/strings/PWStringUtils.h"

namespace {

using NameList = std::vector<PWNameObject>;

/// Null for the characters, which are more than names.
NameList PWTypewiseLists::*GetNameList(TypewiseKind kind) {
    switch (kind) {
    case TypewiseKind::Extensions:
        return &PWTypewiseLists::extensions;
    case TypewiseKind::SceneIntros:
        return &PWTypewiseLists::sceneIntros;
    case TypewiseKind::Locations:
        return &PWTypewiseLists::locations;
    case TypewiseKind::TimesOfDay:
        return &PWTypewiseLists::timesOfDay;
    case TypewiseKind::Transitions:
        return &PWTypewiseLists::transitions;
    default:
        return nullptr;
    }
}

NameList MakeList(std::initializer_list<std::string> names) {
    return {names.begin(), names.end()};
}

template <typename Entry>
std::vector<std::string> NamesOf(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& entry : entries)
        names.push_back(entry.GetName());
    return names;
}

} // namespace

PWTypewiseLists PWTypewiseLists::MakeScreenplayDefaults() {
    PWTypewiseLists lists;
    lists.extensions = MakeList({"(V.O.)", "(O.S.)", "(O.C.)", "(SUBTITLE)"});
    lists.sceneIntros = MakeList({"INT", "EXT", "I/E"});
    lists.timesOfDay = MakeList({"DAY", "NIGHT", "MORNING", "AFTERNOON", "EVENING", "DAWN", "DUSK", "LATER",
                                 "MOMENTS LATER", "CONTINUOUS", "SAME TIME"});
    lists.transitions = MakeList({"CUT TO:", "FADE IN:", "FADE OUT.", "FADE TO:", "DISSOLVE TO:", "BACK TO:",
                                  "MATCH CUT TO:", "JUMP CUT TO:", "SMASH CUT TO:", "FADE TO BLACK."});
    return lists;
}

std::unique_ptr<PWNameListAdapter> PWTypewiseLists::GetAdapter(TypewiseKind kind) {
    if (const auto list = GetNameList(kind))
        return std::make_unique<PWDerivedListAdapter<PWNameObject, PWNameObject>>(&(this->*list));
    return std::make_unique<PWDerivedListAdapter<PWNameObject, PWCharacter>>(&characters);
}

std::vector<std::string> PWTypewiseLists::GetNames(TypewiseKind kind) const {
    const auto list = GetNameList(kind);
    return list ? NamesOf(this->*list) : NamesOf(characters);
}

PWCharacter* PWTypewiseLists::FindCharacter(std::string_view name) {
    const auto found = std::ranges::find_if(
        characters, [name](const PWCharacter& entry) { return PWStringUtils::EqualsNoCase(entry.GetName(), name); });
    return found == characters.end() ? nullptr : &*found;
}

bool AddTypewiseNameIfAbsent(const std::string& name, PWNameListAdapter& list) {
    if (name.empty())
        return false;
    const PWNameObject entry(name);
    for (int index = 0; index < list.GetCount(); ++index) {
        if (list.GetAt(index)->IsSameName(entry))
            return false;
    }
    list.InsertAt(list.GetCount(), entry);
    return true;
}
