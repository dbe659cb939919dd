#include "tests/platform/qt/net/PythonHttpsServer.h"

#include "tests/platform/qt/net/TestCertificate.h"

#include <QSslKey>

#include <gtest/gtest.h>

namespace {

constexpr int kPatience = 20000; // milliseconds

constexpr std::string_view kPrologue = R"PY(
import http.server, os, ssl, sys
root, cert, key = sys.argv[1:4]
)PY";

constexpr std::string_view kEpilogue = R"PY(
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

QString ToQString(const std::string& path) {
    return QString::fromStdString(path);
}

} // namespace

PythonHttpsServer::PythonHttpsServer(std::string_view handler) {
    const QSslConfiguration& certificate = TestServerConfiguration();
    const std::string cert = mFolder.Write(".server/cert.pem", certificate.localCertificate().toPem().toStdString());
    const std::string key = mFolder.Write(".server/key.pem", certificate.privateKey().toPem().toStdString());
    const std::string script =
        mFolder.Write(".server/server.py", std::string(kPrologue) + std::string(handler) + std::string(kEpilogue));
    mServer.start("python3", {ToQString(script), ToQString(mFolder.Path()), ToQString(cert), ToQString(key)});
    for (int tries = 0; tries < 100 && !mServer.canReadLine(); ++tries)
        mServer.waitForReadyRead(kPatience / 100);
    mPort = mServer.readLine().trimmed().toInt();
    EXPECT_GT(mPort, 0) << mServer.readAllStandardError().toStdString();
}

PythonHttpsServer::~PythonHttpsServer() {
    mServer.kill();
    mServer.waitForFinished(kPatience);
}

std::string PythonHttpsServer::GetHost() const {
    return "127.0.0.1:" + std::to_string(mPort);
}

PWScopedHandler PythonHttpsServer::Trust() {
    return TrustTestCertificate();
}
