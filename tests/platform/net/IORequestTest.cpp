#include "platform/net/PWIORequest.h"
#include "platform/prefs/PWPreference.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gtest/gtest.h>

using enum PWIORequestStatus;

namespace {

std::string DetailsOf(const PWIORequestParameters& parameters) {
    testing::internal::CaptureStdout();
    PWIORequest::PrintRequestDetails(parameters);
    return testing::internal::GetCapturedStdout();
}

TEST(IORequest, OfflineModeWinsOverAMissingImplementation) {
    const ScopedPreferences empty;
    EXPECT_EQ(PWIORequest().Get({}), (PWIORequestResult{kServerError, "No Implementation"}));
    PWPreference().Save("Offline Mode", true);
    EXPECT_EQ(PWIORequest().Post({}), (PWIORequestResult{kConnectionError, ""}));
}

TEST(IORequest, StatusesFallIntoCategories) {
    const std::pair<std::uint32_t, PWIORequestResult> cases[] = {
        {299, {kSuccess, ""}},
        {101, {kServerError, "Unknown error"}},
        {304, {kServerError, "Unknown error"}},
        {403, {kAuthorizationRequired, "Authorization required"}},
        {429, {kConnectionError, "Connection timeout or rate limit"}},
        {499, {kInvalidRequest, "Client error"}},
        {500, {kServerError, "Server error"}},
        {1000, {kServerError, "Unknown error"}},
        {12004, {kServerError, "System error"}},
        {12007, {kConnectionError, "Connection error"}},
    };
    for (const auto& [status, result] : cases)
        EXPECT_EQ(PWIORequestResult::MakeResult(status), result) << status;
}

TEST(IORequest, DetailsLeaveOutCredentials) {
    EXPECT_EQ(DetailsOf({}), "\n+++ HTTP Request Details +++\nURL: [missing]\nHeaders: [none]\nBody: [none]\n" +
                                 std::string(24, '+') + '\n');
    EXPECT_EQ(DetailsOf({{"url", "https://me:pw@example.com/a@b?access_token=1"},
                         {"headers", std::vector<std::string>{"Accept: */*", "Authorization: Bearer 2", "X-Api-Key:3"}},
                         {"data", R"({"Password":"4"})"}}),
              "\n+++ HTTP Request Details +++\nURL: https://[hidden]@example.com/a@b?[hidden]\n"
              "Headers:\n  Accept: */*\n  Authorization: [hidden]\n  X-Api-Key: [hidden]\nBody: [hidden]\n" +
                  std::string(24, '+') + '\n');
}

} // namespace
