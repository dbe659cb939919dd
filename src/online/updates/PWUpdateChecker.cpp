#include "online/updates/PWUpdateChecker.h"

#include "core/strings/PWStringUtils.h"
#include "platform/net/PWIORequest.h"
#include "platform/prefs/PWPreference.h"
#include "xml/tree/PWXML.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fmt/format.h>
#include <memory>

namespace {

using enum PWUpdateOutcome;

constexpr std::size_t kEd25519KeyBytes = 32;
constexpr std::size_t kEd25519SignatureBytes = 64;
constexpr char kSecureScheme[] = "https://";
constexpr char kOfflineModeKey[] = "Offline Mode";

std::string LoadSetting(const char* key) {
    return PWPreference().Get(key, std::string());
}

/// The result of a failed exchange, or nothing when it succeeded.
std::optional<PWUpdateCheckResult> JudgeExchange(const PWIORequestResult& result, PWUpdateOutcome tooLarge) {
    if (result.code == PWIORequestStatus::kSuccess)
        return std::nullopt;
    switch (result.status) {
    case pw::net::kSecureFailure:
        return PWUpdateCheckResult{.outcome = UntrustedCertificate};
    case pw::net::kResponseTooLarge:
        return PWUpdateCheckResult{.outcome = tooLarge};
    case pw::net::kTimedOut:
        return PWUpdateCheckResult{.outcome = TimedOut};
    case pw::net::kConnectionLost:
        return PWUpdateCheckResult{.outcome = CutOff};
    default:
        break;
    }
    constexpr std::uint32_t kFirstHttpStatus = 100;
    constexpr std::uint32_t kLastHttpStatus = 999;
    if (result.status >= kFirstHttpStatus && result.status <= kLastHttpStatus)
        return PWUpdateCheckResult{.outcome = HttpStatus, .httpStatus = result.status};
    return PWUpdateCheckResult{.outcome = Offline};
}

PWIORequestResult Fetch(const std::string& url, std::size_t maxBytes) {
    return PWIORequest().Get({{pw::net::kUrl, url}, {pw::net::kMaxBytes, std::to_string(maxBytes)}});
}

/// Digits without their leading zeros, so that numbers of any length compare by length and then by digit.
std::string_view Significant(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

std::vector<std::string_view> SplitVersion(std::string_view version) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot - start));
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}

bool IsLocalName(const std::string& name, std::string_view local) {
    return name == local ||
           (name.size() > local.size() && name.ends_with(local) && name[name.size() - local.size() - 1] == ':');
}

/// The value of the attribute whose name, without its namespace prefix, is `local`.
std::optional<std::string> FindAttribute(const PWXMLNode& element, std::string_view local) {
    for (const auto& [name, value] : element.attributes) {
        if (IsLocalName(name, local))
            return value;
    }
    return std::nullopt;
}

/// All the text inside the current element, that of its descendants included, as the feed's readers see it.
std::string TextOf(const PWXMLNode& element) {
    std::string text;
    for (const PWXMLNode* child = element.firstChild; child; child = child->next) {
        if (child->type == PWXMLNodeType::Text)
            text += child->value;
        else if (child->type == PWXMLNodeType::Element)
            text += TextOf(*child);
    }
    return PWStringUtils::Trimmed(text, PWStringUtils::kWhitespaceAndLineFeed);
}

PWUpdateItem ReadItem(const PWXMLNode& item) {
    PWUpdateItem release;
    for (const PWXMLNode* child = item.firstChild; child; child = child->next) {
        if (child->type != PWXMLNodeType::Element)
            continue;
        if (IsLocalName(child->name, "enclosure") && release.version.empty())
            release.version = FindAttribute(*child, "version").value_or("");
        else if (child->name == "link")
            release.link = TextOf(*child);
        else if (child->name == "description")
            release.notes = TextOf(*child);
    }
    return release;
}

} // namespace

std::string PWUpdateCheckResult::Describe(std::string_view ourVersion) const {
    switch (outcome) {
    case NewerVersion:
        return fmt::format("Penwick {} is available. You have {}.", item.version, ourVersion);
    case UpToDate:
        return fmt::format("Penwick {} is up to date.", ourVersion);
    case NotConfigured:
        return "No update feed and signing key are set, so Penwick cannot check for updates.";
    case Offline:
        return "Penwick could not reach the update server. Check the connection to the Internet and try again.";
    case TimedOut:
        return "The update server did not answer in time, so Penwick could not check for updates. Try again later.";
    case CutOff:
        return "The update server's answer broke off, so Penwick could not check for updates. Try again later.";
    case UntrustedCertificate:
        return "The update server's certificate is not trusted, so Penwick did not check for updates.";
    case HttpStatus:
        return fmt::format("The update server answered with status {}; Penwick could not check for updates.",
                           httpStatus);
    case FeedTooLarge:
        return "The update feed is larger than 1 MiB, so Penwick did not read it.";
    case SignatureTooLarge:
        return "The update feed's signature is larger than 1 KiB, so Penwick did not trust the feed.";
    case NoSignature:
        return "The update feed is not signed, so Penwick did not trust it.";
    case BadKey:
        return "The update signing key in the settings is not an Ed25519 public key in Base64.";
    case BadSignature:
        return "The update feed's signature does not match the signing key, so Penwick did not trust it.";
    case UnreadableFeed:
        return "The update feed could not be read.";
    case InsecureLink:
        return "The newest version's download page is not a secure (https) address, so Penwick will not open it.";
    }
    return {};
}

