#pragma once

#include "core/PWAbstractSingleton.h"

#include <string>

/// Asks the user for a character of the active script. There is none without windows.
class PWCharacterPickerDlgFactory : public PWAbstractSingleton<PWCharacterPickerDlgFactory> {
public:
    virtual ~PWCharacterPickerDlgFactory() = default;

    /// Empty when the user cancels, or when no script is active.
    [[nodiscard]] virtual std::string PickCharacter(const std::string& title) = 0;
};
