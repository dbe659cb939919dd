#include "platform/net/PWIORequest.h"

#include "core/strings/PWStringUtils.h"
#include "platform/prefs/PWPreference.h"
#include "tables/WordTable.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kOfflineModeKey = "Offline Mode";
constexpr std::string_view kHidden = "[hidden]";
constexpr auto kSecretWords =
    MakeWordTable("auth", "cookie", "credential", "key", "password", "secret", "session", "signature", "token");

bool NamesASecret(std::string_view text) {
    const std::string lower = PWStringUtils::Lowercased(text);
    return std::ranges::any_of(kSecretWords,
                               [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

std::string DescribeUrl(const std::string& url) {
    const size_t query = std::min(url.find('?'), url.size());
    std::string address = url.substr(0, query);
    const size_t authority = address.find("//");
    if (const size_t at = address.find('@'); authority < at && at < address.find('/', authority + 2))
        address.replace(authority + 2, at - authority - 2, kHidden);
    return NamesASecret(url.substr(query)) ? fmt::format("{}?{}", address, kHidden) : address + url.substr(query);
}

std::string DescribeBody(const std::string& body) {
    return NamesASecret(body) ? std::string(kHidden) : body;
}

std::string DescribeText(const PWIORequestParameters& parameters, const char* key, std::string_view absent,
                         std::string (*describe)(const std::string&)) {
    const auto found = parameters.find(key);
    if (found == parameters.end())
        return std::string(absent);
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? describe(*text) : "[invalid type]";
}

std::string DescribeHeaders(const PWIORequestParameters& parameters) {
    const auto found = parameters.find(pw::net::kHeaders);
    if (found == parameters.end())
        return " [none]";
    const auto* single = std::get_if<std::string>(&found->second);
    std::string text;
    for (const std::string& line : single ? std::vector{*single} : std::get<std::vector<std::string>>(found->second)) {
        const std::string name = line.substr(0, line.find_first_of(": "));
        text += NamesASecret(name) ? fmt::format("\n  {}: {}", name, kHidden) : "\n  " + line;
    }
    return text;
}

} // namespace

PWIORequest::PWIORequest(PWIORequestFactory::Kind kind) {
    if (auto* factory = PWIORequestFactory::GetInstance())
        mImp = factory->Create(kind);
}

PWIORequestResult PWIORequest::Perform(Verb verb, const PWIORequestParameters& parameters) {
    if (PWPreference().Get(kOfflineModeKey, false))
        return {PWIORequestStatus::kConnectionError};
    if (!mImp)
        return {PWIORequestStatus::kServerError, "No Implementation"};
    // Events are handled during the exchange, and one of them may destroy this handle.
    const std::shared_ptr<PWIORequestImp> imp = mImp;
    return std::invoke(verb, imp, parameters);
}

void PWIORequest::SetMessageHandler(pw::net::MessageHandler handler) {
    if (mImp)
        mImp->SetMessageHandler(std::move(handler));
}

void PWIORequest::Close() {
    if (mImp)
        mImp->Close();
}

void PWIORequest::PrintRequestDetails(const PWIORequestParameters& parameters) {
    fmt::print("\n+++ HTTP Request Details +++\nURL: {}\nHeaders:{}\nBody: {}\n++++++++++++++++++++++++\n",
               DescribeText(parameters, pw::net::kUrl, "[missing]", DescribeUrl), DescribeHeaders(parameters),
               DescribeText(parameters, pw::net::kData, "[none]", DescribeBody));
}
