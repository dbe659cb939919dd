#pragma once

#include "core/errors/PWErrors.h"
#include "core/messaging/tokens/PWBaseToken.h"
#include "core/streams/PWOStream.h"

#include <tuple>
#include <type_traits>
#include <utility>

/// A token for an operation on a target, whose command delegate is asked for consent.
///
/// `Target::GetCommandDelegate()` returns null, or a pointer to something with
/// `bool RegisterToken(Target&, PWObjectTokenBase<Target>&)` and the matching `UnregisterToken`.
template <typename Target>
class PWObjectTokenBase : public PWBaseToken {
public:
    PWObjectTokenBase(Target* target, std::string_view name, bool primary)
        : PWBaseToken(name, primary), mTarget(target) {}
    ~PWObjectTokenBase() override { Finish(); }

    [[nodiscard]] Target* GetTarget() const { return mTarget; }

    /// True when there is no delegate to ask, or the delegate has accepted the token.
    bool EnsureRegistered() override {
        Register();
        return mRegistered || !HasDelegate();
    }

    void Register() {
        if (!mRegistered && HasDelegate())
            mRegistered = mTarget->GetCommandDelegate()->RegisterToken(*mTarget, *this);
    }

    void Unregister() {
        if (std::exchange(mRegistered, false) && HasDelegate())
            mTarget->GetCommandDelegate()->UnregisterToken(*mTarget, *this);
    }

protected:
    /// The completion handler may write the token, so every subclass that adds to Write() calls this as it dies.
    void Finish() noexcept {
        pw::RunGuarded([this] { PWBaseToken::RunCompletionHandler(); });
        pw::RunGuarded([this] { Unregister(); });
    }

private:
    [[nodiscard]] bool HasDelegate() const { return mTarget && mTarget->GetCommandDelegate(); }

    Target* mTarget;
    bool mRegistered = false;
};

/// How a token writes one of its arguments. Specialise it for a type whose form differs from `stream << value`.
template <typename Value>
struct PWTokenParam {
    static void Write(PWOStream& stream, const Value& value) { stream << value; }
};

/// A token with the operation's arguments, which are written after its name.
/// An argument of reference type is not copied, and must outlive the token.
template <typename Target, typename... Args>
class PWObjectDelegateToken : public PWObjectTokenBase<Target> {
public:
    PWObjectDelegateToken(Target* target, std::string_view name, bool primary, Args... args)
        : PWObjectTokenBase<Target>(target, name, primary), mParams(std::forward<Args>(args)...) {}
    ~PWObjectDelegateToken() override { this->Finish(); }

    void Write(PWOStream& stream) const override {
        PWBaseToken::Write(stream);
        WriteExtra(stream);
        std::apply(
            [&](const auto&... params) { (PWTokenParam<std::remove_cvref_t<Args>>::Write(stream, params), ...); },
            mParams);
    }

    template <std::size_t Index>
    [[nodiscard]] auto& GetParam() {
        return std::get<Index>(mParams);
    }

protected:
    /// What goes between the name and the arguments.
    virtual void WriteExtra(PWOStream& /*stream*/) const {}

private:
    std::tuple<Args...> mParams;
};

/// A token whose written form also says which of many targets it is for, by `Target::GetListID()`.
template <typename Target, typename... Args>
class PWSubscriberDelegateToken : public PWObjectDelegateToken<Target, Args...> {
public:
    using PWObjectDelegateToken<Target, Args...>::PWObjectDelegateToken;
    ~PWSubscriberDelegateToken() override { this->Finish(); }

protected:
    void WriteExtra(PWOStream& stream) const override { stream << this->GetTarget()->GetListID(); }
};
