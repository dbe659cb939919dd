#pragma once

#include "core/PWNoncopyable.h"
#include "core/streams/PWStreamObject.h"

#include <functional>
#include <string>
#include <string_view>

/// A named operation that others may veto, queue or send on. It lives as long as the operation does.
class PWBaseToken : public PWStreamObject, pw::noncopyable {
public:
    using CompletionHandler = std::function<void(PWBaseToken&)>;

    /// Operations that run inside a primary one count as part of it.
    PWBaseToken(std::string_view name, bool primary) : mName(name), mPrimary(primary) {}
    ~PWBaseToken() override;

    /// A token is only ever written: its receiver replays the operation by name.
    void Read(PWIStream& /*stream*/) override {}
    void Write(PWOStream& stream) const override;

    [[nodiscard]] const std::string& GetName() const { return mName; }
    /// Whether the token is primary.
    [[nodiscard]] bool GetFlag() const { return mPrimary; }

    /// Whether the operation may go ahead.
    virtual bool EnsureRegistered() { return true; }

    void SetCompletionHandler(CompletionHandler handler) { mCompletionHandler = std::move(handler); }
    /// The handler runs once: now, or else when the token dies. A standard exception from it goes to standard error.
    virtual void RunCompletionHandler();

private:
    CompletionHandler mCompletionHandler;
    std::string mName;
    bool mPrimary;
};