bool PWUpdateChecker::IsConfigured() {
    return LoadSetting(kFeedKey).starts_with(kSecureScheme) && !LoadSetting(kSigningKeyKey).empty();
}

PWUpdateCheckResult PWUpdateChecker::Check(std::string_view ourVersion) {
    if (!IsConfigured())
        return {.outcome = NotConfigured};
    if (PWPreference().Get(kOfflineModeKey, false))
        return {.outcome = Offline};
    const std::string feedUrl = LoadSetting(kFeedKey);
    const PWIORequestResult feed = Fetch(feedUrl, kMaxFeedBytes);
    if (auto failure = JudgeExchange(feed, FeedTooLarge))
        return *failure;
    const PWIORequestResult signature = Fetch(feedUrl + kSignatureSuffix, kMaxSignatureBytes);
    if (auto failure = JudgeExchange(signature, SignatureTooLarge)) {
        constexpr std::uint32_t kNotFound = 404;
        if (failure->outcome == HttpStatus && failure->httpStatus == kNotFound)
            return {.outcome = NoSignature};
        return *failure;
    }
    return Evaluate(feed.text, signature.text, LoadSetting(kSigningKeyKey), ourVersion);
}

PWUpdateCheckResult PWUpdateChecker::Evaluate(std::string_view feed, std::string_view signatureBase64,
                                              std::string_view keyBase64, std::string_view ourVersion) {
    // The exchanges have their own limits; these keep bytes from elsewhere within the same bounds.
    if (feed.size() > kMaxFeedBytes)
        return {.outcome = FeedTooLarge};
    if (signatureBase64.size() > kMaxSignatureBytes)
        return {.outcome = SignatureTooLarge};
    const std::vector<std::uint8_t> key = PWStringUtils::DecodeBase64(keyBase64);
    if (key.size() != kEd25519KeyBytes)
        return {.outcome = BadKey};
    if (PWStringUtils::Trimmed(signatureBase64, PWStringUtils::kWhitespaceAndLineFeed).empty())
        return {.outcome = NoSignature};
    if (!VerifySignature(feed, PWStringUtils::DecodeBase64(signatureBase64), key))
        return {.outcome = BadSignature};

    const auto releases = ReadFeed(feed);
    if (!releases)
        return {.outcome = UnreadableFeed};
    const PWUpdateItem* newest = nullptr;
    for (const PWUpdateItem& release : *releases) {
        if (CompareVersions(release.version, ourVersion) > 0 &&
            (newest == nullptr || CompareVersions(release.version, newest->version) > 0))
            newest = &release;
    }
    if (newest == nullptr)
        return {.outcome = UpToDate};
    if (!newest->link.starts_with(kSecureScheme) || newest->link.size() == std::string_view(kSecureScheme).size() ||
        newest->link.find_first_of(" \t\r\n") != std::string::npos)
        return {.outcome = InsecureLink, .item = *newest};
    return {.outcome = NewerVersion, .item = *newest};
}

bool PWUpdateChecker::VerifySignature(std::string_view bytes, const std::vector<std::uint8_t>& signature,
                                      const std::vector<std::uint8_t>& publicKey) {
    if (signature.size() != kEd25519SignatureBytes || publicKey.size() != kEd25519KeyBytes)
        return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()), EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
}

std::optional<std::vector<PWUpdateItem>> PWUpdateChecker::ReadFeed(std::string_view bytes) {
    // A feed needs no document type, and one would bring entities with it.
    if (bytes.find("<!DOCTYPE") != std::string_view::npos || bytes.find("<!ENTITY") != std::string_view::npos)
        return std::nullopt;
    PWXML tree;
    if (!tree.ParseBuffer(bytes))
        return std::nullopt;
    const PWXMLNode* root = tree.GetDocumentElement();
    if (root == nullptr || root->name != "rss" || !tree.GoToChild("channel"))
        return std::nullopt;
    std::vector<PWUpdateItem> releases;
    for (const PWXMLNode* node = tree.GetCurrentNode()->firstChild; node; node = node->next) {
        if (node->type != PWXMLNodeType::Element || node->name != "item")
            continue;
        PWUpdateItem release = ReadItem(*node);
        if (IsVersion(release.version))
            releases.push_back(std::move(release));
    }
    return releases;
}

bool PWUpdateChecker::IsVersion(std::string_view text) {
    const std::vector<std::string_view> parts = SplitVersion(text);
    return std::ranges::all_of(parts, [](std::string_view part) {
        return !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    });
}

int PWUpdateChecker::CompareVersions(std::string_view a, std::string_view b) {
    const std::vector<std::string_view> left = SplitVersion(a);
    const std::vector<std::string_view> right = SplitVersion(b);
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const std::string_view x = Significant(i < left.size() ? left[i] : "");
        const std::string_view y = Significant(i < right.size() ? right[i] : "");
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        if (const int order = x.compare(y); order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}
