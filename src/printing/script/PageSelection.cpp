#include "printing/script/PageSelection.h"

#include "core/strings/PWStringUtils.h"
#include "platform/prefs/PWPrintSettings.h"
#include "script/PWScript.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/ScriptPageBreaks.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/revisions/RevisionLevels.h"
#include "script/text/PWSPText.h"

#include <algorithm>

namespace {

using RevisionMode = PWPrintSettings::RevisionMode;
using WhichPages = PWPrintSettings::WhichPages;

std::vector<std::string> GetSceneIdentifiers(const std::vector<PWScene>& scenes) {
    std::vector<std::string> identifiers;
    for (const PWScene& scene : scenes)
        identifiers.push_back(scene.GetSceneNumber());
    const std::set<std::string> numbers(identifiers.begin(), identifiers.end());
    for (std::size_t index = 0; index < identifiers.size(); ++index) {
        if (std::string place = std::to_string(index + 1); identifiers[index].empty() && !numbers.contains(place))
            identifiers[index] = std::move(place);
    }
    return identifiers;
}

/// Places of scenes that "5" or "5-7" names: a range runs from the first scene that its start names to the last that
/// its end names. A range of which one end is unknown is its other end.
std::vector<int> FindScenes(const std::string& item, const std::vector<std::string>& identifiers) {
    const std::size_t dash = item.find('-');
    const std::string from = item.substr(0, dash);
    const std::string to = dash == std::string::npos ? item : item.substr(item.rfind('-') + 1);
    const auto names = [&](const std::string& token) {
        return [&token](const std::string& identifier) { return !identifier.empty() && identifier == token; };
    };
    const auto first = std::ranges::find_if(identifiers, names(from));
    const auto last = std::ranges::find_if(identifiers.rbegin(), identifiers.rend(), names(to));
    const int start = static_cast<int>(first - identifiers.begin());
    const int end = static_cast<int>(identifiers.rend() - last) - 1;

    std::vector<int> found;
    if (dash == std::string::npos || first == identifiers.end() || last == identifiers.rend()) {
        if (first != identifiers.end() || last != identifiers.rend())
            found.push_back(first != identifiers.end() ? start : end);
        return found;
    }
    for (int place = std::min(start, end); place <= std::max(start, end); ++place)
        found.push_back(place);
    return found;
}

PWPageNavigator ReadRange(const PWSPText& text, std::string_view range, const PWPrintSettings& settings) {
    const int count = text.CountPages();
    if (!settings.sceneRange || range.empty())
        return {count, settings.backwards, range, text};
    PWPageNavigator pages(count, settings.backwards, {}, text);
    pages.ExcludeRange(0, count - 1);
    for (const int page : ScenesToPageRange(range, *text.GetScript()))
        pages.IncludePage(page);
    return pages;
}

/// Whether a revision mark, or a revised deletion's, stands on the page. The page's revision level says more: a full
/// draft, or the locked page that it overflowed from, gives it one without a mark of its own.
bool HoldsRevisionMarks(const PWSPText& text, int page) {
    return PWGetHighestRevisionIndex(text, text.GetPageRangeOfLinked(page)) != PWRevisionMgr::kNone;
}

/// A page that a locked page overflowed onto (12A when no page 12A was locked) is new to whoever holds the locked
/// pages, so it goes out with them as soon as its locked page or one of its fellow overflows is revised: the text
/// pushed onto it was on no page that they have.
bool IsRevisedOverflowPage(const PWSPText& text, int page) {
    const PWLockedPageMgr& locked = text.GetLockedPageMgr();
    if (!locked.HasLockedPages() || locked.IsLockedPageStart(text.GetPageRangeOfLinked(page).start))
        return false;
    int first = page;
    while (first > 0 && !locked.IsLockedPageStart(text.GetPageRangeOfLinked(first).start))
        --first;
    for (int fellow = first, count = text.CountPages(); fellow < count; ++fellow) {
        if (fellow > first && locked.IsLockedPageStart(text.GetPageRangeOfLinked(fellow).start))
            break;
        if (HoldsRevisionMarks(text, fellow))
            return true;
    }
    return false;
}

bool IsRevisedPage(const PWSPText& text, int page) {
    return HoldsRevisionMarks(text, page) || IsRevisedOverflowPage(text, page);
}

bool PassesRevisionFilter(const PWSPText& text, int page, const PWPrintSettings& settings) {
    PWRevisionMgr& revisions = text.GetRevisionMgr();
    switch (settings.revisionMode) {
    case RevisionMode::OneRevisionSet: {
        const PWRevisionObject* named = revisions.FindRevisionByName(settings.revisionSetName);
        const int id = (named ? *named : revisions.GetActiveRevision()).GetId();
        return text.GetPageRevisionIndex(page) == revisions.GetIndexOfRevision(id);
    }
    case RevisionMode::RevisedPages:
        return IsRevisedPage(text, page);
    case RevisionMode::UnrevisedPages:
        return !IsRevisedPage(text, page);
    default:
        return true;
    }
}

/// By the page's place in the script, whatever its label.
bool PassesParityFilter(int page, WhichPages which) {
    const bool isOdd = page % 2 == 0;
    return which == WhichPages::All || isOdd == (which == WhichPages::Odd);
}

bool SpeaksOnPage(PWSPText& script, int page, const std::string& character) {
    bool speaks = false;
    script.VisitElementsWithDualDialogue(
        script.GetPageRangeOfLinked(page),
        [&](const std::vector<PWRange>& path, PWStyledText* text, ElementType type, const PWElement&) {
            if (type == ElementType::Character || type == ElementType::Dialogue) {
                const std::string speaker = PWSpeakingCharacterName(*script.GetElementList(), *text, path.back().start);
                speaks = speaks || PWStringUtils::EqualsNoCase(speaker, character);
            }
            return speaks ? PWVisitorStatus::Stop : PWVisitorStatus::Continue;
        });
    return speaks;
}

} // namespace

