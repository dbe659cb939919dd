#include "tests/fuzz/ReplyFuzzTargets.h"

#include "online/prefs/PWOnlinePreference.h"
#include "online/updates/PWUpdateChecker.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/net/PWIORequestImp.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "speech/premium/PWPremiumVoices.h"
#include "tests/online/support/FeedSigner.h"
#include "tests/platform/support/FakePlatform.h"

#include <functional>

namespace {

using Seeds = std::vector<std::string>;
using Answer = std::function<PWIORequestResult(const std::string& url)>;

/// Answers every request as it is told, so that nothing leaves the process.
class AnsweringServer final : public PWIORequestFactory {
public:
    Answer answer = [](const std::string&) { return PWIORequestResult::MakeResult(404); };

    std::unique_ptr<PWIORequestImp> Create(Kind) override { return std::make_unique<Imp>(*this); }

private:
    class Imp final : public PWIORequestImp {
    public:
        explicit Imp(AnsweringServer& server) : mServer(server) {}
        PWIORequestResult Get(const PWIORequestParameters& parameters) override { return Reply(parameters); }
        PWIORequestResult Put(const PWIORequestParameters& parameters) override { return Reply(parameters); }
        PWIORequestResult Post(const PWIORequestParameters& parameters) override { return Reply(parameters); }

    private:
        PWIORequestResult Reply(const PWIORequestParameters& parameters) {
            const auto url = parameters.find(pw::net::kUrl);
            const auto* text = url == parameters.end() ? nullptr : std::get_if<std::string>(&url->second);
            return mServer.answer(text ? *text : std::string());
        }
        AnsweringServer& mServer;
    };
};

/// Every request answered with the bytes, as a success.
struct Replying {
    explicit Replying(std::string_view bytes) {
        server->answer = [body = std::string(bytes)](const std::string&) {
            return PWIORequestResult::MakeResult(200, body);
        };
    }
    ScopedFake<PWIORequestFactory, AnsweringServer> server;
};

constexpr char kHost[] = "127.0.0.1";
constexpr char kFeedURL[] = "https://127.0.0.1/appcast.xml";
constexpr char kOurVersion[] = "13.3.1";

/// Made once: a key pair costs more than the check it serves.
const FeedSigner& Signer() {
    static const FeedSigner signer;
    return signer;
}

void UseEveryActor(const PWPremiumVoices& voices) {
    for (const auto& [label, values] : voices.GetVoiceLabels()) {
        for (const std::string& value : values)
            voices.VisitActors({}, {{label, value}}, [](const PWPremiumActor&) { return PWVisitorStatus::Continue; });
    }
    voices.VisitActors("a", {}, [&](const PWPremiumActor& actor) {
        std::ignore = voices.GetActor(actor.GetName());
        return PWVisitorStatus::Continue;
    });
}

const std::string kVoiceList =
    R"({"statusCode":200,"body":{"voices":[{"voice_id":"v-1","name":"Ann","labels":{"gender":"female",)"
    R"("use_case":"narration"},"description":"Warm","preview_url":"https://127.0.0.1/p.mp3"},)"
    R"({"voice_id":"v-2","name":"Bob","labels":{"accent":"british"}},{"name":7},"x"]}})";

} // namespace

void ReadVoiceList(std::string_view bytes) {
    const Replying reply(bytes);
    PWAppPrefs::SetTableReadVoicesGateway(kHost);
    const PWPremiumVoices voices;
    UseEveryActor(voices);
}

Seeds VoiceListSeeds() {
    return {kVoiceList, R"({"statusCode":500,"errorType":"Throttled"})", R"({"body":{"voices":[[[[[[]]]]]]}})"};
}

void ReadSpeechAnswer(std::string_view bytes) {
    const Replying reply(bytes);
    PWAppPrefs::SetTableReadVoicesGateway(kHost);
    const PWPremiumActor actor("v-1", "Ann");
    std::ignore = PWPremiumVoices::RequestAudio("Hello.", actor);
}

Seeds SpeechAnswerSeeds() {
    return {R"({"statusCode":200,"body":{"data":[73,68,51,4,0,255]}})",
            R"({"statusCode":200,"body":{"data":[-1, 4294967296, 1e3, "7"]}})", R"({"statusCode":200})"};
}

