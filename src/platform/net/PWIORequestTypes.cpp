#include "platform/net/PWIORequestTypes.h"

#include <atomic>

using namespace pw::net;
using enum PWIORequestStatus;

namespace {

std::atomic<int> gLongestExchangeMs{kDefaultLongestExchangeMs};

enum HttpStatus : std::uint32_t {
    kFirstSuccess = 200,
    kFirstRedirection = 300,
    kFirstClientError = 400,
    kUnauthorized = 401,
    kForbidden = 403,
    kProxyAuthenticationRequired = 407,
    kRequestTimeout = 408,
    kTooManyRequests = 429,
    kFirstServerError = 500,
    kServiceUnavailable = 503,
    kGatewayTimeout = 504,
    kLastServerError = 999,
};

PWIORequestResult DescribeFailure(std::uint32_t status) {
    switch (status) {
    case kUnauthorized:
    case kForbidden:
    case kProxyAuthenticationRequired:
        return {kAuthorizationRequired, "Authorization required"};
    case kRequestTimeout:
    case kTooManyRequests:
    case kServiceUnavailable:
    case kGatewayTimeout:
        return {kConnectionError, "Connection timeout or rate limit"};
    case kInvalidHandle:
    case kInvalidParameter:
    case kInvalidUrl:
        return {kInvalidRequest, "Invalid parameter"};
    case kNotEnoughMemory:
    case kOutOfMemory:
    case kOutOfHandles:
    case kInternalError:
        return {kServerError, "System error"};
    case kTimedOut:
    case kNameNotResolved:
    case kCancelled:
    case kWrongState:
    case kCannotConnect:
    case kConnectionLost:
    case kSecureFailure:
        return {kConnectionError, "Connection error"};
    case kResponseTooLarge:
        return {kServerError, "Response too large"};
    default:
        if (status < kFirstClientError || status > kLastServerError)
            return {kServerError, "Unknown error"};
        if (status < kFirstServerError)
            return {kInvalidRequest, "Client error"};
        return {kServerError, "Server error"};
    }
}

} // namespace

PWIORequestResult PWIORequestResult::MakeResult(std::uint32_t status, std::string body) {
    if (status == kNoError || (status >= kFirstSuccess && status < kFirstRedirection))
        return {kSuccess, std::move(body), status};
    PWIORequestResult failure = DescribeFailure(status);
    failure.status = status;
    if (!body.empty())
        failure.text = std::move(body);
    return failure;
}

int pw::net::SetLongestExchange(int milliseconds) {
    return gLongestExchangeMs.exchange(milliseconds);
}

int pw::net::GetLongestExchange() {
    return gLongestExchangeMs.load();
}
