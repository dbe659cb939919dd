#pragma once

#include "platform/net/PWPlainHost.h"

#include <string>
#include <string_view>

/// The numbers of the commands that lead to web pages. Menu items and ribbon buttons carry the same numbers.
namespace PWInternetCommandIds {
inline constexpr int ID_HELP_HOMEPAGE = 50052;
inline constexpr int kPenwickLearnCommand = 50040;
inline constexpr int kPenwickResourcesCommand = 50046;
inline constexpr int ID_HELP_TECHNICALSUPPORT = 50053;
inline constexpr int kWebSupportCommand = 50055;
inline constexpr int kEmailSupportCommand = 33702;
inline constexpr int ID_HELP_EMAILSUGGESTION = 33703;
inline constexpr int ID_HELP_FINDER = 57667;
inline constexpr int kTVTemplatesCommand = 50078;
inline constexpr int ID_FILE_GETNOTES = 35203;
inline constexpr int kTermsOfServiceCommand = 50071;
inline constexpr int kPrivacyPolicyCommand = 50072;
inline constexpr int ID_HELP_UPDATES = 50056;
} // namespace PWInternetCommandIds

/// Turns the web commands into addresses and hands them to the desktop's browser.
///
/// No host is built in: each is a setting, empty until the user sets it, holding a plain host with an optional
/// port. A command whose host is unset or malformed has the empty address, opens nothing, and should not be
/// offered.
class PWInternetCommandHandler {
public:
    /// The settings that hold the hosts.
    static constexpr const char* kMainHostKey = pw::kMainWebHostKey;
    static constexpr char kUserGuideHostKey[] = "web.host.userGuide";
    static constexpr char kPartnerNotesHostKey[] = "web.host.partnerNotes";
    static constexpr char kShareHostKey[] = "web.host.share";
    /// The partner's 28 lower-case letters and digits; Get Notes has no address without it.
    static constexpr char kPartnerReferralCodeKey[] = "web.partnerNotes.referralCode";
    static constexpr std::size_t kReferralCodeLength = 28;

    /// Records the command's usage event, if it has one, and opens its address, if it has one.
    /// Throws std::runtime_error "Unhandled command." for a number that is no web command.
    static void HandleInternetCommand(int commandId);
    /// Throws as HandleInternetCommand() does. Empty while the command's host is not set.
    [[nodiscard]] static std::string GetCommandURL(int commandId);
    /// Whether the command is a web command with an address to open: whether to show its menu item.
    [[nodiscard]] static bool HasCommandURL(int commandId);
    /// Hands a non-empty address to the desktop; the launcher ignores anything but web and mail links.
    static void OpenURL(const std::string& url);

    /// Opens the social network's page for writing a post with the text, then the link after one space.
    /// Both are percent-encoded as query values, so that no character of theirs can cut or change the address.
    static void ShareOnTwitter(std::string text, std::string link);
    /// Whether the social network's address is set, so that sharing would open anything.
    [[nodiscard]] static bool CanShareOnTwitter();

    /// Every byte but the unreserved letters, digits and "-._~" as "%XX".
    [[nodiscard]] static std::string PercentEncode(std::string_view text);
};
