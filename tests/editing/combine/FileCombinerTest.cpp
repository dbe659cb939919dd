#include "document/PWSPDocument.h"
#include "editing/combine/PWFileCombiner.h"
#include "tests/script/support/ScriptFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class FileCombinerTest : public ScriptTest {
protected:
    static std::vector<std::string> Paths(const std::vector<PWFileSpec>& files) {
        std::vector<std::string> paths;
        for (const PWFileSpec& file : files)
            paths.push_back(file.GetFullPath());
        return paths;
    }
};

TEST_F(FileCombinerTest, TheSourcesFollowInTheByteOrderOfTheirPathsEachOnceAndNeverTheFirst) {
    const PWFileSpec first("/scripts/first.pwx");
    EXPECT_THAT(Paths(PWFileCombiner::SelectSources(
                    first, {"/scripts/apple.pwx", "/scripts/first.pwx", "/scripts/Zed.pwx", "/scripts/apple.pwx"})),
                ElementsAre("/scripts/Zed.pwx", "/scripts/apple.pwx"));
    EXPECT_TRUE(PWFileCombiner::SelectSources(first, {"/scripts/first.pwx"}).empty());
}

TEST_F(FileCombinerTest, AFileIsShownUpToWherePwxLastOccurs) {
    const std::pair<const char*, const char*> kNames[] = {
        {"act.pwx", "act"}, {"act.pwx.backup", "act"}, {"a.pwx.b.pwx", "a.pwx.b"}, {"notes.txt", "notes.txt"}};
    for (const auto& [name, shown] : kNames)
        EXPECT_EQ(PWFileCombiner::GetShownName(name), shown) << name;
}

TEST_F(FileCombinerTest, OnlyChosenFilesWithUnsavedChangesAreNamed) {
    PWSPDocument chosen;
    chosen.SetFileSpec(PWFileSpec("/scripts/chosen.pwx"));
    PWSPDocument other;
    other.SetFileSpec(PWFileSpec("/scripts/other.pwx"));
    other.SetModified(true);
    const std::vector<PWFileSpec> files = {PWFileSpec("/scripts/chosen.pwx")};

    chosen.SetModified(false);
    EXPECT_TRUE(PWFileCombiner::FindUnsaved(files).empty());
    chosen.SetModified(true);
    EXPECT_THAT(PWFileCombiner::FindUnsaved(files), ElementsAre("chosen.pwx"));
}

} // namespace
