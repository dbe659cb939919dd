#include "tests/platform/qt/net/LoopbackHttpsServer.h"

#include "tests/platform/qt/net/TestCertificate.h"

#include <QTcpSocket>
#include <QTimer>
#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace {

/// The value of a Content-Length header in the request's head, or 0.
std::size_t ContentLengthOf(std::string_view head) {
    constexpr std::string_view kName = "content-length:";
    std::string lower(head);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t at = lower.find(kName);
    if (at == std::string::npos)
        return 0;
    std::size_t start = at + kName.size();
    while (start < lower.size() && lower[start] == ' ')
        ++start;
    std::size_t length = 0;
    std::from_chars(lower.data() + start, lower.data() + lower.size(), length);
    return length;
}

} // namespace

LoopbackHttpsServer::LoopbackHttpsServer() {
    mServer.setSslConfiguration(TestServerConfiguration());
    if (!mServer.listen(QHostAddress::LocalHost))
        throw std::runtime_error("the loopback server could not listen");
    QObject::connect(&mServer, &QSslServer::pendingConnectionAvailable, [this] {
        QTcpSocket* client = mServer.nextPendingConnection();
        QObject::connect(client, &QTcpSocket::readyRead, [this, client] { Serve(*client); });
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    });
}

std::string LoopbackHttpsServer::Host() const {
    return fmt::format("127.0.0.1:{}", mServer.serverPort());
}

std::string LoopbackHttpsServer::Url(std::string_view path) const {
    return fmt::format("https://{}{}", Host(), path);
}

std::vector<std::string> LoopbackHttpsServer::Paths() const {
    std::vector<std::string> paths;
    for (const Request& request : requests)
        paths.push_back(request.path);
    return paths;
}

void LoopbackHttpsServer::Serve(QTcpSocket& client) {
    std::string& received = mPending[&client];
    received += client.readAll().toStdString();
    const std::size_t headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return;
    const std::size_t bodyLength = ContentLengthOf(std::string_view(received).substr(0, headEnd));
    if (received.size() < headEnd + 4 + bodyLength)
        return;

    Request request;
    const std::size_t methodEnd = received.find(' ');
    request.method = received.substr(0, methodEnd);
    request.path = received.substr(methodEnd + 1, received.find(' ', methodEnd + 1) - methodEnd - 1);
    request.body = received.substr(headEnd + 4, bodyLength);
    mPending.erase(&client);
    if (onRequest)
        onRequest(request);
    if (stall) {
        requests.push_back(std::move(request));
        return;
    }

    Reply reply;
    if (request.method == "GET") {
        const auto found = files.find(request.path);
        const auto elsewhere = moved.find(request.path);
        if (found != files.end())
            reply = {"200 OK", found->second};
        else if (elsewhere != moved.end())
            reply = {"302 Found", "moved", {"Location: " + elsewhere->second}};
        else
            reply = {"404 Not Found", "missing"};
    } else if (!replies.empty()) {
        reply = replies.front();
        replies.pop_front();
    } else {
        reply = {"200 OK", R"({"code":200})"};
    }
    requests.push_back(std::move(request));
    std::string head = fmt::format("HTTP/1.1 {}\r\n", reply.status);
    for (const std::string& line : reply.headers)
        head += line + "\r\n";
    client.write(fmt::format("{}Content-Length: {}\r\nConnection: close\r\n\r\n", head, reply.body.size()).c_str());
    if (trickleMs) {
        // The body goes out from the timer, a child of the connection, which ends the drip when it closes.
        auto* drip = new QTimer(&client);
        QObject::connect(drip, &QTimer::timeout, &client,
                         [&client, drip, body = reply.body, sent = std::size_t{0}]() mutable {
                             if (sent < body.size())
                                 client.write(body.data() + sent++, 1);
                             if (sent == body.size()) {
                                 drip->stop();
                                 client.disconnectFromHost();
                             }
                         });
        drip->start(*trickleMs);
        return;
    }
    if (cutAfter && *cutAfter < reply.body.size()) {
        client.write(reply.body.data(), static_cast<qint64>(*cutAfter));
        client.disconnectFromHost();
        return;
    }
    client.write(reply.body.data(), static_cast<qint64>(reply.body.size()));
    client.disconnectFromHost();
}
