#include "platform/net/PWPlainHost.h"

#include "platform/prefs/PWPreference.h"

#include <regex>

bool pw::IsPlainHost(std::string_view host) {
    static const std::regex plain(R"(^[A-Za-z0-9]([A-Za-z0-9.-]{0,252}[A-Za-z0-9])?(:[0-9]{1,5})?$)");
    return std::regex_match(host.begin(), host.end(), plain);
}

std::string pw::LoadPlainHost(std::string_view key) {
    std::string host = PWPreference().Get(key, std::string());
    return IsPlainHost(host) ? host : std::string();
}
