#include "online/PWCloudShare.h"
#include "online/PWInternetCommandHandler.h"
#include "platform/prefs/PWPreference.h"
#include "tests/online/support/RecordingLauncher.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gmock/gmock.h>

using namespace PWInternetCommandIds;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr char kCode[] = "abcdefghijklmnopqrstuvwxyz01";

class InternetCommands : public testing::Test {
protected:
    void SetHosts(const std::string& host) {
        PWPreference preferences;
        for (const char* key :
             {PWInternetCommandHandler::kMainHostKey, PWInternetCommandHandler::kUserGuideHostKey,
              PWInternetCommandHandler::kPartnerNotesHostKey, PWInternetCommandHandler::kShareHostKey})
            preferences.Save(key, host);
        preferences.Save(PWInternetCommandHandler::kPartnerReferralCodeKey, kCode);
    }

    ScopedPreferences preferences;
    RecordingLauncher launcher;
};

} // namespace

TEST_F(InternetCommands, EachCommandOpensItsSchemeHostAndPath) {
    SetHosts("127.0.0.1:9");
    const std::vector<std::pair<int, std::string>> expected = {
        {ID_HELP_HOMEPAGE, "http://127.0.0.1:9/"},
        {kPenwickLearnCommand, "https://127.0.0.1:9/learn/penwick-13-quick-start/"},
        {kPenwickResourcesCommand, "https://127.0.0.1:9/learn"},
        {ID_HELP_TECHNICALSUPPORT, "https://127.0.0.1:9/support"},
        {kWebSupportCommand, "http://127.0.0.1:9/support/"},
        {kEmailSupportCommand, "http://127.0.0.1:9/help"},
        {ID_HELP_EMAILSUGGESTION, "https://127.0.0.1:9/penwick-feedback/"},
        {ID_HELP_FINDER, "http://127.0.0.1:9"},
        {kTVTemplatesCommand, "https://127.0.0.1:9/support/tv-templates"},
        {ID_FILE_GETNOTES,
         "https://127.0.0.1:9/abcdefghijklmnopqrstuvwxyz01/?utm_source=penwick_13&utm_medium=desktop-app"},
        {kTermsOfServiceCommand, "https://127.0.0.1:9/company/legal/terms-of-service/"},
        {kPrivacyPolicyCommand, "https://127.0.0.1:9/company/legal/privacy-statement/"},
    };
    for (const auto& [id, url] : expected) {
        EXPECT_TRUE(PWInternetCommandHandler::HasCommandURL(id)) << id;
        PWInternetCommandHandler::HandleInternetCommand(id);
        ASSERT_FALSE(launcher.Opened().empty()) << id;
        EXPECT_EQ(launcher.Opened().back(), url) << id;
    }
    EXPECT_EQ(launcher.Opened().size(), expected.size());
}

TEST_F(InternetCommands, WithoutItsHostACommandIsHiddenAndOpensNothing) {
    for (int id : {ID_HELP_HOMEPAGE, kPenwickLearnCommand, ID_HELP_FINDER, ID_FILE_GETNOTES, ID_HELP_UPDATES}) {
        EXPECT_FALSE(PWInternetCommandHandler::HasCommandURL(id)) << id;
        EXPECT_EQ(PWInternetCommandHandler::GetCommandURL(id), "") << id;
        PWInternetCommandHandler::HandleInternetCommand(id);
    }
    PWInternetCommandHandler::ShareOnTwitter("text", "https://a.example/");
    EXPECT_THAT(launcher.Opened(), IsEmpty());
}

TEST_F(InternetCommands, AHostSettingThatIsMoreThanAHostIsIgnored) {
    for (const char* host : {"evil.example/path?", "user@evil.example", "a.example:99999999", "file:///etc",
                             "a.example\nb", " a.example", "a.example#"}) {
        SetHosts(host);
        EXPECT_EQ(PWInternetCommandHandler::GetCommandURL(kPenwickLearnCommand), "") << host;
    }
}

