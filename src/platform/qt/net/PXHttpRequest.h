#pragma once

#include "core/messaging/PWSubject.h"
#include "platform/net/PWIORequestImp.h"

#include <memory>

class PXMessageChannel;
class QNetworkRequest;

/// Requests over Qt's network classes, from any thread. Only TLS is spoken and certificates are verified. A request
/// with a body or headers follows a redirect only to the same scheme, host and port; a bare fetch follows one to any
/// server over TLS.
class PXHttpRequest final : public PWIORequestImp, public PWSubject {
public:
    PXHttpRequest();
    ~PXHttpRequest() override;

    PWIORequestResult Get(const PWIORequestParameters& parameters) override {
        return PerformRequest("GET", parameters);
    }
    PWIORequestResult Put(const PWIORequestParameters& parameters) override {
        return PerformRequest("PUT", parameters);
    }
    PWIORequestResult Post(const PWIORequestParameters& parameters) override {
        return PerformRequest("POST", parameters);
    }

    [[nodiscard]] bool IsOpen() const override;
    bool Send(const std::string& message) override;
    void Close() override;

private:
    PWIORequestResult PerformRequest(const char* verb, const PWIORequestParameters& parameters);
    PWIORequestResult UpgradeToChannel(const QNetworkRequest& request);
    bool DeliverMessage(const std::string& text, std::uint32_t status) const;

    std::unique_ptr<PXMessageChannel> mChannel;
};

class PXHttpRequestFactory final : public PWIORequestFactory {
public:
    [[nodiscard]] std::unique_ptr<PWIORequestImp> Create(Kind kind) override {
        return kind == Kind::Http || kind == Kind::WebSocket ? std::make_unique<PXHttpRequest>() : nullptr;
    }
};
