#pragma once

#include "core/PWAbstractSingleton.h"

#include <string>

/// Knows the corrections of mistyped words. Until one is installed, nothing is corrected.
class PWAutocorrector : public PWAbstractSingleton<PWAutocorrector> {
public:
    virtual ~PWAutocorrector() = default;

    /// In the word's own pattern of capitals; empty when there is none.
    [[nodiscard]] virtual std::string GetCorrection(const std::string& word) const = 0;
};
