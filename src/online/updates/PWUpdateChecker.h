#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One release that the update feed announces.
struct PWUpdateItem {
    /// Dotted numbers, such as "13.4.1".
    std::string version;
    /// The page to download it from, shown in the writer's browser.
    std::string link;
    /// What is new in it, as plain text.
    std::string notes;

    bool operator==(const PWUpdateItem&) const = default;
};

enum class PWUpdateOutcome {
    NewerVersion,
    UpToDate,
    NotConfigured,
    Offline,
    TimedOut,
    CutOff,
    UntrustedCertificate,
    HttpStatus,
    FeedTooLarge,
    SignatureTooLarge,
    NoSignature,
    BadKey,
    BadSignature,
    UnreadableFeed,
    InsecureLink,
};

struct PWUpdateCheckResult {
    PWUpdateOutcome outcome = PWUpdateOutcome::UpToDate;
    /// The newest release above ours, for NewerVersion.
    PWUpdateItem item;
    /// The server's answer, for HttpStatus.
    std::uint32_t httpStatus = 0;

    /// What to tell the writer.
    [[nodiscard]] std::string Describe(std::string_view ourVersion) const;
};

/// Asks the feed that the settings name whether a newer release exists. The feed is trusted only when its exact
/// bytes carry an Ed25519 signature of the key in the settings; nothing that it names is ever fetched.
class PWUpdateChecker {
public:
    /// An https address; the signature lies at the same address followed by ".sig", in Base64.
    static constexpr char kFeedKey[] = "UPDATER";
    /// Base64 of the 32 bytes of the Ed25519 public key.
    static constexpr char kSigningKeyKey[] = "Update Signing Key";
    static constexpr char kSignatureSuffix[] = ".sig";
    static constexpr std::size_t kMaxFeedBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxSignatureBytes = 1024;

    /// Whether both settings are filled, so that a check can be offered.
    [[nodiscard]] static bool IsConfigured();

    /// Fetches the feed and its signature and judges them. Returns when both exchanges have ended.
    [[nodiscard]] static PWUpdateCheckResult Check(std::string_view ourVersion);

    /// The judgement alone, on bytes already fetched.
    [[nodiscard]] static PWUpdateCheckResult Evaluate(std::string_view feed, std::string_view signatureBase64,
                                                      std::string_view keyBase64, std::string_view ourVersion);

    [[nodiscard]] static bool VerifySignature(std::string_view bytes, const std::vector<std::uint8_t>& signature,
                                              const std::vector<std::uint8_t>& publicKey);
    /// The releases of an RSS 2.0 feed in its order; none for a document that is no such feed. Items without a
    /// readable version are left out.
    [[nodiscard]] static std::optional<std::vector<PWUpdateItem>> ReadFeed(std::string_view bytes);
    /// Below 0, 0 or above as a is older than, the same as or newer than b. Missing parts count as 0.
    [[nodiscard]] static int CompareVersions(std::string_view a, std::string_view b);
    [[nodiscard]] static bool IsVersion(std::string_view text);
};
