#pragma once

#include "core/PWScopedHandler.h"
#include "tests/core/support/TemporaryFolder.h"

#include <QProcess>

#include <string>
#include <string_view>

/// An HTTPS server on 127.0.0.1, on a port of its own, in a Python process that presents the test certificate.
/// `handler` is Python that defines the request handler class `Handler`; it finds the folder it may read and write
/// as `root`, which the test reaches through `Folder()`. The server serves each request on a thread of its own.
class PythonHttpsServer {
public:
    explicit PythonHttpsServer(std::string_view handler);
    ~PythonHttpsServer();
    PythonHttpsServer(const PythonHttpsServer&) = delete;
    PythonHttpsServer& operator=(const PythonHttpsServer&) = delete;

    /// "127.0.0.1:port", the form the settings of a service's host take.
    [[nodiscard]] std::string GetHost() const;
    [[nodiscard]] const TemporaryFolder& Folder() const { return mFolder; }
    /// Clients trust the server's certificate while the result lives.
    [[nodiscard]] static PWScopedHandler Trust();

private:
    TemporaryFolder mFolder;
    QProcess mServer;
    int mPort = 0;
};
