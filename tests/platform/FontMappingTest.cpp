#include "platform/fonts/PWFontMappingMgr.h"

#include "core/fonts/FontNames.h"
#include "core/fonts/PWFontTable.h"
#include "platform/linux/prefs/PXSettingsFile.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gtest/gtest.h>

using namespace fontnames;

namespace {

class FontMapping : public testing::Test {
protected:
    ~FontMapping() override { PWFontTable::SetEnumerator({}); }

    static void Install(std::vector<PWFontTable::Entry> fonts) {
        PWFontTable::SetEnumerator([fonts] { return fonts; });
    }

    ScopedPreferences mPreferences;
    PWFontMappingMgr mMapping;
};

} // namespace

TEST_F(FontMapping, EveryNameEndsAtAnInstalledFont) {
    Install({{kTimes}, {kCourier}, {kArial}, {"My-Font"}});
    const std::pair<const char*, const char*> cases[] = {{"Courier", kCourier}, {"Arial-BoldItalic", kArial}, {"Times-SemiBold", kTimes},
        {"My-Font", "My-Font"}, {"arial", kCourier}, {"", kCourier}};
    for (const auto& [name, mapped] : cases)
        EXPECT_EQ(mMapping.GetMappedFontName(name), mapped) << name;
}

TEST_F(FontMapping, ASubstituteThatIsMissingIsDroppedForGood) {
    Install({{kCourierNew}});
    EXPECT_EQ(mMapping.GetMappedFontName("Courier"), kCourierNew);
    EXPECT_EQ(mMapping.GetMappedFontName("Geneva"), kCourier);
    mMapping.SaveToPrefs();

    Install({{kTimes}});
    PWFontMappingMgr nextRun;
    nextRun.LoadFromPrefs();
    EXPECT_EQ(nextRun.GetMappedFontName("Geneva"), kCourier);
    EXPECT_EQ(nextRun.GetMappedFontName("Times"), kTimes);
}

TEST_F(FontMapping, TheListIsStoredAsAnObjectOfItsOwn) {
    mMapping.Clear(false);
    mMapping.SaveToPrefs();
    const PXSettings::Value emptyList = PXSettings::Binary{std::string("\0\0\0\x08\0\0\0\x04\0\0\0\0", 12)};
    EXPECT_EQ(PXSettingsFile::Get().GetValue(PXSettings::kApplicationKey, "FmaP"), emptyList);

    PWFontMappingMgr nextRun;
    nextRun.LoadFromPrefs();
    Install({{kCourier}, {"VTScreenplayCourier"}});
    EXPECT_EQ(nextRun.GetMappedFontName("VTScreenplayCourier"), "VTScreenplayCourier");
}

TEST(FontTable, ListsFamiliesByNameWhateverTheirCaseAndKeepsTheOrderOfEqualNames) {
    const PWFontTable table({{.name = "noto Serif"}, {.name = "Arial", .family = PWFontTable::Family::Swiss},
                             {.name = "NOTO SANS"}, {.name = "arial", .family = PWFontTable::Family::Roman},
                             {.name = "Courier Penwick"}});
    std::vector<std::string> names;
    for (const PWFontTable::Entry& entry : table.GetEntries())
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Arial", "arial", "Courier Penwick", "NOTO SANS", "noto Serif"}));
    EXPECT_EQ(table.GetEntry(1)->family, PWFontTable::Family::Roman);
}
