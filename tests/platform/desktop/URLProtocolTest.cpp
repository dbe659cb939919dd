#include "core/files/PWProgramPaths.h"
#include "platform/linux/desktop/CustomURLProtocol.h"

#include <fstream>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

std::string ContentOf(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(URLProtocol, ASchemeIsRegisteredOnceAndRemovedWithoutTrace) {
    const std::string listPath = pw::paths::GetUserConfigHome() + "mimeapps.list";
    const std::string entryPath = pw::paths::GetUserDataHome() + "applications/penwick-pwcollab-handler.desktop";
    const std::string othersChoices = "[Default Applications]\n# mine\ntext/plain=editor.desktop\n";
    std::ofstream(listPath) << othersChoices;

    CustomURLProtocol protocol("pwcollab", "/opt/my $apps/100%\n/penwick");
    ASSERT_EQ(protocol.CreateCustomProtocol(), 0);
    EXPECT_THAT(ContentOf(entryPath), HasSubstr(R"(Exec="/opt/my \\$apps/100%%\n/penwick" -%u)"));
    EXPECT_EQ(ContentOf(listPath), othersChoices + "x-scheme-handler/pwcollab=penwick-pwcollab-handler.desktop\n");

    EXPECT_EQ(protocol.CreateCustomProtocol(), -1);
    EXPECT_THAT(protocol.GetErrorText(), testing::StartsWith("pwcollab Key is already present."));

    EXPECT_EQ(protocol.DeleteCustomProtocol(), 0);
    EXPECT_EQ(ContentOf(listPath), othersChoices);
    EXPECT_EQ(protocol.DeleteCustomProtocol(), ENOENT);
    EXPECT_THAT(protocol.GetErrorText(), HasSubstr("CustomURLProtocol::Failed with error 2: "));
}

TEST(URLProtocol, ANameThatIsNoSchemeIsRefused) {
    EXPECT_EQ(CustomURLProtocol("a/../b", "/bin/penwick").CreateCustomProtocol(), EINVAL);
}

} // namespace
