#pragma once

#include <string>

/// Where a collaboration session connects. Nothing here is built in: the host, the port and the pinned
/// authority come from the settings.
struct PWCollabConnectionParams {
    static constexpr int kDefaultPort = 8090;

    std::string host;
    int port = kDefaultPort;
    /// The certificate authority, in PEM, that the server's chain must lead to; empty for none.
    std::string authorityPem;
};