void ReadUpdateFeed(std::string_view bytes) {
    ScopedFake<PWIORequestFactory, AnsweringServer> server;
    server->answer = [feed = std::string(bytes)](const std::string& url) {
        return PWIORequestResult::MakeResult(200, url.ends_with(PWUpdateChecker::kSignatureSuffix)
                                                      ? Signer().Sign(feed)
                                                      : feed);
    };
    PWPreference().Save(PWUpdateChecker::kFeedKey, std::string(kFeedURL));
    PWPreference().Save(PWUpdateChecker::kSigningKeyKey, Signer().PublicKeyBase64());
    std::ignore = PWUpdateChecker::Check(kOurVersion).Describe(kOurVersion);
}

Seeds UpdateFeedSeeds() {
    return {MakeFeed({{"13.2", "https://dl.invalid/13.2", "Old."},
                      {"13.10", "https://dl.invalid/13.10", "Ten & more."},
                      {"14", "http://dl.invalid/14", "Insecure."}}),
            MakeFeed({{"13.3.1.0.0", "https://dl.invalid/a b", ""}})};
}

void CheckUpdateSignature(std::string_view bytes) {
    const auto line = [&bytes] {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        const std::string_view taken = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        return taken;
    };
    const std::string_view signature = line();
    const std::string_view key = line();
    std::ignore = PWUpdateChecker::Evaluate(bytes, signature, key, kOurVersion).Describe(kOurVersion);
}

Seeds UpdateSignatureSeeds() {
    const std::string feed = MakeFeed({{"14.0", "https://dl.invalid/14", "New."}});
    const std::string key = Signer().PublicKeyBase64();
    return {Signer().Sign(feed) + "\n" + key + "\n" + feed, "AAAA\n" + key + "\n" + feed,
            Signer().Sign(feed) + "\n=\n" + feed};
}

void ReadAnalyticsAnswer(std::string_view bytes) {
    const Replying reply(bytes);
    PWPreference preferences;
    preferences.Save(PWAnalytics::kOptInKey, true);
    preferences.Save(PWAnalytics::kHostKey, std::string(kHost));
    preferences.Save(PWAnalytics::kApiKeyKey, std::string("0123456789abcdef0123456789abcdef"));
    PWAnalytics analytics;
    std::ignore = analytics.Upload(R"([{"event_type":"Open"}])");
}

namespace {

/// An account whose properties are the lines of the bytes.
class ListedAccount final : public PWAccountPreferenceStore {
public:
    explicit ListedAccount(std::string_view lines) {
        while (!lines.empty()) {
            const std::size_t end = std::min(lines.find('\n'), lines.size());
            const std::string_view line = lines.substr(0, end);
            lines.remove_prefix(std::min(end + 1, lines.size()));
            const std::size_t tab = line.find('\t');
            mProperties[std::string(line.substr(0, tab))] =
                tab == std::string_view::npos ? std::string() : std::string(line.substr(tab + 1));
        }
    }
    std::uint8_t FetchUserProperties(Properties& properties) override {
        properties = mProperties;
        return kFetched;
    }
    bool StoreUserProperties(const Properties&) override { return true; }

private:
    Properties mProperties;
};

} // namespace

void ReadAccountPreferences(std::string_view bytes) {
    const PWScopedInstance<PWAccountPreferenceStore> account(std::make_unique<ListedAccount>(bytes));
    const PWScopedInstance<PWOnlinePreferenceLoadCache> cache(std::make_unique<PWOnlinePreferenceLoadCache>());
    PWOnlinePreference preference;
    for (const char* key : {"Theme", "Count", "Shown", ""}) {
        int number = 0;
        bool flag = false;
        std::string text;
        preference.GetInt(key, number);
        std::ignore = preference.GetBool(key, flag);
        std::ignore = preference.GetString(key, text);
        preference.GetStringAndSaveLocally(key, text);
    }
}

Seeds AccountPreferenceSeeds() {
    return {"Theme\tNight\nCount\t12\nShown\tYES\n", "Count\t99999999999999999999\nShown\tyes\n\t\n"};
}
