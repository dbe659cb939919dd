#include "reports/ReportTags.h"

#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagDefinition.h"
#include "script/tags/PWTagManager.h"
#include "script/tags/TagRuns.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWStyleRunDiver.h"

#include <algorithm>

namespace pw::reports {

int CompareTags(const PWTagCategory* firstCategory, const std::string& firstLabel,
                const PWTagCategory* secondCategory, const std::string& secondLabel) {
    const int firstOrder = firstCategory ? firstCategory->GetSortOrder() : 0;
    const int secondOrder = secondCategory ? secondCategory->GetSortOrder() : 0;
    if (firstOrder != secondOrder)
        return static_cast<unsigned>(firstOrder) < static_cast<unsigned>(secondOrder) ? -1 : 1;
    const std::string& firstName = firstCategory ? firstCategory->Name() : std::string();
    const std::string& secondName = secondCategory ? secondCategory->Name() : std::string();
    if (const int names = firstName.compare(secondName); names != 0)
        return names;
    if (const int labels = PWStringUtils::CompareNoCase(firstLabel, secondLabel); labels != 0)
        return labels;
    return firstLabel.compare(secondLabel);
}

void ForEachTagInRange(const PWScript& script, const PWRange& range,
                       const std::function<void(const PWUUID& tag)>& visitor) {
    if (!script.GetText())
        return;
    const PWTagManager& manager = script.AccessTagManager();
    PWStyleRunDiver::DiveRange(script.GetText(), PWRangeSpec(range), [&](PWStyleRun& run, PWStyledText& text, int) {
        const int element = run.GetStyleClass();
        if (PWTagManager::IsValidElementId(element) && HoldsWords(text, run.GetClippedRange())) {
            for (const PWUUID& tag : manager.GetElementInstances(static_cast<TagElementId>(element)))
                visitor(tag);
        }
        return PWDiverStatus::Continue;
    });
}

void CollectTagsInRange(const PWScript& script, const PWRange& range, std::vector<PWUUID>* tags) {
    if (!tags || !script.GetText())
        return;
    const PWTagManager& manager = script.AccessTagManager();
    ForEachTagInRange(script, range, [&](const PWUUID& tag) {
        if (std::ranges::find(*tags, tag) == tags->end())
            tags->push_back(tag);
    });

    const auto describe = [&](const PWUUID& id) {
        const PWTagDefinition* tag = manager.FindDefinition(id);
        const PWTagCategory* category = tag ? manager.FindCategory(tag->CategoryId()) : nullptr;
        return std::pair{category, tag ? tag->Label() : std::string()};
    };
    std::ranges::stable_sort(*tags, [&](const PWUUID& first, const PWUUID& second) {
        const auto [firstCategory, firstLabel] = describe(first);
        const auto [secondCategory, secondLabel] = describe(second);
        return CompareTags(firstCategory, firstLabel, secondCategory, secondLabel) < 0;
    });
}

CategoryHeading HeadCategory(const PWTagCategory* category, PWFontSpec font) {
    if (!category)
        return {{}, std::move(font)};
    const PWFontDesc& look = category->AccessFontDesc();
    font.SetTextColor(look.GetTextColor());
    font.SetBackColor(look.GetBackColor());
    font.SetStyle(look.GetStyle());
    return {category->Name(), std::move(font)};
}

} // namespace pw::reports
