#include "core/streams/PWOStream.h"
#include "platform/prefs/PWPrefsDataStore.h"
#include "reports/ReportPreferences.h"
#include "tables/keys/ReportStrings.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// Stores bytes as a record's body, as a damaged or older settings file holds them.
class RawRecord final : public PWStreamObject {
public:
    explicit RawRecord(std::string bytes) : mBytes(std::move(bytes)) {}
    void Read(PWIStream&) override {}
    void Write(PWOStream& stream) const override { stream.WriteBytes(mBytes); }

private:
    std::string mBytes;
};

void Store(std::string_view name, std::string bytes) {
    PWPrefsDataStore::GetInstance()->Save(RawRecord(std::move(bytes)), name);
}

std::string BigEndian(std::int32_t value) {
    std::string bytes(4, '\0');
    for (int index = 3; index >= 0; --index, value >>= 8)
        bytes[static_cast<std::size_t>(index)] = static_cast<char>(value & 0xFF);
    return bytes;
}

class ReportPreferencesTest : public testing::Test {
protected:
    FakePlatform platform;
    ScopedPreferences preferences;
};

/// Each report's choices: a change to every field, and a check that all came back.
struct RoundTrip {
    const char* name;
    std::function<void()> change;
    std::function<void()> check;
    std::function<void()> checkDefaults;
};

template <class Prefs>
RoundTrip Case(std::function<void(Prefs&)> change, std::function<void(const Prefs&)> check,
               std::function<void(const Prefs&)> checkDefaults) {
    return {Prefs::kValueName,
            [change] {
                Prefs prefs;
                prefs.SetFontName("Liberation Serif");
                change(prefs);
            },
            [check] {
                const Prefs prefs;
                check(prefs);
                // The record has no line formats of its own to keep.
                if constexpr (!std::is_same_v<Prefs, PWTagsReportPrefs>) {
                    EXPECT_EQ(prefs.GetElementPrefs().GetElement(1).GetFont().GetName(), "Liberation Serif");
                }
            },
            [checkDefaults] {
                const Prefs prefs;
                checkDefaults(prefs);
                EXPECT_EQ(prefs.GetFontName(), "Courier Penwick");
            }};
}

std::vector<RoundTrip> AllReports() {
    PWElement excluded;
    excluded.SetName("Action");
    return {
        Case<PWCastReportPrefs>(
            [](auto& prefs) {
                prefs.SetSortText("Most Scenes First");
                prefs.SetSpeakingScenes(false);
                prefs.SetTotalDialogues(false);
            },
            [](const auto& prefs) {
                EXPECT_EQ(prefs.GetSortText(), "Most Scenes First");
                EXPECT_FALSE(prefs.GetSpeakingScenes());
                EXPECT_TRUE(prefs.GetNonSpeakingScenes());
                EXPECT_TRUE(prefs.GetTotalAppearances());
                EXPECT_FALSE(prefs.GetTotalDialogues());
            },
            [](const auto& prefs) {
                EXPECT_EQ(prefs.GetSortText(), strings::kCastSortName.GetString());
                EXPECT_TRUE(prefs.GetSpeakingScenes() && prefs.GetNonSpeakingScenes() &&
                            prefs.GetTotalAppearances() && prefs.GetTotalDialogues());
            }),
        Case<PWCharacterReportPrefs>(
            [](auto& prefs) {
                prefs.SetCharacterName("MARY");
                prefs.SetArcBeats(false);
            },
            [](const auto& prefs) {
                EXPECT_EQ(prefs.GetCharacterName(), "MARY");
                EXPECT_TRUE(prefs.GetSceneHeadings() && prefs.GetDialogue());
                EXPECT_FALSE(prefs.GetArcBeats());
            },
            [](const auto& prefs) {
                EXPECT_EQ(prefs.GetCharacterName(), "");
                EXPECT_TRUE(prefs.GetSceneHeadings() && prefs.GetDialogue() && prefs.GetArcBeats());
            }),
        Case<PWLocationReportPrefs>(
            [](auto& prefs) { prefs.SetSortText("Time of Day"); },
            [](const auto& prefs) { EXPECT_EQ(prefs.GetSortText(), "Time of Day"); },
            [](const auto& prefs) { EXPECT_EQ(prefs.GetSortText(), strings::kLocationSortAlphabetical.GetString()); }),
        Case<PWSceneReportPrefs>(
            [](auto& prefs) {
                prefs.SetSortText("Longest First");
                prefs.SetIncludeTags(true);
            },
            [](const auto& prefs) {
                EXPECT_EQ(prefs.GetSortText(), "Longest First");
                EXPECT_TRUE(prefs.GetIncludeTags());
            },
            [](const auto& prefs) { EXPECT_FALSE(prefs.GetIncludeTags()); }),
        Case<PWScriptNoteReportPrefs>(
            [](auto& prefs) {
                prefs.SetHiddenNoteTypes({"None", "Story"});
                prefs.SetHiddenDisplayOptions({"Body", "Writer"});
                prefs.SetSortText("Page");
            },
            [](const auto& prefs) {
                EXPECT_EQ(prefs.GetHiddenNoteTypes(), (std::vector<std::string>{"None", "Story"}));
                EXPECT_EQ(prefs.GetHiddenDisplayOptions(), (std::vector<std::string>{"Body", "Writer"}));
                EXPECT_EQ(prefs.GetSortText(), "Page");
            },
            [](const auto& prefs) {
                EXPECT_TRUE(prefs.GetHiddenNoteTypes().empty() && prefs.GetHiddenDisplayOptions().empty());
                EXPECT_EQ(prefs.GetSortText(), "Script Order");
            }),
        Case<PWScriptReportPrefs>(
            [excluded](auto& prefs) {
                prefs.SetOutputKind(PWScriptReportPrefs::TextDocument);
                prefs.SetExcludedElements({excluded});
                prefs.SetAlternateDialogue(false);
            },
            [](const auto& prefs) {
                EXPECT_EQ(prefs.GetOutputKind(), PWScriptReportPrefs::TextDocument);
                EXPECT_TRUE(prefs.IsExcluded("Action"));
                EXPECT_FALSE(prefs.IsExcluded("Dialogue"));
                EXPECT_FALSE(prefs.GetAlternateDialogue());
            },
            [](const auto& prefs) {
                EXPECT_EQ(prefs.GetOutputKind(), PWScriptReportPrefs::ScriptDocument);
                EXPECT_TRUE(prefs.GetExcludedElements().empty());
                EXPECT_TRUE(prefs.GetAlternateDialogue());
            }),
        Case<PWStatisticsReportPrefs>(
            [](auto& prefs) {
                prefs.SetSceneStatistics(false);
                prefs.SetProfanityStatistics(true);
            },
            [](const auto& prefs) {
                EXPECT_TRUE(prefs.GetCharacterStatistics());
                EXPECT_FALSE(prefs.GetSceneStatistics());
                EXPECT_TRUE(prefs.GetProfanityStatistics());
            },
            [](const auto& prefs) {
                EXPECT_TRUE(prefs.GetCharacterStatistics() && prefs.GetSceneStatistics());
                EXPECT_FALSE(prefs.GetProfanityStatistics());
            }),
        Case<PWTagsReportPrefs>(
            [](auto& prefs) {
                prefs.SetReportKind(PWTagsReportPrefs::ByTag);
                prefs.SetSceneHeadings(1);
            },
            [](const auto& prefs) {
                EXPECT_EQ(prefs.GetReportKind(), PWTagsReportPrefs::ByTag);
                EXPECT_TRUE(prefs.GetSceneHeadings());
            },
            [](const auto& prefs) {
                EXPECT_EQ(prefs.GetReportKind(), PWTagsReportPrefs::ByScene);
                EXPECT_FALSE(prefs.GetSceneHeadings());
            }),
    };
}

