#pragma once

#include <string>
#include <string_view>

namespace pw {

/// The setting that holds the host of the program's own web site, where its home page and help live.
inline constexpr char kMainWebHostKey[] = "web.host.main";

/// A plain host name or address with an optional port ("example.org", "127.0.0.1:8080"), and nothing else that
/// an address could carry: no scheme, user, path, query or white space. For hosts that the user sets.
[[nodiscard]] bool IsPlainHost(std::string_view host);
/// The host that the setting holds, or empty when it is unset or more than a plain host.
[[nodiscard]] std::string LoadPlainHost(std::string_view key);

} // namespace pw
