#include "online/PWInternetCommandHandler.h"
#include "online/updates/PWUpdateChecker.h"
#include "online/updates/PWUpdater.h"
#include "platform/net/PWIORequestImp.h"
#include "platform/prefs/PWPreference.h"
#include "tests/online/support/FeedSigner.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gmock/gmock.h>
#include <map>

using enum PWUpdateOutcome;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr char kFeedUrl[] = "https://127.0.0.1:9/appcast.xml";
constexpr char kOurs[] = "13.3.1";

/// Answers each address with what the test put there, and 404 elsewhere; keeps the addresses and limits asked for.
class Server final : public PWIORequestFactory {
public:
    std::map<std::string, PWIORequestResult> answers;
    std::vector<std::string> asked;
    std::vector<std::string> limits;

    std::unique_ptr<PWIORequestImp> Create(Kind) override { return std::make_unique<Imp>(*this); }

private:
    class Imp final : public PWIORequestImp {
    public:
        explicit Imp(Server& server) : mServer(server) {}
        PWIORequestResult Get(const PWIORequestParameters& parameters) override {
            const auto url = std::get<std::string>(parameters.at(pw::net::kUrl));
            mServer.asked.push_back(url);
            mServer.limits.push_back(std::get<std::string>(parameters.at(pw::net::kMaxBytes)));
            const auto found = mServer.answers.find(url);
            return found == mServer.answers.end() ? PWIORequestResult::MakeResult(404) : found->second;
        }
        PWIORequestResult Put(const PWIORequestParameters&) override { return {}; }
        PWIORequestResult Post(const PWIORequestParameters&) override { return {}; }

    private:
        Server& mServer;
    };
};

class UpdateCheck : public testing::Test {
protected:
    UpdateCheck() {
        PWPreference().Save(PWUpdateChecker::kFeedKey, std::string(kFeedUrl));
        PWPreference().Save(PWUpdateChecker::kSigningKeyKey, signer.PublicKeyBase64());
    }

    /// Serves the feed, signed unless a signature is given.
    void Publish(const std::string& feed, std::optional<std::string> signature = std::nullopt) {
        server->answers[kFeedUrl] = PWIORequestResult::MakeResult(200, feed);
        server->answers[std::string(kFeedUrl) + ".sig"] =
            PWIORequestResult::MakeResult(200, signature.value_or(signer.Sign(feed)));
    }

    ScopedPreferences preferences;
    FakePlatform platform;
    ScopedFake<PWIORequestFactory, Server> server;
    FeedSigner signer;
    const std::string feed = MakeFeed({{"13.2", "https://dl.invalid/13.2", "Old."},
                                       {"13.10", "https://dl.invalid/13.10", "Ten & more."},
                                       {"13.4.0", "https://dl.invalid/13.4", "Four."}});
};

class Updater final : public PWUpdater {
public:
    using PWUpdater::PWUpdater;
    std::vector<PWUpdateItem> shown;

protected:
    void ShowNewerVersion(const PWUpdateItem& release) override { shown.push_back(release); }
};

} // namespace

