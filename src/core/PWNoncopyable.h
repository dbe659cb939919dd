#pragma once

namespace pw {

/// Base of objects whose address is their identity: they are neither copied nor moved.
class noncopyable {
public:
    noncopyable(const noncopyable&) = delete;
    noncopyable& operator=(const noncopyable&) = delete;

protected:
    noncopyable() = default;
    ~noncopyable() = default;
};

} // namespace pw
