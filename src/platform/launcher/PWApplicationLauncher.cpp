#include "platform/launcher/PWApplicationLauncher.h"

#include <algorithm>
#include <array>

void PWApplicationLauncher::Open(const std::string& url) {
    if (IsOpenableURL(url))
        OpenURL(url);
}

bool PWApplicationLauncher::IsOpenableURL(std::string_view text) {
    constexpr auto kSchemes = std::to_array<std::string_view>({"http://", "https://", "mailto:"});
    const auto leads = [&](std::string_view scheme) { return text.starts_with(scheme) && text.size() > scheme.size(); };
    return std::ranges::any_of(kSchemes, leads) && text.find_first_of("\r\n") == std::string_view::npos;
}
