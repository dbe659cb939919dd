#include "app/startup/PXCommandLineInfo.h"
#include "tests/core/support/TemporaryFolder.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLine, AConversionTakesItsValuesInEitherForm) {
    const auto info =
        PXCommandLineInfo::Parse(Arguments{"--pwx-src=a=b.pwx", "--pdf-include-title-page", "--pdf-dest", "c.pdf"});
    EXPECT_EQ(info.job, PXCommandLineInfo::Job::Convert);
    EXPECT_EQ(info.source, "a=b.pwx");
    EXPECT_EQ(info.destination, "c.pdf");
    EXPECT_TRUE(info.includeTitlePage);
}

TEST(CommandLine, FilesBecomeAbsoluteSoThatAnotherInstanceCanOpenThem) {
    const auto info = PXCommandLineInfo::Parse(Arguments{"penwick://page=2", "--", "-draft.pwx"});
    EXPECT_THAT(info.requests,
                testing::ElementsAre("penwick://page=2", (std::filesystem::current_path() / "-draft.pwx").string()));
}

TEST(CommandLine, ALinkOfARegisteredSchemeComesAfterAMinus) {
    EXPECT_THAT(PXCommandLineInfo::Parse(Arguments{"-penwick://gototext=Fade%20In", "-pwcollab:AB12"}).requests,
                testing::ElementsAre("penwick://gototext=Fade%20In", "pwcollab:AB12"));
    EXPECT_THROW((void)PXCommandLineInfo::Parse(Arguments{"-penwick:/x"}), PXCommandLineInfo::UsageError);
}

TEST(CommandLine, ARoomIsJoinedAsACollaborationLinkWouldBe) {
    EXPECT_THAT(PXCommandLineInfo::Parse(Arguments{"--room", "AB12", "--room=CD34", "pwcollab:EF56"}).requests,
                testing::ElementsAre("pwcollab:AB12", "pwcollab:CD34", "pwcollab:EF56"));
}

TEST(CommandLine, MistakesAreRefused) {
    const TemporaryFolder folder;
    const std::string source = folder.Write("a.pwx", "");
    std::filesystem::create_symlink(source, folder.Path("link.pdf"));

    for (const Arguments& arguments :
         std::vector<Arguments>{{"--frob"},
                                {"--room"},
                                {"--room", "--version"},
                                {"--pwx-src", "a.pwx"},
                                {"--pwx-src", "--pdf-dest", "a.pdf"},
                                {"--pdf-include-title-page"},
                                {"--pwx-src=a", "--pdf-dest=b", "c"},
                                {"--pwx-src", source, "--pdf-dest", folder.Path("link.pdf")}}) {
        EXPECT_THROW(static_cast<void>(PXCommandLineInfo::Parse(arguments)), PXCommandLineInfo::UsageError)
            << arguments[0];
    }
}

} // namespace
