#include "script/autocorrect/PWAutocorrectDatabaseMgr.h"
#include "script/autocorrect/PWAutocorrectMgr.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/script/support/ScriptFixture.h"

namespace {

class TemporaryDatabase : public PWAutocorrectDatabaseMgr {
public:
    explicit TemporaryDatabase(const TemporaryFolder& folder) : mPath(folder.Path(GetFileName())) {}
    [[nodiscard]] std::string GetDatabasePath() const override { return mPath; }

private:
    std::string mPath;
};

class AutocorrectTest : public ScriptTest {
protected:
    void SetUp() override { PWAutocorrectMgr::Install(); }

    [[nodiscard]] static std::string Correct(const std::string& word) {
        return PWAutocorrector::GetInstance()->GetCorrection(word);
    }

    TemporaryFolder folder;
    PWScopedInstance<PWAutocorrectDatabaseMgr> database{std::make_unique<TemporaryDatabase>(folder)};
    PWScopedInstance<PWAutocorrector> corrector{nullptr};
};

TEST_F(AutocorrectTest, ACorrectionFollowsTheWordsCapitals) {
    const std::pair<std::string, std::string> words[] = {
        {"teh", "the"}, {"Teh", "The"},        {"TEH", "THE"}, {"tEh", "the"},
        {"i", "I"},     {"DOSN'T", "doesn't"}, {"the", ""},    {"' OR ''='", ""}};
    for (const auto& [typed, corrected] : words)
        EXPECT_EQ(Correct(typed), corrected) << typed;
}

TEST_F(AutocorrectTest, OneUndoTakesACorrectionBackForGood) {
    Type("In teh ");
    EXPECT_EQ(Dump().front().second, "In the ");
    History().Undo();
    EXPECT_EQ(Dump().front().second, "In teh");
    Type(" adn so");
    EXPECT_EQ(Dump().front().second, "In teh and so");
    History().Undo();
    EXPECT_EQ(Dump().front().second, "In teh and ");
}

TEST_F(AutocorrectTest, EditsAreStoredAndOutliveARestart) {
    auto list = PWAutocorrectMgr::LoadAutocorrections();
    const int builtIn = list->GetCount();
    EXPECT_EQ(builtIn, 1123);
    EXPECT_TRUE(list->AddBlankEntry());
    EXPECT_FALSE(list->AddBlankEntry());
    list->Rename("", "oclock");
    list->SetCorrection("oclock", "o'clock");
    list->Rename("oclock", "oclock");
    list->SetCorrection("adn", "an");
    list->Remove("teh");
    EXPECT_EQ(Correct("teh"), "the");
    ASSERT_TRUE(list->SaveChanges());

    PWAutocorrectDatabaseMgr::SetInstance(std::make_unique<TemporaryDatabase>(folder));
    PWAutocorrectMgr::Install();
    list = PWAutocorrectMgr::LoadAutocorrections();
    EXPECT_EQ(list->GetCount(), builtIn);
    ASSERT_TRUE(list->SaveChanges());
    EXPECT_EQ(Correct("oclock") + "," + Correct("adn") + "," + Correct("teh"), "o'clock,an,");

    list = PWAutocorrectMgr::LoadAutocorrections();
    list->SetCorrection("teh", "tea");
    list->Remove("oclock");
    ASSERT_TRUE(list->SaveChanges());
    EXPECT_EQ(Correct("teh") + "," + Correct("oclock"), "tea,");
}

TEST_F(AutocorrectTest, ANewRowNamedAsAListedCorrectionLeavesItAsItWas) {
    auto list = PWAutocorrectMgr::LoadAutocorrections();
    list->SetCorrection("brb", "be right back");
    ASSERT_TRUE(list->SaveChanges());
    // A built-in correction and one of the writer's own.
    for (const std::string typed : {"teh", "brb"}) {
        const std::string corrected = Correct(typed);
        list = PWAutocorrectMgr::LoadAutocorrections();
        const int count = list->GetCount();
        ASSERT_TRUE(list->AddBlankEntry());
        list->Rename("", typed);
        EXPECT_EQ(list->GetCount(), count) << typed;
        EXPECT_EQ(list->Find(typed)->GetCorrection(), corrected) << typed;
        ASSERT_TRUE(list->SaveChanges());
        EXPECT_EQ(Correct(typed), corrected) << typed;
    }
}

TEST_F(AutocorrectTest, AFailedSaveKeepsTheEdits) {
    const auto list = PWAutocorrectMgr::LoadAutocorrections();
    list->SetCorrection("brb", "be right back");
    PWAutocorrectDatabaseMgr::GetInstance()->Close();
    EXPECT_FALSE(list->SaveChanges());
    EXPECT_NE(list->Find("brb"), nullptr);
    EXPECT_EQ(Correct("teh"), "");
}

} // namespace
