#include "xml/nodes/text/WordListNodes.h"

#include "script/typewise/PWTypewiseLists.h"
#include "text/styled/PWSpellCheckDocData.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <algorithm>

namespace {

struct TypewiseList {
    TypewiseKind kind;
    std::string_view name;
    std::string_view itemName;
    std::string PWTypewiseLists::*separator = nullptr;
};

constexpr TypewiseList kTypewiseLists[] = {
    {TypewiseKind::Characters, "Characters", "Character"},
    {TypewiseKind::Extensions, "Extensions", "Extension"},
    {TypewiseKind::SceneIntros, "SceneIntros", "SceneIntro", &PWTypewiseLists::sceneIntroSeparator},
    {TypewiseKind::Locations, "Locations", "Location"},
    {TypewiseKind::TimesOfDay, "TimesOfDay", "TimeOfDay", &PWTypewiseLists::timeOfDaySeparator},
    {TypewiseKind::Transitions, "Transitions", "Transition"},
};

void ReadTypewiseList(PWXML& xml, const TypewiseList& list, PWTypewiseLists& lists) {
    const auto entries = lists.GetAdapter(list.kind);
    while (entries->GetCount() > 0)
        entries->RemoveAt(entries->GetCount() - 1);
    const PWXMLReadNode node(xml, list.name);
    if (list.separator)
        lists.*list.separator = node ? xml.GetAttribute("Separator") : std::string();
    if (!node)
        return;
    for (const std::string& name : ReadTextItems(xml, list.itemName))
        entries->InsertAt(entries->GetCount(), PWNameObject(name));
}

void ReadIgnoredRanges(PWXML& xml, PWSmartRanges& ranges, int textLength) {
    ranges.Clear();
    xml.ForEachChild("Range", [&] {
        const int start = xml.GetAttributeInt("Start");
        const int end = std::min(xml.GetAttributeInt("End"), textLength);
        if (start >= 0 && start < end)
            ranges.Insert({start, end});
    });
}

void WriteIgnoredRanges(PWXML& xml, const PWSmartRanges& ranges) {
    const PWXMLNewNode node(xml, "IgnoredRanges");
    for (const PWSmartRanges::Range& range : ranges) {
        const PWXMLNewNode entry(xml, "Range");
        xml.SetAttribute("Start", range.start);
        xml.SetAttribute("End", range.end);
    }
}

} // namespace

void PWXMLTypewiseNode::Read(PWXML& xml, PWTypewiseLists& lists) {
    if (const PWXMLReadNode node{xml, "Typewise"}) {
        for (const TypewiseList& list : kTypewiseLists)
            ReadTypewiseList(xml, list, lists);
        return;
    }
    // A script that another program wrote has no lists of its own: it gets those that a new script starts with,
    // as the text that it is read into would have had them.
    const auto isEmpty = [&lists](TypewiseKind kind) { return lists.GetNames(kind).empty(); };
    if (std::ranges::all_of(kTypewiseKinds, isEmpty)) {
        PWTypewiseLists defaults = PWTypewiseLists::MakeScreenplayDefaults();
        defaults.sceneIntroSeparator = lists.sceneIntroSeparator;
        defaults.timeOfDaySeparator = lists.timeOfDaySeparator;
        lists = std::move(defaults);
    }
}

void PWXMLTypewiseNode::Write(PWXML& xml, const PWTypewiseLists& lists) {
    const PWXMLNewNode node(xml, "Typewise");
    for (const TypewiseList& list : kTypewiseLists) {
        const PWXMLNewNode listNode(xml, list.name);
        if (list.separator)
            xml.SetAttribute("Separator", lists.*list.separator);
        WriteTextItems(xml, list.itemName, lists.GetNames(list.kind));
    }
}

void PWXMLSpellCheckIgnoreListsNode::Read(PWXML& xml, PWSpellCheckDocData& spelling, int textLength) {
    const PWXMLReadNode node(xml, "SpellCheckIgnoreLists");
    if (!node)
        return;
    if (const PWXMLReadNode ranges{xml, "IgnoredRanges"})
        ReadIgnoredRanges(xml, spelling.ignoredRanges, textLength);
    if (const PWXMLReadNode list{xml, "IgnoredWords"}) {
        const std::vector<std::string> words = ReadTextItems(xml, "Word");
        spelling.ignoreAllWords = std::set<std::string>(words.begin(), words.end());
    }
}

void PWXMLSpellCheckIgnoreListsNode::Write(PWXML& xml, const PWSpellCheckDocData& spelling) {
    const PWXMLNewNode node(xml, "SpellCheckIgnoreLists");
    WriteIgnoredRanges(xml, spelling.ignoredRanges);
    std::vector<std::string> words(spelling.ignoreAllWords.begin(), spelling.ignoreAllWords.end());
    std::erase(words, std::string());
    const PWXMLNewNode list(xml, "IgnoredWords");
    WriteTextItems(xml, "Word", words);
}
