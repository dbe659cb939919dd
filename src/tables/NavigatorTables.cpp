#include "tables/NavigatorTables.h"

#include <algorithm>
#include <array>

namespace pw::tables {

namespace {

using namespace pw::navigator::v2;

constexpr std::array<NavigatorColumn, 10> kSceneColumns{{{"Order", 65},
                                                         {"Page", 60},
                                                         {"Script", 250},
                                                         {"Title", 100},
                                                         {"Color", 50},
                                                         {"Intro", 60},
                                                         {"Location", 100},
                                                         {"Time", 61},
                                                         {"Scene #", 76},
                                                         {"Length", 71}}};

constexpr std::array<NavigatorColumn, 6> kScriptNoteColumns{
    {{"Order", 65}, {"Page", 0}, {"Title", 250}, {"Note", 250}, {"Color", 63}, {"Type", 90}}};

constexpr std::array<NavigatorColumn, 4> kCharacterColumns{
    {{"Character", 136}, {"Highlight Color", 132}, {"Highlight Dialogues", 132}, {"Voice", 98}}};

constexpr std::array<NavigatorColumn, 5> kTagColumns{
    {{"Order", 65}, {"Page", 60}, {"Script", 250}, {"Color", 50}, {"Summary", 250}}};

constexpr std::array<NavigatorTableDefaults, 4> kKinds{{
    {kTableType_Script, "Sc", "Script", kSceneColumns, "Order"},
    {kTableType_ScriptNotes, "SN", "ScriptNotes", kScriptNoteColumns, "Order"},
    {kTableType_Characters, "Char", "Characters", kCharacterColumns, "Character"},
    {kTableType_Tags, "Sc", "Tags", kTagColumns, "Order"},
}};

} // namespace

std::span<const NavigatorTableDefaults> NavigatorTableKinds() {
    return kKinds;
}

const NavigatorTableDefaults* FindNavigatorTable(std::string_view panelType) {
    const auto* found = std::ranges::find(kKinds, panelType, &NavigatorTableDefaults::panelType);
    return found == kKinds.end() ? nullptr : found;
}

} // namespace pw::tables