PWPageNavigator SelectPages(PWSPText& text, std::string_view range, const PWPrintSettings& settings) {
    PWPageNavigator pages = ReadRange(text, range, settings);
    for (int page = 0, count = text.CountPages(); page < count; ++page) {
        const bool passes = PassesParityFilter(page, settings.whichPages) && PassesRevisionFilter(text, page, settings);
        if (pages.IsIncluded(page) && !passes)
            pages.ExcludePage(page);
    }
    if (const std::string character = settings.GetCharacterSides(); !character.empty())
        FilterCharacterSides(text, pages, character);
    pages.First();
    return pages;
}

void FilterCharacterSides(PWSPText& text, PWPageNavigator& pages, const std::string& character) {
    for (pages.First(); pages.HasPage(); pages.Next()) {
        if (!SpeaksOnPage(text, pages.GetCurrentPage(), character))
            pages.ExcludePage(pages.GetCurrentPage());
    }
}

std::set<int> ScenesToPageRange(std::string_view sceneList, const PWScript& script) {
    const std::vector<PWScene> scenes = script.GetScenes();
    const std::vector<std::string> identifiers = GetSceneIdentifiers(scenes);
    const auto pageAt = [&](int offset) { return script.GetText()->GetPageNumberAt(PWTextPosition(offset)); };
    std::string list(sceneList);
    std::erase(list, ' ');

    // A scene that the list names stands for every scene of its number.
    std::set<std::string> wanted;
    for (const std::string& item : PWStringUtils::Split(list, {","})) {
        for (const int place : FindScenes(item, identifiers))
            wanted.insert(identifiers[place]);
    }
    std::set<int> pages;
    for (int place = 0; place < std::ssize(scenes); ++place) {
        if (!wanted.contains(identifiers[place]))
            continue;
        const PWRange range = scenes[place].GetRange();
        for (int page = pageAt(range.start); page <= pageAt(std::max(range.start, range.end - 1)); ++page)
            pages.insert(page);
    }
    return pages;
}

std::string GetActiveRevisionSetName(PWRevisionMgr& revisions) {
    const int index = std::max(revisions.GetActiveRevisionIndex(), revisions.GetLastFullDraftIndex());
    return revisions.GetRevisions()->at(index).GetName();
}
