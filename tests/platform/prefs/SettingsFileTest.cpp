#include "core/files/PWProgramPaths.h"
#include "platform/linux/prefs/PXPreference.h"
#include "platform/linux/prefs/PXSettingsFile.h"
#include "platform/prefs/PWPreference.h"

#include <gtest/gtest.h>
#include <thread>

using namespace std::string_literals;

namespace {

std::string PathForThisTest() {
    return pw::paths::GetUserConfigHome() + "settings/" + testing::UnitTest::GetInstance()->current_test_info()->name();
}

int LoadInt(PXSettingsFile& file, std::string_view key) {
    int value = -1;
    PXPreference(file).LoadInt(key, value);
    return value;
}

TEST(SettingsFileDeathTest, WhatOneProcessWritesAnotherReads) {
    const std::string longText(300, 'x');
    PWPreference().Save("shared.text", "from this process");
    const auto saveAndExit = [&] {
        PWPreference().Save("shared.text", longText);
        _exit(0);
    };
    ASSERT_EXIT(saveAndExit(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(PWPreference().Get("shared.text", ""s), longText);
}

TEST(SettingsFile, WritersAtTheSameTimeKeepEachOthersValues) {
    constexpr int kValuesEach = 10;
    const std::string path = PathForThisTest();
    const auto write = [&](char prefix) {
        PXSettingsFile file(path);
        for (int number = 0; number < kValuesEach; ++number)
            PXPreference(file).SaveInt(prefix + std::to_string(number), number);
    };
    {
        const std::jthread first(write, 'a');
        const std::jthread second(write, 'b');
    }
    EXPECT_EQ(PXSettingsFile(path).GetGroup(PXSettings::kApplicationKey).value().size(), 2 * kValuesEach);
}

TEST(SettingsFile, ReadOnlyChangesStayInMemory) {
    PXSettingsFile writer(PathForThisTest());
    PXPreference(writer).SaveInt("zoom", 100);

    PXSettingsFile reader;
    reader.Open(PathForThisTest(), PXSettingsFile::Access::ReadOnly);
    EXPECT_EQ(LoadInt(reader, "zoom"), 100);
    PXPreference(reader).SaveInt("zoom", 150);
    EXPECT_EQ(LoadInt(reader, "zoom"), 150);
    EXPECT_EQ(LoadInt(writer, "zoom"), 100);
}

TEST(SettingsFile, AFileThatCannotBeWrittenFailsQuietly) {
    PXSettingsFile file("/dev/null/settings");
    EXPECT_NO_THROW(PXPreference(file).SaveInt("zoom", 100));
    EXPECT_EQ(LoadInt(file, "zoom"), 100);
}

TEST(SettingsFile, AnyNameAndValueSurvivesTheTextForm) {
    PXSettings settings;
    settings.CreateGroup("a]\n\\[b") = {{"[x]=\n", " 100%41 \u00E9\r\n="s},
                                        {"", ""s},
                                        {"small", -1},
                                        {"large", INT64_MIN},
                                        {"bytes", PXSettings::Binary{"\0\xFF\n%"s}}};
    EXPECT_EQ(PXSettings::Parse(settings.ToText()), settings);
}

TEST(SettingsFile, DamageCostsOnlyTheLinesThatItTouches) {
    const auto settings =
        PXSettings::Parse("stray=int:1\n[g]\na=int:99999999999\nb=odd:1\njunk\nc=int:3\nd=text:50%\n[cut\ne=int:5");
    EXPECT_EQ(settings.ToText(), "[g]\nc=int:3\nd=text:50%25\n");
}

} // namespace