TEST_F(InternetCommands, GetNotesNeedsAWellFormedReferralCode) {
    SetHosts("notes.example");
    PWPreference preferences;
    for (const char* code :
         {"", "abc", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01", "abcdefghijklmnopqrstuvwxy/01", "abcdefghijklmnopqrstuvwxyz012"}) {
        preferences.Save(PWInternetCommandHandler::kPartnerReferralCodeKey, code);
        EXPECT_FALSE(PWInternetCommandHandler::HasCommandURL(ID_FILE_GETNOTES)) << code;
    }
}

TEST_F(InternetCommands, UpdatesOpenNothingEvenWithHostsSet) {
    SetHosts("www.example.org");
    EXPECT_FALSE(PWInternetCommandHandler::HasCommandURL(ID_HELP_UPDATES));
    PWInternetCommandHandler::HandleInternetCommand(ID_HELP_UPDATES);
    EXPECT_THAT(launcher.Opened(), IsEmpty());
}

TEST_F(InternetCommands, AnUnknownCommandThrowsAndOpensNothing) {
    SetHosts("example.org");
    for (int id : {0, 57600, 50050}) {
        EXPECT_FALSE(PWInternetCommandHandler::HasCommandURL(id)) << id;
        try {
            PWInternetCommandHandler::HandleInternetCommand(id);
            ADD_FAILURE() << id << " did not throw";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Unhandled command.");
        }
        EXPECT_THROW((void)PWInternetCommandHandler::GetCommandURL(id), std::runtime_error);
    }
    EXPECT_THAT(launcher.Opened(), IsEmpty());
}

TEST_F(InternetCommands, OpenURLPassesOnlyWebAndMailLinks) {
    PWInternetCommandHandler::OpenURL("");
    PWInternetCommandHandler::OpenURL("/bin/sh");
    PWInternetCommandHandler::OpenURL("file:///etc/passwd");
    PWInternetCommandHandler::OpenURL("https://example.org/");
    EXPECT_THAT(launcher.Opened(), ElementsAre("https://example.org/"));
}

TEST_F(InternetCommands, ShareEncodesTextAndLinkAsQueryValues) {
    SetHosts("share.example");
    const std::string intent = "https://share.example/intent/tweet";
    struct Case {
        std::string text;
        std::string link;
        std::string query;
    };
    const std::vector<Case> cases = {
        {"Wrote 3 pages #amwriting", "", "?text=Wrote%203%20pages%20%23amwriting"},
        {"", "https://a.example/x?y=1", "?url=https%3A%2F%2Fa.example%2Fx%3Fy%3D1"},
        {"Me & you + 100%\nnext", "https://a.example/",
         "?text=Me%20%26%20you%20%2B%20100%25%0Anext%20https%3A%2F%2Fa.example%2F"},
        {"caf\xC3\xA9 ~_.-", "", "?text=caf%C3%A9%20~_.-"},
        {"", "", ""},
    };
    for (const auto& [text, link, query] : cases) {
        PWInternetCommandHandler::ShareOnTwitter(text, link);
        ASSERT_FALSE(launcher.Opened().empty()) << text;
        EXPECT_EQ(launcher.Opened().back(), intent + query) << text;
    }
    EXPECT_EQ(launcher.Opened().size(), cases.size()) << "a line break no longer makes the launcher drop the share";
}

TEST_F(InternetCommands, ATweetShareNeedsAText) {
    SetHosts("share.example");
    PWTweetShare("", "https://a.example/").Share();
    EXPECT_THAT(launcher.Opened(), IsEmpty());

    PWTweetShare share("Done & dusted", "https://a.example/");
    share.Share();
    share.Share();
    EXPECT_THAT(
        launcher.Opened(),
        ElementsAre("https://share.example/intent/tweet?text=Done%20%26%20dusted%20https%3A%2F%2Fa.example%2F",
                    "https://share.example/intent/tweet?text=Done%20%26%20dusted%20https%3A%2F%2Fa.example%2F"));
}
