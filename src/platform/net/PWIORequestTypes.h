#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

/// What a request is made of, under the keys of pw::net. A value of the wrong kind throws std::bad_variant_access.
using PWIORequestParameters = std::unordered_map<std::string, std::variant<std::string, std::vector<std::string>>>;

namespace pw::net {

/// "https://..." for an exchange, "wss://..." to open a message channel. Required.
inline constexpr const char* kUrl = "url";
/// A list of whole lines, such as "Content-Type: application/json".
inline constexpr const char* kHeaders = "headers";
inline constexpr const char* kData = "data";
/// Whole seconds, as text, for which the exchange may make no progress.
inline constexpr const char* kTimeout = "timeout";
/// The most bytes, as text, that the response's body may have; a longer one is cut off and fails.
inline constexpr const char* kMaxBytes = "maxBytes";

/// However steadily its bytes come, an exchange that has lasted this long ends as timed out. It is longer than any
/// "timeout" that a caller gives, and what the program sends and fetches is small, so two minutes is ample on a slow
/// link, while a server that trickles its answer cannot hold a request open for ever.
inline constexpr int kDefaultLongestExchangeMs = 120'000;
/// The longest an exchange may last, in milliseconds, for requests on any thread from now on; tests shorten it.
/// Returns the bound it replaces.
int SetLongestExchange(int milliseconds);
[[nodiscard]] int GetLongestExchange();

/// The statuses that stand in for an HTTP one when the exchange itself failed.
enum SystemError : std::uint32_t {
    kNoError = 0,
    kInvalidHandle = 6,
    kNotEnoughMemory = 8,
    kOutOfMemory = 14,
    kInvalidParameter = 87,
    kOutOfHandles = 12001,
    kTimedOut = 12002,
    kInternalError = 12004,
    kInvalidUrl = 12005,
    kNameNotResolved = 12007,
    kCancelled = 12017,
    kWrongState = 12019,
    kCannotConnect = 12029,
    kConnectionLost = 12030,
    kInvalidResponse = 12152,
    kSecureFailure = 12175,
    /// The body was longer than the request allowed.
    kResponseTooLarge = 12183,
};

/// Hears a channel's messages with status 0, and its end with the peer's close status and reason or a SystemError.
/// It runs on the channel's own thread, must not destroy the request, and answers whether the channel stays open.
using MessageHandler = std::function<bool(const std::string& text, std::uint32_t status)>;

} // namespace pw::net

enum class PWIORequestStatus {
    kSuccess = 0,
    kMissingParameter = 1,
    kInvalidRequest = 2,
    kServerError = 3,
    kConnectionError = 4,
    kAuthorizationRequired = 5,
};

struct PWIORequestResult {
    PWIORequestStatus code = PWIORequestStatus::kSuccess;
    /// The response's body; for a failure without one, what kind of failure it was.
    std::string text;
    /// The HTTP status or pw::net::SystemError behind the result, for those who must tell failures apart.
    std::uint32_t status = 0;

    /// The result for an HTTP status or a pw::net::SystemError.
    [[nodiscard]] static PWIORequestResult MakeResult(std::uint32_t status, std::string body = {});

    /// The status behind a result is not part of what it says.
    bool operator==(const PWIORequestResult& other) const { return code == other.code && text == other.text; }
};
