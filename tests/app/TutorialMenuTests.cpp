#include "app/window/CommandLayout.h"
#include "online/tutorials/PWTraining.h"
#include "tests/app/support/MenuText.h"
#include "views/commands/CommandTable.h"

#include <gmock/gmock.h>

#include <regex>
#include <set>

namespace {

/// The texts of the menu's commands and submenus, and of all those below them.
void CollectTexts(const MenuEntry& menu, std::set<std::string>& texts) {
    for (const MenuEntry& entry : menu.entries) {
        if (entry.title) {
            texts.insert(PlainMenuText(entry.title));
            CollectTexts(entry, texts);
        } else if (const CommandInfo* info = FindCommandInfo(entry.id)) {
            texts.insert(PlainMenuText(info->text));
        }
    }
}

/// Every "Menu > Entry" and every "\"Entry\" on the Menu menu" that the tutorials' cards show.
std::set<std::pair<std::string, std::string>> NamedEntries() {
    static const std::regex path(R"(\b([A-Z][a-z]+) > ([A-Z][A-Za-z/ ]*?)(?= to | and |[.,]|$))");
    static const std::regex quoted(R"re("([^"]+)" on the ([A-Z][a-z]+) menu)re");
    std::set<std::pair<std::string, std::string>> named;
    const auto scan = [&](const std::string& text) {
        for (std::sregex_iterator at(text.begin(), text.end(), path), end; at != end; ++at)
            named.emplace((*at)[1], (*at)[2]);
        for (std::sregex_iterator at(text.begin(), text.end(), quoted), end; at != end; ++at)
            named.emplace((*at)[2], (*at)[1]);
    };
    for (int format = 1; format <= 6; ++format)
        for (const auto& tutorial : BuildTutorialPages(format))
            for (const PWTutorialPage& page : tutorial) {
                scan(page.headline);
                for (const PWTutorialListItem& item : page.items)
                    scan(item.text);
            }
    return named;
}

} // namespace

// A card that sends the writer to a menu entry that is not there leaves them stranded mid-tutorial.
TEST(TutorialMenus, EveryEntryThatATutorialNamesIsOnItsMenu) {
    const auto named = NamedEntries();
    std::set<std::string> entries;
    for (const auto& [menu, entry] : named)
        entries.insert(entry);
    EXPECT_THAT(entries, testing::IsSupersetOf({"Show Structure Lines", "Hide/Show Outline in Script",
                                                "Change Target Script Length", "Tutorials"}));

    const std::vector<MenuEntry> menus = GetMenuLayout();
    for (const auto& [menu, entry] : named) {
        const auto found =
            std::ranges::find_if(menus, [&](const MenuEntry& top) { return top.title && PlainMenuText(top.title) == menu; });
        ASSERT_NE(found, menus.end()) << "no " << menu << " menu";
        std::set<std::string> texts;
        CollectTexts(*found, texts);
        // A toggle's text says what it will do: either half of "Hide/Show" is the entry.
        const bool present = entry.starts_with("Hide/Show ") ? texts.contains("Show " + entry.substr(10)) ||
                                                                   texts.contains("Hide " + entry.substr(10))
                                                             : texts.contains(entry);
        EXPECT_TRUE(present) << menu << " > " << entry;
    }
}
