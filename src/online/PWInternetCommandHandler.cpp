#include "online/PWInternetCommandHandler.h"

#include "online/PWHelpVideos.h"
#include "online/updates/PWUpdater.h"

#include "platform/analytics/PWAnalytics.h"
#include "platform/launcher/PWApplicationLauncher.h"
#include "platform/net/PWPlainHost.h"
#include "platform/prefs/PWPreference.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

using namespace PWInternetCommandIds;

enum class Host { Main, UserGuide, PartnerNotes };

/// Stands for the home-page event, whose name depends on the main host.
constexpr char kHomePageEvent[] = "\x01";

struct Command {
    int id;
    const char* scheme;
    Host host;
    const char* path;
    const char* event;
};

constexpr auto kCommands = std::to_array<Command>({
    {ID_HELP_HOMEPAGE, "http", Host::Main, "/", kHomePageEvent},
    {kPenwickLearnCommand, "https", Host::Main, "/learn/penwick-13-quick-start/", nullptr},
    {kPenwickResourcesCommand, "https", Host::Main, "/learn", "WelcLearn"},
    {ID_HELP_TECHNICALSUPPORT, "https", Host::Main, "/support", nullptr},
    {kWebSupportCommand, "http", Host::Main, "/support/", nullptr},
    {kEmailSupportCommand, "http", Host::Main, "/help", nullptr},
    {ID_HELP_EMAILSUGGESTION, "https", Host::Main, "/penwick-feedback/", "Submit Feedback"},
    {ID_HELP_FINDER, "http", Host::UserGuide, "", "PW User Guide"},
    {kTVTemplatesCommand, "https", Host::Main, "/support/tv-templates", nullptr},
    {ID_FILE_GETNOTES, "https", Host::PartnerNotes, nullptr, nullptr},
    {kTermsOfServiceCommand, "https", Host::Main, "/company/legal/terms-of-service/", nullptr},
    {kPrivacyPolicyCommand, "https", Host::Main, "/company/legal/privacy-statement/", nullptr},
    {ID_HELP_UPDATES, nullptr, Host::Main, nullptr, "Check for Updates"},
});

constexpr char kGetNotesQuery[] = "?utm_source=penwick_13&utm_medium=desktop-app";
constexpr char kTweetPath[] = "/intent/tweet";

/// In ASCII, whatever the locale says.
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The welcome videos record nothing but the what's-new one, which counts as a visit to the home page.
constexpr auto kVideoCommands = std::to_array<Command>({
    {pw::welcome::kWelcomeQuickStartCommand, nullptr, Host::Main, nullptr, nullptr},
    {pw::welcome::kWelcomeIdeaToScriptCommand, nullptr, Host::Main, nullptr, nullptr},
    {pw::welcome::kWelcomeWhatsNewCommand, nullptr, Host::Main, nullptr, kHomePageEvent},
});

const Command* FindCommandIn(int id) {
    if (const auto* found = std::ranges::find(kCommands, id, &Command::id); found != kCommands.end())
        return found;
    if (const auto* found = std::ranges::find(kVideoCommands, id, &Command::id); found != kVideoCommands.end())
        return found;
    return nullptr;
}

const Command& FindCommand(int id) {
    const Command* found = FindCommandIn(id);
    if (found == nullptr)
        throw std::runtime_error("Unhandled command.");
    return *found;
}

std::string HostOf(Host host) {
    switch (host) {
    case Host::Main:
        return pw::LoadPlainHost(PWInternetCommandHandler::kMainHostKey);
    case Host::UserGuide:
        return pw::LoadPlainHost(PWInternetCommandHandler::kUserGuideHostKey);
    case Host::PartnerNotes:
        return pw::LoadPlainHost(PWInternetCommandHandler::kPartnerNotesHostKey);
    }
    return {};
}

std::string LoadReferralCode() {
    std::string code = PWPreference().Get(PWInternetCommandHandler::kPartnerReferralCodeKey, std::string());
    const bool wellFormed = code.size() == PWInternetCommandHandler::kReferralCodeLength &&
                            std::ranges::all_of(code, [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'z'); });
    return wellFormed ? code : std::string();
}

std::string PathOf(const Command& command) {
    if (command.id != ID_FILE_GETNOTES)
        return command.path;
    const std::string code = LoadReferralCode();
    return code.empty() ? std::string() : "/" + code + "/" + kGetNotesQuery;
}

/// "Go to " and the main host's name without a leading "www.", its port and its domain: "Go to example".
std::string HomePageEventName() {
    const std::string host = HostOf(Host::Main);
    std::string_view name = host;
    if (name.starts_with("www."))
        name.remove_prefix(4);
    name = name.substr(0, name.find_first_of(".:"));
    return "Go to " + std::string(name);
}

void RecordEvent(const char* event) {
    if (event == nullptr)
        return;
    const std::string name = event == kHomePageEvent ? HomePageEventName() : std::string(event);
    PWAnalytics::TrackEvent(name, {});
}

} // namespace

void PWInternetCommandHandler::HandleInternetCommand(int commandId) {
    const std::string url = GetCommandURL(commandId);
    RecordEvent(FindCommand(commandId).event);
    if (commandId == ID_HELP_UPDATES) {
        if (PWUpdater* updater = PWUpdater::GetInstance())
            updater->CheckForUpdates(false);
    }
    OpenURL(url);
}

std::string PWInternetCommandHandler::GetCommandURL(int commandId) {
    const Command& command = FindCommand(commandId);
    if (std::ranges::find(kCommands, commandId, &Command::id) == kCommands.end())
        return std::get<0>(pw::welcome::GetFeatures().at(commandId));
    if (command.scheme == nullptr)
        return {};
    const std::string host = HostOf(command.host);
    const std::string path = PathOf(command);
    if (host.empty() || (command.path == nullptr && path.empty()))
        return {};
    return std::string(command.scheme) + "://" + host + path;
}

bool PWInternetCommandHandler::HasCommandURL(int commandId) {
    return FindCommandIn(commandId) != nullptr && !GetCommandURL(commandId).empty();
}

void PWInternetCommandHandler::OpenURL(const std::string& url) {
    if (url.empty())
        return;
    if (auto* launcher = PWApplicationLauncher::GetOrSetInstance())
        launcher->Open(url);
}

void PWInternetCommandHandler::ShareOnTwitter(std::string text, std::string link) {
    const std::string host = pw::LoadPlainHost(kShareHostKey);
    if (host.empty())
        return;
    std::string url = "https://" + host + kTweetPath;
    if (!text.empty()) {
        url += "?text=" + PercentEncode(text);
        if (!link.empty())
            url += PercentEncode(" " + link);
    } else if (!link.empty()) {
        url += "?url=" + PercentEncode(link);
    }
    OpenURL(url);
}

bool PWInternetCommandHandler::CanShareOnTwitter() {
    return !pw::LoadPlainHost(kShareHostKey).empty();
}

std::string PWInternetCommandHandler::PercentEncode(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        if (IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == '_' ||
            c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            const auto byte = static_cast<unsigned char>(c);
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}
