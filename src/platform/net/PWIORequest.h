#pragma once

#include "core/PWNoncopyable.h"
#include "platform/net/PWIORequestImp.h"

#include <string_view>

namespace notifications {
/// Posted on the UI thread when a request's channel has closed.
inline constexpr std::string_view kWebSocketDidDisconnect = "WebSocketDidDisconnect";
} // namespace notifications

/// One HTTPS exchange at a time, or a message channel. A network failure is a result, never an exception.
class PWIORequest : pw::noncopyable {
public:
    explicit PWIORequest(PWIORequestFactory::Kind kind = PWIORequestFactory::Kind::Http);

    /// These return when the exchange has ended; on the UI thread, events are handled meanwhile.
    /// While the preference "Offline Mode" is on they fail at once.
    PWIORequestResult Get(const PWIORequestParameters& parameters) { return Perform(&PWIORequestImp::Get, parameters); }
    PWIORequestResult Put(const PWIORequestParameters& parameters) { return Perform(&PWIORequestImp::Put, parameters); }
    PWIORequestResult Post(const PWIORequestParameters& parameters) {
        return Perform(&PWIORequestImp::Post, parameters);
    }

    // The channel, which a request for a "wss" address opens.
    [[nodiscard]] bool IsOpen() const { return mImp && mImp->IsOpen(); }
    /// False for an empty message.
    bool Send(const std::string& message) { return mImp && mImp->Send(message); }
    void SetMessageHandler(pw::net::MessageHandler handler);
    /// Starts an orderly close, and returns at once.
    void Close();

    /// Describes a request on standard output, for diagnosis, without whatever in it may be a credential.
    static void PrintRequestDetails(const PWIORequestParameters& parameters);

private:
    using Verb = PWIORequestResult (PWIORequestImp::*)(const PWIORequestParameters&);

    PWIORequestResult Perform(Verb verb, const PWIORequestParameters& parameters);

    std::shared_ptr<PWIORequestImp> mImp;
};
