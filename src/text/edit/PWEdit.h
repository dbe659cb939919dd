#pragma once

#include "core/messaging/PWMessageDispatcher.h"

#include <string>

/// An editor that opens in place. It tells its owner's handlers what the user does.
class PWEdit : public PWMessageDispatcher {
public:
    virtual void EndEdit() = 0;
    [[nodiscard]] virtual bool IsEditing() const = 0;
    [[nodiscard]] virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};
