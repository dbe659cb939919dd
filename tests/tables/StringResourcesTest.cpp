#include "core/PWScopedHandler.h"
#include "core/files/PWProgramPaths.h"
#include "tables/keys/ElementStrings.h"
#include "tables/keys/NumberedStrings.h"
#include "tables/keys/ReportStrings.h"
#include "tables/strings/PWStringResourceMgr.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

PWStringResourceMgr LoadFiles(const std::map<std::string, std::string>& files) {
    const fs::path folder = pw::paths::GetUserDataHome() + "lists";
    const PWScopedHandler cleanUp([&] { fs::remove_all(folder); });
    fs::create_directories(folder / "nested.txt");
    for (const auto& [name, content] : files)
        std::ofstream(folder / name) << content;
    return PWStringResourceMgr(folder);
}

/// The conversion letters of a format, in order.
std::string DirectivesOf(const PWStringID& key) {
    const std::string text = key.GetString();
    std::string letters;
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 2)) {
        if (text[at + 1] != '%')
            letters += text[at + 1];
    }
    return letters;
}

TEST(StringResources, OnlyEntriesTakeAnIndexAndTheLastNameHolds) {
    const auto texts = LoadFiles({{"a.TXT", "\n##Old\r\n// comment\r\nOpen\r\r\n\n#\n##Menus\n/\ra\\tb\\\\c\\qd\\n\\"},
                                  {"b.text", "##Other\nIgnored"}});
    EXPECT_EQ(texts.FindString({"Menus", 0}), "Open");
    EXPECT_EQ(texts.FindString({"Menus", 1}), "#");
    EXPECT_EQ(texts.FindString({"Menus", 2}), "/");
    EXPECT_EQ(texts.FindString({"Menus", 3}), "a\tb\\cd\n");
    for (const PWStringID& absent : {PWStringID{"Menus", 4}, {"Menus", -1}, {"menus", 0}, {"Old", 0}, {"Other", 0}})
        EXPECT_EQ(texts.FindString(absent), "");
}

TEST(StringResources, ALaterListAnswersOnlyBeyondTheEndOfAnEarlierOne) {
    const auto texts = LoadFiles({{"1.txt", "##Menus\nA"}, {"2.txt", "##Menus\nX\nY"}});
    EXPECT_EQ(texts.FindString({"Menus", 0}), "A");
    EXPECT_EQ(texts.FindString({"Menus", 1}), "Y");
}

TEST(StringResources, AMissingFolderGivesEmptyTexts) {
    EXPECT_EQ(PWStringResourceMgr("/no/such/folder").FindString({kCoreListName, 1}), "");
}

TEST(StringResources, NoShippedEntryHasMovedFromItsIndex) {
    const std::tuple<std::string_view, const char*, int> lists[] = {
        {kAdditionalStringsListName, "AdditionalStrings.txt", 447},
        {kPenwickListName, "Penwick.txt", 568},
        {kCoreListName, "Core.txt", 116}};
    for (const auto& [list, fileName, count] : lists) {
        std::ifstream file(pw::paths::GetDataFolder() + "Resources/" + fileName);
        int entries = 0;
        for (std::string line; std::getline(file, line);) {
            if (!line.starts_with("//") && !line.starts_with("##")) {
                ++entries;
            } else if (int stated = 0; std::istringstream(line.substr(2)) >> stated) {
                ASSERT_EQ(stated, entries) << fileName << ": " << line;
            }
        }
        EXPECT_EQ(entries, count) << fileName;
        EXPECT_NE((PWStringID{list, count - 1}.GetString()), "");
    }
}

TEST(StringResources, TextsThatTheProgramInterpretsKeepTheirForm) {
    EXPECT_EQ(strings::kElementSceneHeading.GetString(), "Scene Heading");
    EXPECT_EQ(strings::kCastSortDialogueFrequency.GetString(), "Dialogue Frequency Sort");
    EXPECT_EQ(DirectivesOf(strings::kStatisticsSpeechesFormat), "sdsd");
    EXPECT_EQ(DirectivesOf(strings::kCharacterSpeechesFormat), "dddd");
    EXPECT_EQ(DirectivesOf(strings::kStatisticsSpeechesInSceneFormat), "ssd");
    EXPECT_EQ(DirectivesOf(strings::kStatisticsOneSpeechInSceneFormat), "ssd");
}

TEST(StringResources, NumberedTextsAreFoundByNumber) {
    EXPECT_EQ(strings::kPdfFilter.GetString(), "PDF (*.pdf)|*.pdf|");
    EXPECT_TRUE(std::string("Mor&e>>\n<<L&ess") == strings::kMoreLessButton);
    EXPECT_TRUE(PWStringResource::Create(-5) == "");
}

} // namespace
