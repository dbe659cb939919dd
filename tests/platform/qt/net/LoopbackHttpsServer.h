#pragma once

#include <QSslServer>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QTcpSocket;

/// An HTTPS server on the loopback with the test certificate, for the program's own requests. A GET is answered from
/// `files`, or sent on to the address that `moved` gives its path (404 for any other path); a POST with the next of `replies`, or 200 and `{"code":200}` when none is left.
/// Every request is kept, whole, in the order it came. With `cutAfter` set, every answer announces its whole body but
/// ends the connection after that many bytes of it; with `stall` set, no answer comes at all and the connection stays
/// open until the client gives up; with `trickleMs` set, the head comes whole and the body a byte at a time, that
/// many milliseconds apart, so that a client never waits long for the next byte.
class LoopbackHttpsServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
    };
    struct Reply {
        std::string status;
        std::string body;
        /// Whole lines, such as "Location: /moved", sent after the status.
        std::vector<std::string> headers;
    };

    LoopbackHttpsServer();

    /// "127.0.0.1:port".
    [[nodiscard]] std::string Host() const;
    /// "https://127.0.0.1:port" and the path.
    [[nodiscard]] std::string Url(std::string_view path) const;
    /// The paths asked for, in order.
    [[nodiscard]] std::vector<std::string> Paths() const;

    std::map<std::string, std::string> files;
    std::map<std::string, std::string> moved;
    std::deque<Reply> replies;
    std::vector<Request> requests;
    std::optional<std::size_t> cutAfter;
    bool stall = false;
    std::optional<int> trickleMs;
    /// Called with each request before it is answered, while its client still waits for the answer.
    std::function<void(const Request&)> onRequest;

private:
    void Serve(QTcpSocket& client);

    QSslServer mServer;
    std::map<const QTcpSocket*, std::string> mPending;
};
