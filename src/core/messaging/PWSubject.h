#pragma once

#include <string>

/// The identity of a sender. When it dies, whatever was waiting to be posted in its name is dropped, and
/// notifications::kClearAllNotifications goes out even through an ignore frame.
/// A subject that dies on another thread than the UI's is taken never to have posted.
class PWSubject {
public:
    virtual ~PWSubject();

    [[nodiscard]] virtual std::string GetName() const { return {}; }

protected:
    PWSubject() = default;
    PWSubject(const PWSubject&) = default;
    PWSubject& operator=(const PWSubject&) = default;
};