TEST(UpdateVersions, CompareAsDottedNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    for (const Case& c :
         {Case{"13.10", "13.9", 1}, Case{"13.3.1", "13.3.1", 0}, Case{"13.3", "13.3.0", 0}, Case{"13.03", "13.3", 0},
          Case{"2", "13.0", -1}, Case{"99999999999999999999.1", "1", 1}, Case{"13.3.1.1", "13.3.1", 1}}) {
        EXPECT_EQ(PWUpdateChecker::CompareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(PWUpdateChecker::CompareVersions(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
    for (const char* version : {"", "13.", ".1", "13.x", "13 .1", "-1"})
        EXPECT_FALSE(PWUpdateChecker::IsVersion(version)) << version;
}

TEST(UpdateFeed, ReadsEachItemsVersionLinkAndNotesAsPlainText) {
    const auto releases = PWUpdateChecker::ReadFeed(
        "<rss xmlns:a='urn:a'><channel><item><link> https://x.invalid/1 </link>"
        "<description><![CDATA[<b>Bold</b> &amp; new]]></description><enclosure a:version='13.5'/></item>"
        "<item><enclosure url='no version'/></item>"
        "<item><enclosure version='14'/><description>Line &amp; more</description></item></channel></rss>");
    ASSERT_TRUE(releases);
    EXPECT_THAT(*releases, ElementsAre(PWUpdateItem{"13.5", "https://x.invalid/1", "<b>Bold</b> &amp; new"},
                                       PWUpdateItem{"14", "", "Line & more"}));
}

TEST(UpdateFeed, RefusesWhatIsNoFeedAndAnyDocumentType) {
    for (const char* bytes :
         {"", "<rss><channel>", "<feed><channel/></feed>", "<rss/>",
          "<!DOCTYPE rss [<!ENTITY a 'b'>]><rss><channel><item><enclosure version='&a;'/></item></channel></rss>"})
        EXPECT_FALSE(PWUpdateChecker::ReadFeed(bytes)) << bytes;
}

TEST_F(UpdateCheck, TheNewestReleaseAboveOursIsFound) {
    Publish(feed);
    const PWUpdateCheckResult result = PWUpdateChecker::Check(kOurs);
    EXPECT_EQ(result.outcome, NewerVersion);
    EXPECT_EQ(result.item, (PWUpdateItem{"13.10", "https://dl.invalid/13.10", "Ten & more."}));
    EXPECT_THAT(server->asked, ElementsAre(kFeedUrl, std::string(kFeedUrl) + ".sig"));
    EXPECT_THAT(server->limits, ElementsAre("1048576", "1024"));

    EXPECT_EQ(PWUpdateChecker::Check("13.10").outcome, UpToDate);
    EXPECT_EQ(PWUpdateChecker::Check("14").outcome, UpToDate);
}

TEST_F(UpdateCheck, OnlyTheExactSignedBytesOfTheRightKeyAreTrusted) {
    std::string changed = feed;
    changed[changed.find("13.10")] = '2';
    const FeedSigner stranger;
    struct Case {
        std::string feed;
        std::string signature;
        PWUpdateOutcome outcome;
    };
    for (const Case& c : {Case{changed, signer.Sign(feed), BadSignature}, Case{feed, stranger.Sign(feed), BadSignature},
                          Case{feed, "not base64!", BadSignature}, Case{feed, "", NoSignature},
                          Case{feed, signer.Sign(feed).substr(4), BadSignature}}) {
        Publish(c.feed, c.signature);
        EXPECT_EQ(PWUpdateChecker::Check(kOurs).outcome, c.outcome) << c.signature;
    }
    PWPreference().Save(PWUpdateChecker::kSigningKeyKey, std::string("c2hvcnQ="));
    Publish(feed);
    EXPECT_EQ(PWUpdateChecker::Check(kOurs).outcome, BadKey);
}

TEST_F(UpdateCheck, EachFailureOfTheExchangesHasItsOwnOutcome) {
    Publish(feed);
    server->answers.erase(std::string(kFeedUrl) + ".sig");
    EXPECT_EQ(PWUpdateChecker::Check(kOurs).outcome, NoSignature);

    struct Case {
        std::uint32_t feedStatus;
        std::uint32_t signatureStatus;
        PWUpdateOutcome outcome;
    };
    for (const Case& c : {Case{pw::net::kSecureFailure, 200, UntrustedCertificate},
                          Case{pw::net::kCannotConnect, 200, Offline}, Case{pw::net::kTimedOut, 200, TimedOut},
                          Case{pw::net::kConnectionLost, 200, CutOff}, Case{200, pw::net::kTimedOut, TimedOut},
                          Case{503, 200, HttpStatus}, Case{pw::net::kResponseTooLarge, 200, FeedTooLarge},
                          Case{200, pw::net::kResponseTooLarge, SignatureTooLarge}, Case{200, 500, HttpStatus}}) {
        server->answers[kFeedUrl] = PWIORequestResult::MakeResult(c.feedStatus, feed);
        server->answers[std::string(kFeedUrl) + ".sig"] =
            PWIORequestResult::MakeResult(c.signatureStatus, signer.Sign(feed));
        EXPECT_EQ(PWUpdateChecker::Check(kOurs).outcome, c.outcome) << c.feedStatus << " " << c.signatureStatus;
    }
    const PWUpdateCheckResult unavailable{.outcome = HttpStatus, .httpStatus = 503};
    EXPECT_EQ(unavailable.Describe(kOurs),
              "The update server answered with status 503; Penwick could not check for updates.");

    PWPreference().Save("Offline Mode", true);
    server->asked.clear();
    EXPECT_EQ(PWUpdateChecker::Check(kOurs).outcome, Offline);
    EXPECT_THAT(server->asked, IsEmpty());
}

TEST_F(UpdateCheck, ABrokenFeedOrALinkThatIsNotHttpsIsRefused) {
    Publish("<rss><channel><item>");
    EXPECT_EQ(PWUpdateChecker::Check(kOurs).outcome, UnreadableFeed);
    for (const char* link : {"http://dl.invalid/14", "https://", "javascript:alert(1)", "https://a b", ""}) {
        Publish(MakeFeed({{"14", link, "x"}}));
        EXPECT_EQ(PWUpdateChecker::Check(kOurs).outcome, InsecureLink) << link;
    }
    EXPECT_EQ(PWUpdateChecker::Evaluate(std::string(PWUpdateChecker::kMaxFeedBytes + 1, ' '), "", "", kOurs).outcome,
              FeedTooLarge);
}

TEST_F(UpdateCheck, WithoutAFeedOrAKeyNothingIsAsked) {
    for (const char* key : {PWUpdateChecker::kFeedKey, PWUpdateChecker::kSigningKeyKey}) {
        const ScopedPreferences empty;
        PWPreference().Save(PWUpdateChecker::kFeedKey, std::string(kFeedUrl));
        PWPreference().Save(PWUpdateChecker::kSigningKeyKey, signer.PublicKeyBase64());
        PWPreference().Save(key, std::string());
        EXPECT_FALSE(PWUpdateChecker::IsConfigured());
        EXPECT_EQ(PWUpdateChecker::Check(kOurs).outcome, NotConfigured);
    }
    PWPreference().Save(PWUpdateChecker::kFeedKey, std::string("http://127.0.0.1:9/appcast.xml"));
    EXPECT_FALSE(PWUpdateChecker::IsConfigured());
    EXPECT_THAT(server->asked, IsEmpty());
}

TEST_F(UpdateCheck, TheUpdaterShowsANewerReleaseAndTellsOfAnythingElseUnlessQuiet) {
    const PWScopedInstance<PWUpdater> scope(std::make_unique<Updater>(kOurs));
    auto& updater = static_cast<Updater&>(*PWUpdater::GetInstance());
    Publish(feed);
    PWInternetCommandHandler::HandleInternetCommand(PWInternetCommandIds::ID_HELP_UPDATES);
    ASSERT_EQ(updater.shown.size(), 1U);
    EXPECT_EQ(updater.shown[0].version, "13.10");
    EXPECT_THAT(platform.dialogs->GetMessageTexts(), IsEmpty());

    Publish(MakeFeed({{"13.0", "https://dl.invalid/13.0", ""}}));
    updater.CheckForUpdates(true);
    EXPECT_THAT(platform.dialogs->GetMessageTexts(), IsEmpty());
    updater.CheckForUpdates(false);
    EXPECT_THAT(platform.dialogs->GetMessageTexts(), ElementsAre("Penwick 13.3.1 is up to date."));
    EXPECT_EQ(updater.shown.size(), 1U);
    EXPECT_FALSE(updater.IsChecking());
}
