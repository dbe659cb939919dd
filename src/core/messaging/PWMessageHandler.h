#pragma once

#include "core/PWNoncopyable.h"

#include <string>
#include <string_view>
#include <vector>

class PWMessage;
class PWMessageDispatcher;

/// Receives the messages that it names from one PWMessageDispatcher. Either of the two may die first.
class PWMessageHandler : pw::noncopyable {
public:
    virtual ~PWMessageHandler();

    /// Asked when the handler is attached.
    [[nodiscard]] virtual std::vector<std::string> GetMessageNames() const { return mNames; }
    virtual void HandleMessage(const PWMessage& message) = 0;

    /// Moves the handler to another dispatcher, or to none.
    void SetDispatcher(PWMessageDispatcher* dispatcher);
    [[nodiscard]] PWMessageDispatcher* GetDispatcher() const { return mDispatcher; }

protected:
    explicit PWMessageHandler(const std::vector<std::string_view>& names = {}) : mNames(names.begin(), names.end()) {}

private:
    friend class PWMessageDispatcher;

    std::vector<std::string> mNames;
    PWMessageDispatcher* mDispatcher = nullptr;
};