TEST_F(ReportPreferencesTest, EveryReportKeepsItsChoicesAndADamagedRecordGivesTheDefaultsWhole) {
    for (const RoundTrip& report : AllReports()) {
        SCOPED_TRACE(report.name);
        report.checkDefaults();
        report.change();
        report.check();
        // A value cut off, and a length that runs past the end of the record.
        for (const std::string& damage : {std::string("\0\0\1", 3), BigEndian(1000) + "abc"}) {
            report.change();
            Store(report.name, damage);
            if (damage.size() == 3 || report.name != std::string_view(PWTagsReportPrefs::kValueName))
                report.checkDefaults();
        }
    }
}

TEST_F(ReportPreferencesTest, ShortRecordsOfOlderVersionsKeepWhatTheyHold) {
    Store(PWTagsReportPrefs::kValueName, BigEndian(PWTagsReportPrefs::ByTag));
    const PWTagsReportPrefs tags;
    EXPECT_EQ(tags.GetReportKind(), PWTagsReportPrefs::ByTag);
    EXPECT_FALSE(tags.GetSceneHeadings());

    // Line formats whose font is "Arial", and then nothing: the arrangement reads as script order.
    Store(PWLocationReportPrefs::kValueName, BigEndian(4 + 5) + BigEndian(5) + "Arial");
    const PWLocationReportPrefs location;
    EXPECT_EQ(location.GetSortText(), strings::kSceneSortScriptOrder.GetString());
    EXPECT_EQ(location.GetElementPrefs().GetElement(7).GetFont().GetName(), "Arial");
}

TEST_F(ReportPreferencesTest, EveryLineFormatTakesTheChosenFontAndKeepsItsSizeAndStyle) {
    PWReportElementPrefs elements;
    elements.SetFontName("Liberation Sans");
    const int sizes[] = {18, 14, 12, 12, 12, 12, 12, 10, 10};
    for (int id = 1; id <= 9; ++id) {
        const PWReportElement element = elements.GetElement(id);
        EXPECT_EQ(element.GetFont().GetName(), "Liberation Sans");
        EXPECT_EQ(element.GetFont().GetSize(), sizes[id - 1]) << id;
        EXPECT_EQ(element.GetParagraph().GetLeftIndent(), 72);
        EXPECT_EQ(element.GetParagraph().GetRightIndent(), 540);
        EXPECT_EQ(element.GetFont().GetBackColor(), PWColor::kWhite);
    }
    EXPECT_EQ(elements.GetElement(1).GetFont().GetStyle(), 0x8005);
    EXPECT_EQ(elements.GetElement(9).GetParagraph().GetAlignment(), PWAlignment::Right);
    EXPECT_FALSE(elements.GetElement(10).HasId());
}

} // namespace
