#pragma once

#include "text/pages/PWPageNavigator.h"

#include <set>
#include <string>
#include <string_view>

class PWPrintSettings;
class PWRevisionMgr;
class PWScript;
class PWSPText;

/// The pages of the range that pass the settings' filters: revisions, odd or even, and a character's sides.
/// The range lists scenes when the settings say so; an empty one is the whole script.
[[nodiscard]] PWPageNavigator SelectPages(PWSPText& text, std::string_view range, const PWPrintSettings& settings);

/// Keeps only the pages on which the character, named without its extension and in any case, has a cue or speaks.
void FilterCharacterSides(PWSPText& text, PWPageNavigator& pages, const std::string& character);

/// The pages, counted from 0, on which the scenes of a list such as "3, 5-7A" lie. A scene without a number goes by
/// its place, unless that is another's number. They are not given as labels, since one such as "2-3" reads as a range.
[[nodiscard]] std::set<int> ScenesToPageRange(std::string_view sceneList, const PWScript& script);

/// The set that printing offers first: the active one, or the last full draft if that is later.
[[nodiscard]] std::string GetActiveRevisionSetName(PWRevisionMgr& revisions);
