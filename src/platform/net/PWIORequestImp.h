#pragma once

#include "core/PWAbstractSingleton.h"
#include "platform/net/PWIORequestTypes.h"

#include <memory>
#include <mutex>

/// The platform's side of a PWIORequest. The base has no message channel.
class PWIORequestImp : public std::enable_shared_from_this<PWIORequestImp> {
public:
    virtual ~PWIORequestImp() = default;

    virtual PWIORequestResult Get(const PWIORequestParameters& parameters) = 0;
    virtual PWIORequestResult Put(const PWIORequestParameters& parameters) = 0;
    virtual PWIORequestResult Post(const PWIORequestParameters& parameters) = 0;

    [[nodiscard]] virtual bool IsOpen() const { return false; }
    virtual bool Send(const std::string& /*message*/) { return false; }
    virtual void Close() {}

    void SetMessageHandler(pw::net::MessageHandler handler) {
        const std::lock_guard lock(mHandlerMutex);
        mHandler = std::move(handler);
    }

protected:
    /// For any thread.
    [[nodiscard]] pw::net::MessageHandler GetMessageHandler() const {
        const std::lock_guard lock(mHandlerMutex);
        return mHandler;
    }

private:
    mutable std::mutex mHandlerMutex;
    pw::net::MessageHandler mHandler;
};

/// Installed with the platform's services; until then requests have no implementation.
class PWIORequestFactory : public PWAbstractSingleton<PWIORequestFactory> {
public:
    enum class Kind { Http = 0, WebSocket = 1 };

    virtual ~PWIORequestFactory() = default;

    /// Null for a kind that the platform does not know.
    [[nodiscard]] virtual std::unique_ptr<PWIORequestImp> Create(Kind kind) = 0;
};
