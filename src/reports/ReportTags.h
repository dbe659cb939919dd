#pragma once

#include "core/styles/PWFontSpec.h"
#include "core/values/PWUUID.h"
#include "text/TextTypes.h"

#include <functional>
#include <string>
#include <vector>

class PWScript;
class PWTagCategory;
class PWTagDefinition;

namespace pw::reports {

/// Each tag of each run of the range, the runs of its dual dialogue too, as often as runs carry it. A run of
/// paragraph marks alone does not count: the mark's tag is not saved, and the Navigator leaves it out too.
void ForEachTagInRange(const PWScript& script, const PWRange& range,
                       const std::function<void(const PWUUID& tag)>& visitor);

/// The distinct tags used in a range of the script's text, added to those in the list and put in report order.
void CollectTagsInRange(const PWScript& script, const PWRange& range, std::vector<PWUUID>* tags);

/// The order in which reports list tags: by category sort order, category name, label without and then with regard
/// to case. Unlike the sort order alone, it never takes two different tags for equal.
[[nodiscard]] int CompareTags(const PWTagCategory* firstCategory, const std::string& firstLabel,
                              const PWTagCategory* secondCategory, const std::string& secondLabel);

/// How a report heads a category's tags: with its name, in the given font in the category's colours and style.
/// Without a category, no name and the font as it was.
struct CategoryHeading {
    std::string name;
    PWFontSpec font;
};
[[nodiscard]] CategoryHeading HeadCategory(const PWTagCategory* category, PWFontSpec font);

} // namespace pw::reports
