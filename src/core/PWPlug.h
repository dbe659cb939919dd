#pragma once

#include "core/PWNoncopyable.h"

#include <memory>
#include <utility>
#include <vector>

template <typename T>
class PWSocket;

/// The base of a shared object that others connect to. When it dies, their sockets are attached to nothing.
template <typename T>
class PWPlug : pw::noncopyable {
public:
    [[nodiscard]] bool HasSockets() const { return !mSockets.empty(); }
    [[nodiscard]] const std::vector<PWSocket<T>*>& GetSockets() const { return mSockets; }

protected:
    ~PWPlug() {
        while (HasSockets())
            mSockets.back()->Attach(nullptr);
    }

private:
    friend class PWSocket<T>;
    std::vector<PWSocket<T>*> mSockets;
};

/// A weak connection to a `PWPlug`.
template <typename T>
class PWSocket : pw::noncopyable {
public:
    virtual ~PWSocket() { Disconnect(); }

    /// Connects to the object, or with null to nothing. An override calls this.
    virtual void Attach(const std::shared_ptr<T>& object) {
        Disconnect();
        mObject = object;
        mPlug = object.get();
        if (mPlug)
            mPlug->mSockets.push_back(this);
    }

    [[nodiscard]] bool IsConnected() const { return !mObject.expired(); }
    [[nodiscard]] std::shared_ptr<T> GetPlug() const { return mObject.lock(); }

private:
    void Disconnect() {
        if (mPlug)
            std::erase(std::exchange(mPlug, nullptr)->mSockets, this);
    }

    std::weak_ptr<T> mObject;
    /// Still set while the object is being destroyed, when the weak reference no longer answers.
    PWPlug<T>* mPlug = nullptr;
};
